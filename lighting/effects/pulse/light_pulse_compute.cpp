/*
 * Stores the settings and state from which the two pulse computers, main and edge, draw. Changes
 * go through update, which hands the setter the settings, the running state and the random source
 * together. Choosing a mode loads an LED map and takes the LED count from it, and the main
 * computer needs that count before customised colours can be copied.
 */
#include "lighting/effects/pulse/light_pulse_compute.h"


using namespace kv::effects;

light_pulse_compute::light_pulse_compute(QObject *parent) : EffectComputer(parent) {}

void light_pulse_compute::set_plus_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    update([&](Settings &s, State &st, RandomSource &random) {
        s.device = device;
        s.layout = keyboardLayout();
        // The map must be set before its count is read, and both change within one update so that
        // they agree.
        map_.set_pulse_map(mainMapId(device, s.layout, mode));
        s.ledCount = map_.get_led_count();
        s.mode = mode;
        takeModeColour(mode, r, g, b, st.r, st.g, st.b, random);
        s.flag = flag;
    });
}

void light_pulse_compute::set_plus_customized_color(const LedColours &colours)
{
    update([&](Settings &s, State &, RandomSource &) {
        // Copies no more than the map's LEDs or the available slots, whichever is fewer. The mode
        // therefore has to be set first, and slots from n upward keep their earlier colours.
        const int n = std::min(s.ledCount, kPulseOwnColourSlots);
        for (int i = 0; i < n; ++i) {
            s.ownR[i] = colours.red(i);
            s.ownG[i] = colours.green(i);
            s.ownB[i] = colours.blue(i);
        }
    });
}

void light_pulse_compute::setupRegion(Settings &, State &st, RandomSource &random, int region, int mode, int speed,
                                      int r, int g, int b)
{
    PulseRegion &reg = st.regions[region];
    reg.active = true;
    reg.mode = mode;
    reg.speed = speed;
    if (mode != 0) {
        // The random colour is the computer's, shared by every region.
        takeRandomColour(random, st.r, st.g, st.b);
    } else {
        reg.r = r;
        reg.g = g;
        reg.b = b;
    }
}

void light_pulse_compute::set_mouse_plus_mode_flag(int device, int region, int mode, int speed, int r, int g, int b)
{
    if (region < 0 || region > kAllMouseRegions)
        return;
    update([&](Settings &s, State &st, RandomSource &random) {
        s.device = device;
        s.layout = keyboardLayout();
        map_.set_pulse_map(mainMapId(device, s.layout, mode));
        s.ledCount = map_.get_led_count();
        // The computer's mode becomes 5 whatever mode the region asked for; the region's own mode
        // is kept in its PulseRegion.
        s.mode = 5;
        // Region 2 gives the range 2..2, while kAllMouseRegions gives 0 to kMouseRegionCount - 1.
        const int firstRegion = region == kAllMouseRegions ? 0 : region;
        const int lastRegion = region == kAllMouseRegions ? kMouseRegionCount - 1 : region;
        for (int i = firstRegion; i <= lastRegion; ++i) {
            setupRegion(s, st, random, i, mode, speed, r, g, b);
            // Restarts the region's pulse from level 0, even if it was already active.
            st.regions[i].countdown = 4;
            st.regions[i].level = 0;
        }
    });
}

void light_pulse_compute::set_mouse_plus_stop(int region)
{
    if (region < 0 || region > kAllMouseRegions)
        return;
    update([&](Settings &, State &st, RandomSource &) {
        for (int i = 0; i < kMouseRegionCount; ++i) {
            // Clears only the active mark; the region's mode, speed and colour stay as they were.
            if (region == kAllMouseRegions || region == i)
                st.regions[i].active = false;
        }
    });
}

int light_pulse_compute::led_count() const { return settings().ledCount; }

light_pulse_outside_compute::light_pulse_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_pulse_outside_compute::set_plus_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    update([&](Settings &s, State &st, RandomSource &random) {
        // The edge map depends on device and mode alone, so no keyboard layout is read here.
        map_.set_pulse_map(edgeMapId(device, mode));
        s.device = device;
        s.ledCount = map_.get_led_count();
        s.mode = mode;
        takeModeColour(mode, r, g, b, st.r, st.g, st.b, random);
        s.flag = flag;
    });
}

void light_pulse_outside_compute::set_plus_customized_color(const LedColours &colours)
{
    // Keeps the colours whole, so unlike in the main computer this does not depend on the LED
    // count.
    update([&](Settings &s, State &, RandomSource &) { s.colours = colours; });
}

int light_pulse_outside_compute::led_count() const { return settings().ledCount; }

/*
 * Stores flash settings for the frame code and looks up how many LEDs the device has. Each setter
 * makes its changes in one update(), so a frame does not see a new mode with an old colour or
 * count. Region settings and whole-device settings share one computer, and the setter called last
 * decides the mode.
 */
#include "lighting/effects/flash/light_flash_compute.h"


using namespace kv::effects;

light_flash_compute::light_flash_compute(QObject *parent) : EffectComputer(parent) {}

void light_flash_compute::set_flash_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    update([&](Settings &s, State &st, RandomSource &random) {
        s.mode = mode;
        // The colour goes into the state rather than the settings because mode 1 frames replace it
        // as they run.
        takeModeColour(mode, r, g, b, st.r, st.g, st.b, random);
        s.flag = flag;
        map_.set_flash_map(mainMapId(device, keyboardLayout(), 0));
        s.ledCount = map_.get_led_count();
    });
}

void light_flash_compute::set_flash_customized_color(const LedColours &colours)
{
    // The mode stays as it is; the table shows only in mode 2, of the device or of a region.
    update([&](Settings &s, State &, RandomSource &) { s.colours = colours; });
}

void light_flash_compute::set_flash_mosue_mode_flag(int device, int r, int g, int b, int region, int mode, int speed)
{
    // The upper bound is included, since kAllMouseRegions is itself a valid value here.
    if (region < 0 || region > kAllMouseRegions)
        return;
    update([&](Settings &s, State &st, RandomSource &random) {
        s.device = device;
        s.mode = 5;
        for (int i = 0; i < kMouseRegionCount; ++i) {
            // Region 2 skips 0, 1 and 3; the value for all regions skips none.
            if (region != kAllMouseRegions && region != i)
                continue;
            FlashRegion &reg = st.regions[i];
            reg.active = true;
            reg.mode = mode;
            reg.speed = speed;
            // The pacing restarts, but lit is kept, so the region carries on in its present phase.
            reg.countdown = 4;
            // A fixed colour is kept per region, so regions can differ; the other modes put theirs
            // in the shared colour.
            if (mode == 0) {
                reg.r = r;
                reg.g = g;
                reg.b = b;
            } else {
                takeModeColour(mode, r, g, b, st.r, st.g, st.b, random);
            }
        }
        map_.set_flash_map(mainMapId(device, keyboardLayout(), 0));
        s.ledCount = map_.get_led_count();
    });
}

void light_flash_compute::set_mouse_flash_stop(int region)
{
    // Unlike the setter, this takes single regions only: the value for all would index past the
    // array.
    if (region < 0 || region >= kMouseRegionCount)
        return;
    // The computer stays in mode 5, and the region keeps its settings; set_flash_mode_flag is what
    // leaves region mode.
    update([&](Settings &, State &st, RandomSource &) { st.regions[region].active = false; });
}

int light_flash_compute::led_count() const { return settings().ledCount; }

light_flash_outside_compute::light_flash_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_flash_outside_compute::set_flash_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    update([&](Settings &s, State &st, RandomSource &random) {
        s.mode = mode;
        takeModeColour(mode, r, g, b, st.r, st.g, st.b, random);
        // The edge map id takes no keyboard layout, unlike the main one.
        map_.set_flash_map(edgeMapId(device, 0));
        s.ledCount = map_.get_led_count();
        s.flag = flag;
    });
}

void light_flash_outside_compute::set_flash_outside_customized_color(const LedColours &colours)
{
    update([&](Settings &s, State &, RandomSource &) { s.colours = colours; });
}

int light_flash_outside_compute::led_count() const { return settings().ledCount; }

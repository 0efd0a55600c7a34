/*
 * Keeps the settings of the static effect and turns them into frames for the key or mouse LEDs and
 * for the edge LEDs. The setters store values through update(), and the apply methods build a
 * frame from whatever was stored last, so colours have to be set before an apply. The lambdas
 * capture locals by reference and therefore rely on update() running them before it returns.
 */
#include "lighting/effects/static/light_static_compute.h"


#include "core/device_traits.h"

using namespace kv::effects;

light_static_compute::light_static_compute(QObject *parent) : EffectComputer(parent) {}

void light_static_compute::set_customized_color(const LedColours &colours, int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.colours = colours;
        s.brightness = brightness;
    });
}

void light_static_compute::set_mouse_customized_color(int region, const LedColours &colours, int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.region = region;
        s.colours = colours;
        s.brightness = brightness;
    });
}

void light_static_compute::set_full_static_color(int r, int g, int b)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.fullR = r;
        s.fullG = g;
        s.fullB = b;
    });
}

// Calls customizedFrame directly because the effect's computeFrame yields the fan colour and no
// key LEDs.
LedFrame light_static_compute::customized_apply(int deviceType)
{
    LedFrame frame;
    frame.zone = EffectZone::Main;
    const int layout = keyboardLayout();
    update([&](Settings &s, State &st, RandomSource &) { StaticEffect::customizedFrame(s, st, deviceType, layout, frame); });
    return frame;
}

light_static_outside_compute::light_static_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_static_outside_compute::set_customized_color(int deviceType, const LedColours &colours, int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.colours = colours;
        s.brightness = brightness;
        // A count of 0 leaves ledCount as it was; in fresh settings that is 0, which gives a frame
        // without edge LEDs.
        if (const int leds = kv_catalogue::edge_leds(deviceType))
            s.ledCount = leds;
    });
}

LedFrame light_static_outside_compute::customized_outside_apply()
{
    LedFrame frame = computeNow();
    frame.zone = EffectZone::Edge;
    return frame;
}


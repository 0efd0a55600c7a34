/*
 * Carries the reactive effect's settings and presses into the data its frames are computed from.
 * Each change is a lambda passed to update, so a frame sees all of it or none. The grid's rules
 * live in ReactiveEffect, while the strip's settings are written here field by field.
 */
#include "lighting/effects/reactive/light_reactive_compute.h"


#include "core/device_traits.h"

using namespace kv::effects;

light_reactive_compute::light_reactive_compute(QObject *parent) : EffectComputer(parent) {}

void light_reactive_compute::set_reactive_compute(int device, int mode, int r, int g, int b, int bir, bool flag)
{
    update([&](Settings &s, State &st, RandomSource &) {
        ReactiveEffect::applySettings(s, st, device, mode, r, g, b, bir, flag);
    });
}

void light_reactive_compute::set_customized_color(const LedColours &colours)
{
    // The layout decides which cell a key's colour lands on; the colours stay in those cells until
    // they are placed again or new settings clear them.
    const int layout = keyboardLayout();
    update([&](Settings &s, State &st, RandomSource &) { ReactiveEffect::placeCustomised(s, st, colours, layout); });
}

LedFrame light_reactive_compute::add_key_to_compute(int row, int column)
{
    const int layout = keyboardLayout();
    // Filled by reference inside the lambda, which therefore has to have run by the time update
    // returns.
    LedFrame out;
    update([&](Settings &s, State &st, RandomSource &random) {
        ReactiveEffect::press(s, st, row, column, layout, random, out);
    });
    return out;
}

void light_reactive_compute::add_key_to_compute_mouse()
{
    update([&](Settings &s, State &st, RandomSource &random) { ReactiveEffect::pressMouse(s, st, random); });
}

light_reactive_outside_compute::light_reactive_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_reactive_outside_compute::set_reactive_compute(int device, int mode, int r, int g, int b, int bir, bool)
{
    update([&](Settings &s, State &st, RandomSource &) {
        s.mode = mode;
        st.r = r;
        st.g = g;
        st.b = b;
        s.bir = bir;
        // The active flag is left alone: a strip still fading draws one dark frame at life 0 and
        // then turns inactive.
        st.life = 0;
        // The edge strip of a keyboard with one.
        if (kv_catalogue::edge_leds(device) > 0)
            s.ledCount = kv_catalogue::edge_leds(device);
        // Customised colours are dropped here, so they have to be sent again after each settings
        // call.
        s.customised = LedColours{};
    });
}

void light_reactive_outside_compute::set_customized_color(const LedColours &colours)
{
    update([&](Settings &s, State &, RandomSource &) { s.customised = colours; });
}

void light_reactive_outside_compute::add_key_to_compute()
{
    update([&](Settings &s, State &st, RandomSource &random) { ReactiveEdgeEffect::press(s, st, random); });
}

/*
 * Writes the flow effect's layout, look and key presses into the settings and state its frames are
 * drawn from, for the keys and for the edge strip. All changes pass through update(). A press
 * returns a frame at once, while what it starts stays in the state for later frames.
 */
#include "lighting/effects/arrow/light_arrow_compute.h"

#include "core/device_traits.h"

using namespace kv::effects;

light_arrow_compute::light_arrow_compute(QObject *parent) : arrow_compute_base(parent) {}

void light_arrow_compute::set_layout(int layout)
{
    update([&](Settings &s, State &st, RandomSource &) {
        // Repeating the layout in force leaves the running arrows alone.
        if (s.layout == layout)
            return;
        s.layout = layout;
        st = State{};
    });
}

void light_arrow_compute::set_arrow(int device, int mode, int speed, int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.device = device;
        set_levels(s.look, mode, speed, brightness);
    });
}

LedFrame light_arrow_compute::add_key_to_compute(int row, int column)
{
    LedFrame now;
    // The lambda fills the local frame by reference, so update() must have run it before
    // returning.
    update([&](Settings &s, State &st, RandomSource &) { ArrowEffect::press(s, st, row, column, now); });
    return now;
}

light_arrow_outside_compute::light_arrow_outside_compute(QObject *parent) : arrow_compute_base(parent) {}

void light_arrow_outside_compute::set_arrow(int device, int mode, int speed, int brightness)
{
    // Looked up before update(), so the catalogue query does not lengthen the time under the lock.
    const int strip = kv_catalogue::edge_leds(device);
    update([&](Settings &s, State &, RandomSource &) {
        if (strip > 0)
            s.count = strip;
        set_levels(s.look, mode, speed, brightness);
    });
}

LedFrame light_arrow_outside_compute::add_key_to_compute(int, int column)
{
    LedFrame now;
    now.zone = EffectZone::Edge;
    update([&](Settings &s, State &st, RandomSource &) { ArrowEdgeEffect::press(s, st, column, now); });
    return now;
}

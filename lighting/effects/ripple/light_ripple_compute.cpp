/*
 * Passes ripple settings and presses into the frame data through update. Colours can change while
 * rings run, because the planes hold only movement codes and each frame picks its colour afresh.
 */
#include "lighting/effects/ripple/light_ripple_compute.h"

using namespace kv::effects;

light_ripple_compute::light_ripple_compute(QObject *parent) : EffectComputer(parent) {}

void light_ripple_compute::mode_ripple_set(int device, int mode, int speed, int bir)
{
    update([&](Settings &s, State &st, RandomSource &) {
        s.device = device;
        s.mode = mode;
        s.speed = speed;
        s.bir = bir;
        // The gradient position outlives the reset, so new settings do not throw the colour cycle
        // back to its start. Presses not yet drawn are lost with the rest of the state.
        const int step = st.step;
        st = State{};
        st.step = step;
    });
}

void light_ripple_compute::set_ripple_color(int r, int g, int b)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.r = r;
        s.g = g;
        s.b = b;
    });
}

void light_ripple_compute::set_ripple_customized_color(const GradientTable &gradient)
{
    update([&](Settings &s, State &, RandomSource &) { s.gradient = gradient; });
}

void light_ripple_compute::add_key_to_compute(int row, int column)
{
    update([&](Settings &, State &st, RandomSource &) { RippleEffect::press(st, row, column); });
}

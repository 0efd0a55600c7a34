// Frame computer of the ripple effect. Settings and presses run under the
// computer's lock.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/ripple/ripple_effect.h"

class light_ripple_compute : public kv::effects::EffectComputer<kv::effects::RippleEffect> {
public:
    explicit light_ripple_compute(QObject *parent = nullptr);

    // New settings end every ring at once (the planes are cleared).
    void mode_ripple_set(int device, int mode, int speed, int bir);
    void set_ripple_color(int r, int g, int b);
    void set_ripple_customized_color(const kv::effects::GradientTable &gradient);
    void add_key_to_compute(int row, int column);
};

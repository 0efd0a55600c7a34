// Frame computers of the spiral rainbow: key LEDs (with the fan ring) and
// edge LEDs. Each owns its group table; a start looks the groups up again.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/gyrate/gyrate_effect.h"

class light_gyrate_compute : public kv::effects::EffectComputer<kv::effects::GyrateEffect> {
public:
    explicit light_gyrate_compute(QObject *parent = nullptr);

    // Takes the settings of a start and the groups of device x 100 +
    // layout x 10 + direction (an id without groups keeps the old ones).
    void mode_gyrate_set_qq(int device, const kv::effects::GradientTable &gradient, int direction, int flag,
                            int brightness);
    // The on-screen picture's gradient; frames do not read it.
    void set_keyboard_view_color(const kv::effects::GradientTable &gradient);

private:
    light_gyrate_map map_;
};

class light_gyrate_outside_compute : public kv::effects::EffectComputer<kv::effects::GyrateEdgeEffect> {
public:
    explicit light_gyrate_outside_compute(QObject *parent = nullptr);

    // The groups of device x 100 + 90 + direction.
    void mode_gyrate_set(int device, const kv::effects::GradientTable &gradient, int direction, int brightness);

private:
    light_gyrate_map map_;
};

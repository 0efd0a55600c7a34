// Frame computers of the wave: key LEDs (with the fan ring) and edge LEDs.
// Each owns its group table; a start looks the groups up again.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/wave/wave_effect.h"

class light_wave_compute : public kv::effects::EffectComputer<kv::effects::WaveEffect> {
public:
    explicit light_wave_compute(QObject *parent = nullptr);

    // Takes the settings of a start and the groups of device x 100 +
    // layout x 10 + direction (an id without a table keeps the old groups).
    void mode_wave_set_color_and_mode(int device, const kv::effects::GradientTable &gradient, int direction,
                                      bool sync, int brightness);
    // The on-screen picture's gradient; frames do not read it.
    void set_keyboard_view_color(const kv::effects::GradientTable &gradient);

private:
    light_wave_map map_;
};

class light_wave_outside_compute : public kv::effects::EffectComputer<kv::effects::WaveEdgeEffect> {
public:
    explicit light_wave_outside_compute(QObject *parent = nullptr);

    // The groups of device x 100 + 90 + direction.
    void mode_wave_set_color_and_mode(int device, const kv::effects::GradientTable &gradient, int direction,
                                      int brightness);

private:
    light_wave_map map_;
};

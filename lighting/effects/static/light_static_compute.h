// Computation objects of the static effect. Their operations may be called
// from the command object's thread; everything they hold is behind the
// computer's lock.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/static/static_effect.h"

class light_static_compute : public kv::effects::EffectComputer<kv::effects::StaticEffect> {
public:
    explicit light_static_compute(QObject *parent = nullptr);

    void set_customized_color(const kv::effects::LedColours &colours, int brightness);
    void set_mouse_customized_color(int region, const kv::effects::LedColours &colours, int brightness);
    void set_full_static_color(int r, int g, int b);
    // The customised apply for that device type, in the layout of the moment.
    kv::effects::LedFrame customized_apply(int deviceType);
};

class light_static_outside_compute : public kv::effects::EffectComputer<kv::effects::StaticEdgeEffect> {
public:
    explicit light_static_outside_compute(QObject *parent = nullptr);

    // 34 edge LEDs on device type 1, 50 on device type 12; other types keep
    // the count they had.
    void set_customized_color(int deviceType, const kv::effects::LedColours &colours, int brightness);
    kv::effects::LedFrame customized_outside_apply();
};

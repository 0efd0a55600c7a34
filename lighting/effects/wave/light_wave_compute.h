// Frame computers of the wave: key LEDs (with the fan ring) and edge LEDs,
// each the shared group computer (gradient/group_gradient_compute.h) over the
// wave's frames and groups.
#pragma once

#include "lighting/effects/gradient/group_gradient_compute.h"
#include "lighting/effects/wave/wave_effect.h"

class light_wave_compute
    : public kv::effects::GroupGradientCompute<kv::effects::WaveEffect, &kv::effects::WaveEffect::Settings::sync> {
public:
    explicit light_wave_compute(QObject *parent = nullptr);
};

class light_wave_outside_compute : public kv::effects::GroupGradientCompute<kv::effects::WaveEdgeEffect> {
public:
    explicit light_wave_outside_compute(QObject *parent = nullptr);
};

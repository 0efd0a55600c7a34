// Frame computers of the spiral rainbow: key LEDs (with the fan ring) and
// edge LEDs, each the shared group computer (gradient/group_gradient_compute.h)
// over the spiral's frames and groups; a key-area set gives the on-screen
// picture its gradient too.
#pragma once

#include "lighting/effects/gradient/group_gradient_compute.h"
#include "lighting/effects/gyrate/gyrate_effect.h"

class light_gyrate_compute
    : public kv::effects::GroupGradientCompute<kv::effects::GyrateEffect, &kv::effects::GyrateEffect::Settings::flag,
                                               true> {
public:
    explicit light_gyrate_compute(QObject *parent = nullptr);
};

class light_gyrate_outside_compute : public kv::effects::GroupGradientCompute<kv::effects::GyrateEdgeEffect> {
public:
    explicit light_gyrate_outside_compute(QObject *parent = nullptr);
};

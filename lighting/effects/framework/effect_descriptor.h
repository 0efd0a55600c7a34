// The engine's view of an effect, read from its rows (effect_rows.h): its
// mode ids, its controller's class name and whether it has an edge zone; and
// the period a row's zone ticks at by speed (0..4, 4 the fastest).
#pragma once

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/effect_types.h"

namespace kv::effects {

struct EffectDescriptor {
    int modeId;
    int edgeModeId; // -1: no edge zone
    const char *controller;
};

// The descriptor of a main or edge mode id, or nullptr.
const EffectDescriptor *effectDescriptor(int modeId);

// The period a row's zone runs at by its speed (clamped 0..4) on a device
// type: the mice's own period where a key-area row names one; 0 when the zone
// has no timer. The controllers read their rows' periods so.
int row_period_ms(const EffectRow &row, int speed, int deviceType);

} // namespace kv::effects

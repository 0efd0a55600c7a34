// The engine's view of an effect, read from its rows (effect_rows.h): its
// mode ids, its controller's class name, whether it has an edge zone, and its
// tick periods by speed (0..4, 4 the fastest).
#pragma once

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/effect_types.h"

namespace kv::effects {

struct EffectDescriptor {
    int modeId;
    int edgeModeId; // -1: no edge zone
    const char *controller;
    PeriodRule main;
    PeriodRule edge;
    int miceMs; // period on the mice (device types 6, 13, 14); 0: as main
};

// The period a zone of that mode runs at by its own speed (clamped 0..4): the
// table's rule for the zone, without the mice's fixed period; 0 when the mode
// has no timer there.
int zonePeriodMs(int modeId, EffectZone zone, int speed);

// The descriptor of a main or edge mode id, or nullptr.
const EffectDescriptor *effectDescriptor(int modeId);

// The zone's tick period for a speed (clamped to 0..4) on a device type; 0
// when the zone has no timer.
int effectPeriodMs(const EffectDescriptor &effect, EffectZone zone, int speed, int deviceType);

bool isMouseDevice(int deviceType);

} // namespace kv::effects

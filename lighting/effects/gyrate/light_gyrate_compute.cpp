/*
 * Ties the key and edge computers to their zones; both use the same group lookup, so the map id
 * decides the LEDs.
 */
#include "lighting/effects/gyrate/light_gyrate_compute.h"

using namespace kv::effects;

light_gyrate_compute::light_gyrate_compute(QObject *parent)
    : GroupGradientCompute(EffectZone::Main, kGyrateGroupCount, &gyrateGroupsForMap, parent)
{
}

light_gyrate_outside_compute::light_gyrate_outside_compute(QObject *parent)
    : GroupGradientCompute(EffectZone::Edge, kGyrateGroupCount, &gyrateGroupsForMap, parent)
{
}

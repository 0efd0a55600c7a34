/*
 * Binds the shared group computer to the two wave zones; both resolve map ids through
 * waveGroupsForMap into 21 groups.
 */
#include "lighting/effects/wave/light_wave_compute.h"

using namespace kv::effects;

light_wave_compute::light_wave_compute(QObject *parent)
    : GroupGradientCompute(EffectZone::Main, kWaveGroupCount, &waveGroupsForMap, parent)
{
}

light_wave_outside_compute::light_wave_outside_compute(QObject *parent)
    : GroupGradientCompute(EffectZone::Edge, kWaveGroupCount, &waveGroupsForMap, parent)
{
}

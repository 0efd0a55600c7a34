#include "lighting/effects/framework/effect_descriptor.h"

#include "core/device_traits.h"

#include <algorithm>

namespace kv::effects {
namespace {

constexpr PeriodRule kNoTimer{0, 0};
constexpr PeriodRule fixed(int ms) { return {ms, 0}; }

constexpr EffectDescriptor kEffects[] = {
    {0, 13, "light_static_cmd", kNoTimer, kNoTimer, 0},
    {1, 14, "light_pulse_cmd", {95, 15}, {95, 15}, 35},
    {2, 15, "light_flash_cmd", {850, 150}, {850, 150}, 250},
    {3, 16, "light_wave_cmd", {160, 30}, {160, 30}, 0},
    {4, 17, "light_gyrate_cmd", {120, 20}, {120, 20}, 0},
    {5, 18, "light_spectrum_cmd", {120, 20}, {120, 20}, 40},
    {6, 19, "light_reactive_cmd", {120, 20}, {120, 20}, 0},
    {7, 20, "light_arrow_cmd", {140, 25}, {120, 20}, 0},
    {8, -1, "light_ripple_cmd", {120, 20}, kNoTimer, 0},
    {9, 21, "light_rain_cmd", {200, 40}, {200, 40}, 0},
    {10, 24, "light_marquee_cmd", {330, 75}, {330, 75}, 0},
    {11, 25, "light_music_cmd", fixed(50), kNoTimer, 0},
    {12, 26, "light_cpu_cmd", fixed(40), kNoTimer, 0},
    {-1, 22, "light_scan_cmd", kNoTimer, {110, 15}, 0},
    {-1, 23, "light_radar_cmd", kNoTimer, {120, 20}, 0},
    {9487, -1, "light_hello_kv_cmd", fixed(50), kNoTimer, 0},
};

} // namespace

const EffectDescriptor *effectDescriptor(int modeId)
{
    if (modeId < 0)
        return nullptr;
    for (const EffectDescriptor &e : kEffects) {
        if (e.modeId == modeId || e.edgeModeId == modeId)
            return &e;
    }
    return nullptr;
}

bool isMouseDevice(int deviceType) { return kv_catalogue::is_mouse_type(deviceType); }

namespace {
int periodForSpeed(const PeriodRule &rule, int speed)
{
    return rule.baseMs == 0 ? 0 : rule.baseMs - rule.stepMs * std::clamp(speed, 0, 4);
}
} // namespace

int effectPeriodMs(const EffectDescriptor &effect, EffectZone zone, int speed, int deviceType)
{
    const PeriodRule &rule = zone == EffectZone::Edge ? effect.edge : effect.main;
    if (rule.baseMs == 0)
        return 0;
    if (zone == EffectZone::Main && effect.miceMs != 0 && isMouseDevice(deviceType))
        return effect.miceMs;
    return periodForSpeed(rule, speed);
}

int zonePeriodMs(int modeId, EffectZone zone, int speed)
{
    const EffectDescriptor *effect = effectDescriptor(modeId);
    return effect ? periodForSpeed(zone == EffectZone::Edge ? effect->edge : effect->main, speed) : 0;
}

} // namespace kv::effects

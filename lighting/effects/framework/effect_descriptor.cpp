#include "lighting/effects/framework/effect_descriptor.h"

#include "core/device_traits.h"

#include <algorithm>
#include <utility>

namespace kv::effects {
namespace {

// One descriptor per effect, from its key-area and edge rows.
constexpr EffectDescriptor descriptor_of(EffectKind kind)
{
    const int main = row_index(kind, EffectZone::Main);
    const int edge = row_index(kind, EffectZone::Edge);
    const EffectRow none{};
    const EffectRow &m = main >= 0 ? kEffectRows[main] : none;
    const EffectRow &e = edge >= 0 ? kEffectRows[edge] : none;
    return {main >= 0 ? m.modeId : -1, edge >= 0 ? e.modeId : -1, kEffectRows[first_row_index(kind)].controller,
            m.period, e.period, m.miceMs};
}

template <std::size_t... I>
constexpr std::array<EffectDescriptor, sizeof...(I)> descriptors(std::index_sequence<I...>)
{
    return {{descriptor_of(static_cast<EffectKind>(I))...}};
}

constexpr auto kEffects = descriptors(std::make_index_sequence<kEffectKindCount>{});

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

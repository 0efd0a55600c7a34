/*
 * Builds one descriptor per effect from kEffectRows at compile time, finds them by mode id with a
 * linear search, and picks the period of a row for a device type.
 */
#include "lighting/effects/framework/effect_descriptor.h"

#include "core/device_traits.h"

#include <utility>

namespace kv::effects {
namespace {

// One descriptor per effect, from its key-area and edge rows.
constexpr EffectDescriptor descriptor_of(EffectKind kind)
{
    const int main = row_index(kind, EffectZone::Main);
    const int edge = row_index(kind, EffectZone::Edge);
    return {main >= 0 ? kEffectRows[main].modeId : -1, edge >= 0 ? kEffectRows[edge].modeId : -1,
            kEffectRows[first_row_index(kind)].controller};
}

template <std::size_t... I>
constexpr std::array<EffectDescriptor, sizeof...(I)> descriptors(std::index_sequence<I...>)
{
    // The array position is the kind's value, so the kinds must stay contiguous from 0 and match
    // kEffectKindCount.
    return {{descriptor_of(static_cast<EffectKind>(I))...}};
}

constexpr auto kEffects = descriptors(std::make_index_sequence<kEffectKindCount>{});

} // namespace

const EffectDescriptor *effectDescriptor(int modeId)
{
    // Absent zones are stored as -1, so without this test a lookup of -1 would match an effect
    // that lacks one.
    if (modeId < 0)
        return nullptr;
    for (const EffectDescriptor &e : kEffects) {
        if (e.modeId == modeId || e.edgeModeId == modeId)
            return &e;
    }
    return nullptr;
}

int row_period_ms(const EffectRow &row, int speed, int deviceType)
{
    // The mice's period ignores the speed, and a row whose base is 0 does not take it.
    if (row.zone == EffectZone::Main && row.period.baseMs != 0 && row.miceMs != 0 && kv_catalogue::is_mouse_type(deviceType))
        return row.miceMs;
    return period_at(row.period, speed);
}

} // namespace kv::effects

/*
 * Works out at compile time the order in which a page creates its effect panels.
 */
#include "lighting/pages/effect_view/effect_modes.h"

#include <array>

namespace kv::pages {

namespace {

// The mode ids in the rows' order.
constexpr std::array<int, kEffectModeCount> creation_order()
{
    std::array<int, kEffectModeCount> order{};
    std::size_t n = 0;
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        // Rows without a panel are skipped; more panels than the array holds would fail to
        // compile.
        if (row.panel != kv::effects::kNoPanel)
            order[n++] = row.modeId;
    }
    return order;
}
constexpr auto kCreationOrder = creation_order();

} // namespace

const std::array<int, kEffectModeCount> &kPanelCreationOrder = kCreationOrder;

} // namespace kv::pages

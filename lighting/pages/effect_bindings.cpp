#include "lighting/pages/effect_bindings.h"

#include "lighting/effects/framework/effect_sets.h"

#include <array>
#include <utility>

namespace kv::pages {

namespace {

using F = kv_profile::LightField;
using Z = kv::effects::EffectZone;

// A restored record's values on the page's panel of its mode id.
template <int Id>
void show_on_page(light_effect_page *page, const EffectRecord &s)
{
    page->restore_panel(Id, PanelLevels{s.mode, s.mode2, s.speed, s.bir});
}
template <std::size_t... Id>
constexpr std::array<PageShow, sizeof...(Id)> page_shows(std::index_sequence<Id...>)
{
    return {{&show_on_page<int(Id)>...}};
}
constexpr auto kShows = page_shows(std::make_index_sequence<std::size_t(kv::effects::kModeIdCount)>{});

// A mode id whose record is restored: the fields taken in order, the fan
// link and colour reads, the mode id whose flag row runs with it (-1: none).
// Its page setter is the panel restore of its mode id.
template <std::size_t N>
constexpr EffectBinding restores(int modeId, Z zone, const F (&fields)[N], SyncRead sync, ColourRead colour,
                                 int flagId)
{
    static_assert(N <= 4, "a restore reads at most four fields");
    EffectBinding b{modeId, zone, {true, {}, sync, colour, nullptr, flagId}};
    for (std::size_t i = 0; i < N; ++i)
        b.fill.fields[i] = fields[i];
    if (modeId >= 0 && modeId < int(kShows.size()))
        b.fill.show = kShows[std::size_t(modeId)];
    return b;
}
// A mode id whose record is not restored.
constexpr EffectBinding not_restored(int modeId, Z zone)
{
    return EffectBinding{modeId, zone, {false, {}, SyncRead::None, ColourRead::None, nullptr, -1}};
}

// By mode id: 0..12 the key area, 13..26 the edge (22 scan, 23 radar). Ids 25
// and 26 (edge music and temperature) are never applied; 12 and 25.. restore
// nothing.
constexpr EffectBinding kBindings[] = {
    restores(0, Z::Main, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always, 0),
    restores(1, Z::Main, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always, 1),
    restores(2, Z::Main, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always, 2),
    restores(3, Z::Main, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1),
    restores(4, Z::Main, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1),
    restores(5, Z::Main, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None, -1),
    restores(6, Z::Main, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always, 6),
    restores(7, Z::Main, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(8, Z::Main, {F::kMode, F::kSpeed, F::kPattern, F::kBir}, SyncRead::None, ColourRead::WhereKept, -1),
    restores(9, Z::Main, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(10, Z::Main, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::WhereKept, -1),
    restores(11, Z::Main, {F::kMode}, SyncRead::None, ColourRead::None, -1),
    not_restored(12, Z::Main),
    restores(13, Z::Edge, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always, 13),
    restores(14, Z::Edge, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always, 14),
    restores(15, Z::Edge, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always, 15),
    restores(16, Z::Edge, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1),
    restores(17, Z::Edge, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1),
    restores(18, Z::Edge, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None, -1),
    // Its restore runs the key area's flag row, as the keyboards always had it.
    restores(19, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always, 6),
    restores(20, Z::Edge, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(21, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(22, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(23, Z::Edge, {F::kMode, F::kSpeed, F::kMode2, F::kBir}, SyncRead::None, ColourRead::None, -1),
    restores(24, Z::Edge, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::None, -1),
    not_restored(25, Z::Edge),
    not_restored(26, Z::Edge),
};
static_assert(sizeof(kBindings) / sizeof(kBindings[0]) == kv::effects::kModeIdCount, "one binding per mode id");

constexpr bool bindings_follow_the_rows()
{
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        if (kBindings[id].modeId != id || kBindings[id].zone != kv::effects::kEffectRows[kv::effects::row_index(id)].zone)
            return false;
        // The restore shows a restored record on its mode id's panel.
        if (kBindings[id].fill.restored && kv::effects::kEffectRows[kv::effects::row_index(id)].panel == kv::effects::kNoPanel)
            return false;
    }
    return true;
}
static_assert(bindings_follow_the_rows(), "binding i is mode id i, of its row's zone; a restored one has a panel to show it");

} // namespace

const EffectBinding *effect_binding(int modeId)
{
    constexpr int count = int(sizeof(kBindings) / sizeof(kBindings[0]));
    return modeId >= 0 && modeId < count ? &kBindings[modeId] : nullptr;
}

bool type_runs_effect(int type, int modeId)
{
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    return row && kv::effects::has_effect(type, row->kind);
}

namespace {
// System ids of the oldest keyboard's page numbers 0..11.
constexpr int kOldPageIds[12] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kGreeting = 9487;

bool old_numbering(int type)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && t->legacyKeyboard;
}
} // namespace

int system_mode_id(int type, int storedId)
{
    if (!old_numbering(type) || storedId == kGreeting)
        return storedId;
    return storedId >= 0 && storedId < 12 ? kOldPageIds[storedId] : -1;
}

int stored_mode_id(int type, int systemId)
{
    if (!old_numbering(type) || systemId == kGreeting)
        return systemId;
    for (int i = 0; i < 12; ++i) {
        if (kOldPageIds[i] == systemId)
            return i;
    }
    return -1;
}

} // namespace kv::pages

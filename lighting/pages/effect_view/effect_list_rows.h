#pragma once
// A list page's effect list ("BaseCombox"), read from its type's effect set
// and the effect rows: the key-area rows of the type's effects in mode-id
// order, each by its row's list caption. A page names only where it goes its
// own way: effects of its set its list leaves out, a caption of its own, and
// panels it hosts that no entry shows. The oldest keyboard's page numbers its
// entries 0..n-1 (its stored ids) and shows the panels of the system's ids.
#include "lighting/effects/framework/effect_sets.h"
#include "lighting/pages/effect_view/effect_page_descriptor.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv::pages {

namespace list_detail {

namespace fx = kv::effects;

constexpr bool listed(int type, int modeId, uint32_t leftOut)
{
    // By index: the compiler does not compare the rows' addresses.
    const int i = fx::row_index(modeId);
    if (i < 0)
        return false;
    const fx::EffectRow &row = fx::kEffectRows[i];
    return row.listCaption && fx::has_effect(type, row.kind) && !fx::EffectSet::fromBits(leftOut).has(row.kind);
}

constexpr int list_count(int type, uint32_t leftOut)
{
    int n = 0;
    for (int id = 0; id < fx::kModeIdCount; ++id)
        n += listed(type, id, leftOut) ? 1 : 0;
    return n;
}

constexpr bool older_numbering(int type) { return kv_catalogue::kDeviceTraits[std::size_t(type)].legacyKeyboard; }

constexpr bool hosted(int type, int modeId, uint32_t leftOut, uint32_t alsoHosted)
{
    return listed(type, modeId, leftOut) || (modeId < 32 && (alsoHosted >> modeId) & 1u);
}

constexpr int hosted_count(int type, uint32_t leftOut, uint32_t alsoHosted)
{
    int n = 0;
    for (int id = 0; id < fx::kModeIdCount; ++id)
        n += hosted(type, id, leftOut, alsoHosted) ? 1 : 0;
    return n;
}

} // namespace list_detail

// The effects a list leaves out of its type's set, and the mode ids of the
// panels a page hosts beyond its entries, as bits.
constexpr uint32_t left_out(kv::effects::EffectSet kinds) { return kinds.bits(); }
template <class... Ids>
constexpr uint32_t mode_ids(Ids... ids)
{
    return ((1u << ids) | ... | 0u);
}

// The entries of a type's list.
template <int Type, uint32_t LeftOut = 0>
constexpr std::array<EffectListRow, std::size_t(list_detail::list_count(Type, LeftOut))> effect_list()
{
    static_assert((LeftOut & ~kv::effects::effects_of(Type).bits()) == 0, "a list leaves out only effects of its type");
    std::array<EffectListRow, std::size_t(list_detail::list_count(Type, LeftOut))> rows{};
    std::size_t n = 0;
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        if (!list_detail::listed(Type, id, LeftOut))
            continue;
        const char *text = kv::effects::kEffectRows[kv::effects::row_index(id)].listCaption;
        rows[n] = list_detail::older_numbering(Type) ? EffectListRow{text, int(n), id} : EffectListRow{text, id, -1};
        ++n;
    }
    return rows;
}

// The list with the page's own caption of one mode id.
template <std::size_t N>
constexpr std::array<EffectListRow, N> worded(std::array<EffectListRow, N> rows, int modeId, const char *text)
{
    for (EffectListRow &row : rows) {
        if (row.modeId == modeId)
            row.text = text;
    }
    return rows;
}

// The mode ids of the panels a type's page hosts: its entries' and `AlsoHosted`.
template <int Type, uint32_t LeftOut = 0, uint32_t AlsoHosted = 0>
constexpr std::array<int, std::size_t(list_detail::hosted_count(Type, LeftOut, AlsoHosted))> hosted_panels()
{
    std::array<int, std::size_t(list_detail::hosted_count(Type, LeftOut, AlsoHosted))> ids{};
    std::size_t n = 0;
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        if (list_detail::hosted(Type, id, LeftOut, AlsoHosted))
            ids[n++] = id;
    }
    return ids;
}

} // namespace kv::pages

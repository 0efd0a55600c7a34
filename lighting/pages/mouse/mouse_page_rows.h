#pragma once
// What the three mouse lighting pages share: their painting rows, and the
// descriptor fields of a mouse page; each lists the effects of its type's set.
#include "lighting/pages/effect_view/effect_list_rows.h"
#include "lighting/pages/effect_view/effect_page_descriptor.h"

namespace kv::pages::mouse_pages {

// The series and co-branded mice (nine effects).
extern const int kNinePaintRows[4];
// The wireless mouse (six effects).
extern const int kSixPaintRows[4];
// The region rows of the series, co-branded and wireless mice.
extern const RegionSelectorRows kSeriesRegions;
extern const RegionSelectorRows kCoBrandedRegions;
extern const RegionSelectorRows kWirelessRegions;

// A mouse page: the frame 84 px lower, the picture 120 px right, the sync-all
// rule and the restyled buttons.
template <int Type>
inline constexpr auto kRows = effect_list<Type>();
template <int Type>
inline constexpr auto kHosted = hosted_panels<Type>();

template <int Type>
constexpr PageDescriptor mouse_descriptor(const char *context, const int (&paintRows)[4])
{
    return PageDescriptor(Type, context)
        .keysBelow(136)
        .listRows(kRows<Type>)
        .hostedPanels(kHosted<Type>)
        .unknownIdSelectsItself(false)
        .selectionY(396)
        .panelY(442)
        .pictureX(120)
        .paintRows(paintRows)
        .syncAllFlag(true)
        .styledButtons(true)
        .paintsWholePicture(false);
}

} // namespace kv::pages::mouse_pages

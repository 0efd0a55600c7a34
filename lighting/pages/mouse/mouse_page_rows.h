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
constexpr EffectPageDescriptor mouse_descriptor(const char *context, const int *paintRows)
{
    EffectPageDescriptor d{Type,
                           context,
                           nullptr,
                           136,
                           1 << 30,
                           false,
                           kRows<Type>.data(),
                           int(kRows<Type>.size()),
                           kHosted<Type>.data(),
                           int(kHosted<Type>.size()),
                           false};
    d.selectionY = 396;
    d.panelY = 442;
    d.pictureX = 120;
    d.paintRows = paintRows;
    d.paintRowCount = 4;
    d.syncAllFlag = true;
    d.styledButtons = true;
    d.paintsWholePicture = false;
    return d;
}

} // namespace kv::pages::mouse_pages

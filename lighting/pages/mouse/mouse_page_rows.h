#pragma once
// What the three mouse lighting pages share: their effect lists, hosted
// panels and painting rows, and the descriptor fields of a mouse page.
#include "lighting/pages/effect_view/effect_page_descriptor.h"

namespace kv::pages::mouse_pages {

// The series and co-branded mice: nine effects.
extern const EffectListRow kNineRows[9];
extern const int kNineHosted[9];
extern const int kNinePaintRows[4];
// The wireless mouse: six effects.
extern const EffectListRow kSixRows[6];
extern const int kSixHosted[6];
extern const int kSixPaintRows[4];
// The region rows of the series, co-branded and wireless mice.
extern const RegionSelectorRows kSeriesRegions;
extern const RegionSelectorRows kCoBrandedRegions;
extern const RegionSelectorRows kWirelessRegions;

// A mouse page: the frame 84 px lower, the picture 120 px right, the sync-all
// rule and the restyled buttons.
constexpr EffectPageDescriptor mouse_descriptor(int type, const char *context, const EffectListRow *rows, int rowCount,
                                                const int *hosted, int hostedCount, const int *paintRows)
{
    EffectPageDescriptor d{type, context, nullptr, 136, 1 << 30, false, rows, rowCount, hosted, hostedCount, false};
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

#include "lighting/pages/mouse/mouse_page_rows.h"

#include <QtGlobal>

namespace kv::pages::mouse_pages {

const int kNinePaintRows[4] = {0, 1, 2, 6};
// Its right click clears in the same rows: the row its own list lacks (6) is
// not one of them.
const int kSixPaintRows[4] = {0, 1, 2, 5};

namespace {

const RegionButtonRow kSeriesButtons[] = {
    {QT_TR_NOOP("LOGO"), "MouseButton_1", 0},
    {QT_TR_NOOP("SCROLL\nWHEEL"), "MouseButton_2", 1},
    {QT_TR_NOOP("LEFT\nSIDE"), "MouseButton_3", 2},
    {QT_TR_NOOP("RIGHT\nSIDE"), "MouseButton_4", 3},
};
const RegionButtonRow kCoBrandedButtons[] = {
    {QT_TR_NOOP("LOGO"), "MouseButton_1", 0},
    {QT_TR_NOOP("SCROLL\nWHEEL"), "MouseButton_2", 1},
    {QT_TR_NOOP("BOTTOM\nSIDE"), "MouseButton_5", 2},
};
// The wireless mouse numbers its scroll wheel 0 and its logo 1.
const RegionButtonRow kWirelessButtons[] = {
    {QT_TR_NOOP("LOGO"), "MouseButton_1", 1},
    {QT_TR_NOOP("SCROLL\nWHEEL"), "MouseButton_2", 0},
};

} // namespace

const RegionSelectorRows kSeriesRegions{kSeriesButtons, 4, true};
const RegionSelectorRows kCoBrandedRegions{kCoBrandedButtons, 3, false};
const RegionSelectorRows kWirelessRegions{kWirelessButtons, 2, false};

} // namespace kv::pages::mouse_pages

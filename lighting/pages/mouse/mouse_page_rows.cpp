#include "lighting/pages/mouse/mouse_page_rows.h"

#include <QtGlobal>

namespace kv::pages::mouse_pages {

// The texts are the program's own, "Randrop" and the two blanks included;
// each page translates them in its own context.
const EffectListRow kNineRows[9] = {
    {QT_TR_NOOP("Static"), 0},           {QT_TR_NOOP("Pulse"), 1},         {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Wave"), 3},             {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Randrop"), 9},
    {QT_TR_NOOP("Snake Marquee"), 10},   {QT_TR_NOOP("Sound  Control"), 11}, {QT_TR_NOOP("System Temperature"), 12},
};
const int kNineHosted[9] = {0, 1, 2, 3, 5, 9, 10, 11, 12};
const int kNinePaintRows[4] = {0, 1, 2, 6};

const EffectListRow kSixRows[6] = {
    {QT_TR_NOOP("Static"), 0}, {QT_TR_NOOP("Pulse"), 1},           {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Wave"), 3},   {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Reactive"), 6},
};
const int kSixHosted[6] = {0, 1, 2, 3, 5, 6};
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

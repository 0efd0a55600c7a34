#pragma once
// The colour panels of the stands, desks, headsets, pads and bungee: one row
// per device type with what its panel does its own way (see ColourPanelRules).
// A device page's descriptor names its row through device_colour_rules().
#include "lighting/pages/effect_view/colour_panel_rules.h"

namespace kv::pages {

struct DeviceColourRow {
    int type;
    ColourPanelRules rules;
};

namespace device_colour {

constexpr const char *kField = "BaseLineEdit";
constexpr const char *kField2 = "BaseLineEdit_2";
constexpr int kCover = 170;
constexpr int kTallCover = 190;
constexpr int kStopRows = 406;  // the drag keeps to the rows of the stop markers
constexpr int kTallRows = 106;  // the drag follows the pointer over the picture too
constexpr bool kAlways = true;  // a chosen pattern is passed on under every effect
constexpr bool kPatternEffect = false;
constexpr bool kLeaves = false;

// fields, first handle, cover, drag rows, passed on, cover rule,
// selection lays cover, typed colour to panels, to the selected stop, dark band
inline constexpr DeviceColourRow kRows[] = {
    {16, {kField, kBaseBarHandle, kCover, kStopRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, true, false}},
    // The desk's panel covers as its reference page's does: a pattern chosen
    // (the first load's included) leaves the Static colour panel usable.
    {19, {kField, kBaseBarHandle, kCover, kStopRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, true, false}},
    {20, {kField2, kBaseBarHandle, kCover, kStopRows, kAlways, CoverRule::RowOnly, kLeaves, false, false, false}},
    {3, {kField, kBaseBarHandle, kCover, kStopRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, true, false}},
    {8, {kField2, kBaseBarHandle, kCover, kStopRows, kAlways, CoverRule::RowOnly, kLeaves, false, false, false}},
    {2, {kField, kBarHandle, kCover, kStopRows, kAlways, CoverRule::None, kLeaves, true, false, false}},
    {7, {kField, kBarHandle, kCover, kTallRows, kAlways, CoverRule::None, kLeaves, true, false, true}},
    {9, {kField, kBarHandle, kCover, kTallRows, kAlways, CoverRule::None, kLeaves, true, true, false}},
    {4, {kField, kBarHandle, kCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, false, false}},
    {17, {kField, kBarHandle, kCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, true, false}},
    {18, {kField, kBarHandle, kTallCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, true, true, false}},
};

} // namespace device_colour

// The row of a device type; null for a type without a device page.
constexpr const ColourPanelRules *device_colour_rules(int type)
{
    for (const DeviceColourRow &row : device_colour::kRows) {
        if (row.type == type)
            return &row.rules;
    }
    return nullptr;
}

} // namespace kv::pages

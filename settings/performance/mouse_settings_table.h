#pragma once
// What the mouse settings pages know of each mouse: one row per device type.
#include <array>

namespace kv::settings {

struct MouseSettingsRow {
    int deviceType;
    int pollingPositions;     // steps of the polling-rate slider
    bool singleValue;         // one DPI value per stage, no separate X and Y
    const char *picture;      // the page picture's object name
    const char *skinPicture;  // ... with the character-edition skin on
};

inline constexpr std::array<MouseSettingsRow, 3> kMouseSettings{{
    {6, 6, false, "style_device", "style_device_sorra"},
    {13, 4, false, "style_device_Caldermouse", "style_device_Caldermouse"},
    {14, 4, true, "style_device_CaldermouseWireless", "style_device_CaldermouseWireless"},
}};

constexpr const MouseSettingsRow *mouse_settings(int deviceType)
{
    for (const MouseSettingsRow &row : kMouseSettings) {
        if (row.deviceType == deviceType)
            return &row;
    }
    return nullptr;
}

} // namespace kv::settings

#pragma once
// What the mouse settings pages know of each mouse, one row per mouse
// key-assignment page: a model's row names the page that serves it (the key
// page a device choice shows), so a model sharing a mouse's pages shares its
// row.
#include "core/mouse_page_rows.h"

#include <array>

namespace kv::settings {

// How a DPI stage holds its value.
enum class DpiAxes : int {
    Separate,  // an X and a Y value
    Single,    // one value for both
};

struct MouseSettingsRow {
    kv_catalogue::KeyPage page;
    int pollingPositions;     // steps of the polling-rate slider
    DpiAxes axes;
    const char *picture;      // the page picture's object name
    const char *skinPicture;  // ... with the character-edition skin on
};

inline constexpr std::array<MouseSettingsRow, 3> kMouseSettings{{
    {kv_catalogue::KeyPage::TarsisMouse, 6, DpiAxes::Separate, "style_device", "style_device_sorra"},
    {kv_catalogue::KeyPage::WiredMouse, 4, DpiAxes::Separate, "style_device_Caldermouse", "style_device_Caldermouse"},
    {kv_catalogue::KeyPage::WirelessMouse, 4, DpiAxes::Single, "style_device_CaldermouseWireless",
     "style_device_CaldermouseWireless"},
}};

// The row of the page that serves a device type; null for a type without
// mouse settings (outside 0..20 too).
constexpr const MouseSettingsRow *mouse_settings(int deviceType)
{
    return kv_catalogue::row_of_mouse_type(kMouseSettings, deviceType);
}

namespace detail {
constexpr bool miceHaveMousePages()
{
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        const bool mouse = model.menuPages == kv_catalogue::MenuPages::WiredMouse ||
                           model.menuPages == kv_catalogue::MenuPages::WirelessMouse;
        if (mouse && !kv_catalogue::is_mouse_page(model.chosenKeyPage))
            return false;
    }
    return true;
}
static_assert(kv_catalogue::one_row_per_mouse_page(kMouseSettings), "one settings row per mouse key page");
static_assert(miceHaveMousePages(), "a model with the mouse sub-pages is served by a mouse key page");
} // namespace detail

} // namespace kv::settings

#pragma once
// The firmware-update page's rows: per device type its label and the updater
// program in the "fw" folder (none: the mouse library updates the device).
// How a device asks for an update is its model row's firmware check; the
// checks below hold the page's rows to it.
#include "core/device_models.h"

#include <QString>

#include <array>

namespace fw_update_devices {

struct Device {
    int type;
    const char *label;    // shown untranslated
    const char *updater;  // file name in "fw", or null for a mouse
};

// In the order of the page's rows, which is type order.
inline constexpr std::array<Device, 8> kDevices{{
    {1, "Tarsis Keyboard Firmware Update", "Tarsis Keyboard Firmware Update"},
    {3, "J6 RGB Hendset Stand Firmware Update", "KVR Hendset Stand Firmware Update"},
    {6, "Tarsis Mouse Firmware Update", nullptr},
    {13, "Calder Mouse Firmware Update", nullptr},
    {14, "Calder Mouse Wireless Firmware Update", nullptr},
    {16, "Calder Headset Stand Firmware Update", "Calder Headset Stand Firmware Update"},
    {17, "Calder Bungee Firmware Update", "Calder Bungee Firmware Update"},
    {18, "Calder Mouse Pad Firmware Update", "Calder Mouse Pad Firmware Update"},
}};

// Whether a firmware check is answered by the model's own library, which then
// also updates the device (the mice).
constexpr bool library_updated(kv_catalogue::FirmwareCheck check)
{
    using F = kv_catalogue::FirmwareCheck;
    return check == F::SeriesMouse || check == F::WiredMouse || check == F::WirelessMouse;
}

// The row of a device type, or null for a type the page has no row for.
constexpr const Device *device_of(int type)
{
    for (const Device &d : kDevices)
        if (d.type == type)
            return &d;
    return nullptr;
}
// A device of the page updated by its library, not by an updater program.
constexpr bool is_mouse(int type)
{
    return device_of(type) && library_updated(kv_catalogue::firmware_of(type).check);
}

// The first type whose model row names the firmware check; -1 for none.
constexpr int first_type_checked_by(kv_catalogue::FirmwareCheck check)
{
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        if (row.firmware.check == check)
            return row.type;
    return -1;
}

namespace detail {
// The rows are in type order; a row runs an updater unless its model's
// library updates it; every model whose firmware check can ask for an update
// has a row (the keyboard's row stays although its model never asks).
constexpr bool rowsFollowTheModels()
{
    for (std::size_t i = 0; i < kDevices.size(); ++i) {
        const Device &d = kDevices[i];
        if (!kv_catalogue::is_device_type(d.type) || (i > 0 && kDevices[i - 1].type >= d.type))
            return false;
        if ((d.updater == nullptr) != library_updated(kv_catalogue::kModelRows[std::size_t(d.type)].firmware.check))
            return false;
    }
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        bool listed = false;
        for (const Device &d : kDevices)
            listed |= d.type == row.type;
        if (row.firmware.check != kv_catalogue::FirmwareCheck::None && !listed)
            return false;
    }
    return true;
}
static_assert(rowsFollowTheModels(), "the firmware page's rows are in type order, one for each model whose firmware "
                                     "check can ask for an update; the models updated by their library run no updater");
} // namespace detail

// The exit codes of the updater that count as done: updated, or the device's
// firmware was already as new as the updater's.
inline constexpr int kUpdaterDone = 0;
inline constexpr int kUpdaterNotNewer = 4;

} // namespace fw_update_devices

#pragma once
// Facts about the devices whose firmware the firmware-update page updates: the
// order of their rows, the row's label and the updater program in the "fw"
// folder (none: the mouse library updates the device).
#include <QString>

#include <array>

namespace fw_update_devices {

struct Device {
    int type;
    const char *label;    // shown untranslated
    const char *updater;  // file name in "fw", or null for a mouse
};

// In the order of the page's rows.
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

// The row of a device type, or null for a type the page has no row for.
const Device *device_of(int type);
inline bool is_mouse(int type)
{
    const Device *d = device_of(type);
    return d && !d->updater;
}

// The exit codes of the updater that count as done: updated, or the device's
// firmware was already as new as the updater's.
inline constexpr int kUpdaterDone = 0;
inline constexpr int kUpdaterNotNewer = 4;

} // namespace fw_update_devices

#pragma once
// The emulated devices the hand-run harnesses put up by name, the endpoint
// their LED reports go to and their profile folder under the data root.
#include "tests/support/umockdev/emulated_usb_device.h"

#include <QString>

#include <cstdint>

namespace kv::test {

struct EmulatedKind {
    const char *name;
    EmulatedUsbDeviceSpec (*spec)();
    uint8_t out;
    const char *folder;
};

inline EmulatedUsbDeviceSpec gtKeyboardSpec()
{
    EmulatedUsbDeviceSpec spec = tarsisKeyboardSpec();
    spec.productId = 0x3023;
    return spec;
}

// The mouse pad (0x264A:0x9005): interfaces as the headset stand's.
inline EmulatedUsbDeviceSpec mousePadSpec()
{
    EmulatedUsbDeviceSpec spec = headsetStandSpec();
    spec.productId = 0x9005;
    return spec;
}

inline const EmulatedKind kEmulatedKinds[] = {
    {"tarsis", tarsisKeyboardSpec, 0x04, "KVR_Tarsis"}, {"calder", calderKeyboardSpec, 0x04, "Calder_KB"},
    {"gt", gtKeyboardSpec, 0x04, "KVR_GT"},             {"stand", headsetStandSpec, 0x04, "headsetstand"},
    {"pad", mousePadSpec, 0x04, "KVR_mousepad"},        {"desk", premiumDeskSpec, 0x01, "KVR_DISK"},
};

inline const EmulatedKind *emulated_kind_named(const QString &name)
{
    for (const EmulatedKind &k : kEmulatedKinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

} // namespace kv::test

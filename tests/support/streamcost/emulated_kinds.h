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
    // The first two bytes of its LED report where it gets other reports on
    // the same endpoint too (the desks' height requests); null: every report.
    const char *ledHead = nullptr;
};

// What the keyboards and the headset stand send on their IN endpoint 0x83
// when the firmware version is asked for (a report starting 0x12 0x22): the
// same two bytes, the version's low byte at 8 and its high byte at 9.
inline QByteArray firmwareVersionReport(int high, int low)
{
    QByteArray report(64, '\0');
    report[0] = char(0x12);
    report[1] = char(0x22);
    report[8] = char(low);
    report[9] = char(high);
    return report;
}

inline EmulatedUsbDeviceSpec answersFirmwareVersion(EmulatedUsbDeviceSpec spec)
{
    spec.answers << EmulatedAnswer{QByteArray("\x12\x22", 2), 0x83, firmwareVersionReport(1, 2)};
    return spec;
}

inline EmulatedUsbDeviceSpec bedTarsisSpec() { return answersFirmwareVersion(tarsisKeyboardSpec()); }
inline EmulatedUsbDeviceSpec bedCalderSpec() { return answersFirmwareVersion(calderKeyboardSpec()); }
inline EmulatedUsbDeviceSpec bedStandSpec() { return answersFirmwareVersion(headsetStandSpec()); }

inline EmulatedUsbDeviceSpec gtKeyboardSpec()
{
    EmulatedUsbDeviceSpec spec = answersFirmwareVersion(tarsisKeyboardSpec());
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

// The motorised desk answers each "where are you" request (33 56 01) with
// its height, 82, and its upper and lower limits, 110 and 70.
inline EmulatedUsbDeviceSpec bedCalderDeskSpec()
{
    EmulatedUsbDeviceSpec spec = calderDeskSpec();
    QByteArray report(600, '\0');
    const char head[] = {0x33, 0x56, 0x01, 0x00, 0x52, 0x01, 0x6E, 0x46};
    report.replace(0, int(sizeof head), QByteArray(head, int(sizeof head)));
    spec.answers << EmulatedAnswer{QByteArray("\x33\x56\x01", 3), 0x81, report};
    return spec;
}

// The WirraPro headset's reports are control transfers (endpoint 0); it
// reports no firmware version.
inline const EmulatedKind kEmulatedKinds[] = {
    {"tarsis", bedTarsisSpec, 0x04, "KVR_Tarsis"},       {"calder", bedCalderSpec, 0x04, "Calder_KB"},
    {"gt", gtKeyboardSpec, 0x04, "KVR_GT"},              {"stand", bedStandSpec, 0x04, "headsetstand"},
    {"pad", mousePadSpec, 0x04, "KVR_mousepad"},         {"desk", premiumDeskSpec, 0x01, "KVR_DISK", "\x32\x52"},
    {"wirrapro", wirraProHeadsetSpec, 0x00, "KVR_WirraPro"}, {"calderdesk", bedCalderDeskSpec, 0x02, "Calder_Desk", "\x32\x52"},
};

inline const EmulatedKind *emulated_kind_named(const QString &name)
{
    for (const EmulatedKind &k : kEmulatedKinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

} // namespace kv::test

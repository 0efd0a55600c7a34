#pragma once
// The older LED device family, told apart by the HID release number (bcdDevice).
// Everything that differs per device type lives in the one table below.

#include <cstdint>

namespace ifvantyx {

struct VantyxTypeInfo
{
    std::uint16_t release;      // bcdDevice
    std::uint8_t frameReportId; // report id of an LED frame
    int frameDataBytes;         // LED data bytes in one frame (n)
    int frameBytesSent;         // length the frame report is sent with
    std::uint8_t hostControlCode;
    std::uint8_t singleLedCode; // ledTurnOn, one LED
    std::uint8_t allLedsCode;   // ledTurnOn, every LED
    int highestLed;             // LED numbers 0..highestLed
    int ledSettingBase;         // device memory base of the LED settings
    bool speedServed;           // ledSpeed / ledRainbowSpeed accepted
};

inline constexpr VantyxTypeInfo kVantyxTypes[] = {
    {0x5501, 0x0F, 30, 35, 5, 0x07, 0x06, 11, 0x1000, false},
    {0x6901, 0x0F, 24, 29, 5, 0x07, 0x06, 11, 0x1000, false},
    {0x6801, 0x09, 36, 41, 4, 0x01, 0x03, 11, 0x1000, true},
    {0x6802, 0x09, 36, 41, 4, 0x01, 0x03, 11, 0x1000, true},
    {0x6803, 0x09, 36, 41, 4, 0x01, 0x03, 11, 0x1000, true},
    {0x4401, 0x09, 6, 35, 4, 0x01, 0x03, 1, 0, false},
    {0x4701, 0x09, 6, 35, 4, 0x01, 0x03, 1, 0, false},
};

// The release list the device table is built with, in this order.
inline constexpr std::uint16_t kVantyxReleases[] = {0x5501, 0x6901, 0x6801, 0x6802,
                                                   0x6803, 0x4401, 0x4701};
inline constexpr int kVantyxReleaseCount = sizeof(kVantyxReleases) / sizeof(kVantyxReleases[0]);

// The device type before any device is selected.
inline constexpr std::uint16_t kDefaultDeviceType = 0x5501;

// Null for a release number outside the family.
constexpr const VantyxTypeInfo *findVantyxType(int release)
{
    for (const VantyxTypeInfo &info : kVantyxTypes) {
        if (info.release == release)
            return &info;
    }
    return nullptr;
}

constexpr bool isVantyxType(int release) { return findVantyxType(release) != nullptr; }

// Largest report any type sends; frames are built in a buffer of this size.
inline constexpr int kMaxFrameBytes = 41;

} // namespace ifvantyx

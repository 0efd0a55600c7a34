// What tells the two builds of the mouse library apart: one descriptor per
// build, everything else is shared.
#pragma once

#include <cstdint>

namespace kvmouse {

enum class MouseVariant { Tarsis, Moravel };

struct MouseBuild {
    MouseVariant variant;
    const char *name;                 // the library's name, also in setting names
    uint16_t vendorId;
    uint16_t productIds[2];           // searched in this order
    uint16_t rawInputProductId;       // product whose event reports are taken
    uint16_t minEventRelease;         // event reports only from this release on
    const char *monitorName;          // names the busy record of this build
    uint8_t firmwareVersion;          // the version this build carries
    uint8_t minLoadVersion;           // a load refuses older firmware
    int liveColourBytes;              // bytes of one live colour frame
    bool preambleOnLoad;              // settings preamble written during a profile load
    int lastProgress;                 // progress values are capped here
    int bootIdlePauseMs;              // pause after the boot command, before going idle
    const char *monitorFailureText;   // told to the user when the monitor cannot start
    const char *monitorFailureTitle;
};

constexpr MouseBuild kTarsisBuild = {
    MouseVariant::Tarsis, "TARSISSRE", 0x264A, {0x1024, 0x1025}, 0x1024, 0x2800,
    "DeviceMonitor", 26, 26, 54, false, 100, 0,
    "Call to RegisterClassEx failed!", "Windows Desktop Guided Tour",
};

constexpr MouseBuild kMoravelBuild = {
    MouseVariant::Moravel, "Moravel_Wired", 0x264A, {0x1028, 0x1029}, 0x1028, 0x2800,
    "RX7_Wired_DeviceMonitor", 25, 25, 81, true, 99, 100,
    "RegisterClassEx failed!", "Error",
};

// Release number of the mouse in its boot (firmware update) mode.
constexpr uint16_t kBootRelease = 0x7700;

} // namespace kvmouse

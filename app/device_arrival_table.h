#pragma once
// Device-interface paths to arrival codes, and what each code means on arrival
// and on removal. The tables are data; the main window acts on their rows.
#include <QString>

#include <array>
#include <cstdint>

namespace arrival {

// A code is one character value per path pattern; -1 when nothing matched.
constexpr int kNoCode = -1;
constexpr int kSyncOnly = 0x32;          // '2': fan controllers and the other sync-page devices
constexpr int kZ7Keyboard = 0x50;        // 'P'
constexpr int kTarsisKeyboard = 0x55;    // 'U'
constexpr int kZ7BootLoader = 0x5A;      // 'Z'
constexpr int kCharacterMouse = 0x67;    // 'g'
constexpr int kCharacterKeyboard = 0x68; // 'h'
constexpr int kWirelessReceiver = 0x6B;  // 'k'
constexpr int kWirelessCable = 0x6C;     // 'l'
constexpr int kCalderHeadset = 0x71;     // 'q'

enum class Test : uint8_t { Equals, StartsWith, Contains, EqualsPidRange };

struct PathRule {
    Test test;
    const char *pattern;    // Equals/StartsWith/Contains
    uint16_t firstPid;      // EqualsPidRange: "VID_264A&PID_xxxx" for count ids from firstPid
    uint8_t count;
    int code;
    const char *device;     // for the log line of a hit
};

// Tested top to bottom on the second "#"-part of the path; the first hit decides.
inline constexpr std::array<PathRule, 25> kPathRules{{
    {Test::EqualsPidRange, nullptr, 0x1FA5, 16, kSyncOnly, "fan controller"},
    {Test::Contains, "VID_264A&PID_2329", 0, 0, kSyncOnly, "power supply"},
    {Test::Contains, "VID_264A&PID_1016", 0, 0, kSyncOnly, "fan controller 1016"},
    {Test::Contains, "VID_264A&PID_5003", 0, 0, kSyncOnly, "headset 5003"},
    {Test::Contains, "VID_264A&PID_1017", 0, 0, kSyncOnly, "fan controller 1017"},
    {Test::EqualsPidRange, nullptr, 0x2135, 16, kSyncOnly, "fan controller"},
    {Test::EqualsPidRange, nullptr, 0x2199, 16, kSyncOnly, "fan controller"},
    {Test::StartsWith, "VID_264A&PID_3017&MI_02&Col04", 0, 0, kZ7Keyboard, "Z7 keyboard"},
    {Test::StartsWith, "VID_264A&PID_3017&MI_01", 0, 0, kTarsisKeyboard, "Tarsis keyboard"},
    {Test::StartsWith, "VID_264A&PID_3017", 0, 0, kZ7BootLoader, "Z7 keyboard interface"},
    {Test::Contains, "VID_264A&PID_07D1", 0, 0, 0x5F, "KVR desk"},
    {Test::Contains, "VID_264A&PID_8002&MI_00", 0, 0, 0x60, "KVR headset stand"},
    {Test::Contains, "VID_264A&PID_9005&MI_00", 0, 0, 0x61, "KVR mouse pad"},
    {Test::Contains, "VID_264A&PID_3023&MI_01", 0, 0, 0x62, "Tarsis GT keyboard"},
    {Test::Contains, "VID_264A&PID_9007&MI_01&Col01", 0, 0, 0x64, "two-LED mouse pad"},
    {Test::Contains, "VID_264A&PID_5007&MI_03", 0, 0, 0x65, "WirraPro headset"},
    {Test::Contains, "VID_264A&PID_1024&MI_01&Col02", 0, 0, kCharacterMouse, "character-edition mouse"},
    {Test::Contains, "VID_264A&PID_3029&MI_01", 0, 0, kCharacterKeyboard, "character-edition keyboard"},
    {Test::StartsWith, "VID_264A&PID_3033&MI_01", 0, 0, 0x69, "Calder keyboard"},
    {Test::Contains, "VID_264A&PID_1028&MI_01&Col01", 0, 0, 0x6A, "Calder wired mouse"},
    {Test::Contains, "VID_264A&PID_1026&MI_01&Col03", 0, 0, kWirelessReceiver, "wireless mouse receiver"},
    {Test::Contains, "VID_264A&PID_1027&MI_01&Col03", 0, 0, kWirelessCable, "wireless mouse on cable"},
    {Test::Contains, "VID_264A&PID_8022&MI_00", 0, 0, 0x6D, "Calder headset stand"},
    {Test::Contains, "VID_264A&PID_8020&MI_00", 0, 0, 0x6E, "Calder bungee"},
    {Test::Contains, "VID_264A&PID_9011&MI_00", 0, 0, 0x6F, "Calder mouse pad"},
}};

// The arrival code of a device-interface path.
int checkUSBPID(const QString &path);

enum class Action : uint8_t {
    RefreshSync,          // only the sync page looks again
    FullScanUnlessShown,  // nothing while a device page is shown, else wait and scan the bus
    BootLoaderUnlessShown,// nothing while a device page is shown, else wait and log
    OpenType,             // wait, then open the one type
    WirelessReceiver,
    WirelessCable,
};

struct ArrivalRule {
    int code;
    Action action;
    int type;   // OpenType: the type opened
};

inline constexpr std::array<ArrivalRule, 20> kArrivalRules{{
    {kSyncOnly, Action::RefreshSync, -1},
    {kZ7Keyboard, Action::FullScanUnlessShown, 0},
    {kTarsisKeyboard, Action::OpenType, 1},
    {kZ7BootLoader, Action::BootLoaderUnlessShown, -1},
    {0x5F, Action::OpenType, 2},
    {0x60, Action::OpenType, 3},
    {0x61, Action::OpenType, 4},
    {0x62, Action::OpenType, 5},
    {0x64, Action::OpenType, 7},
    {0x65, Action::OpenType, 8},
    {kCharacterMouse, Action::OpenType, 10},
    {kCharacterKeyboard, Action::OpenType, 11},
    {0x69, Action::OpenType, 12},
    {0x6A, Action::OpenType, 13},
    {kWirelessReceiver, Action::WirelessReceiver, 14},
    {kWirelessCable, Action::WirelessCable, 15},
    {0x6D, Action::OpenType, 16},
    {0x6E, Action::OpenType, 17},
    {0x6F, Action::OpenType, 18},
    {kCalderHeadset, Action::OpenType, 20},
}};

// The arrival row of a code, or null.
const ArrivalRule *arrival_rule(int code);

// Removal: the device type a code stands for, or -1. `oneDevice`: the code
// names the very device that was opened for the type, so only that device's
// leaving releases it; the wireless mouse's receiver and cable are two devices
// of one type and are followed by their flags instead.
struct RemovalRule {
    int code;
    int type;
    bool oneDevice;
};
inline constexpr std::array<RemovalRule, 20> kRemovalRules{{
    {0x55, 1, true},  {0x5F, 2, true},  {0x60, 3, true},  {0x61, 4, true},  {0x62, 5, true},
    {0x63, 6, true},  {0x64, 7, true},  {0x65, 8, true},  {0x66, 9, true},  {0x67, 6, true},
    {0x68, 1, true},  {0x69, 12, true}, {0x6A, 13, true}, {0x6B, 14, false}, {0x6C, 14, false},
    {0x6D, 16, true}, {0x6E, 17, true}, {0x6F, 18, true}, {0x70, 19, true}, {0x71, 20, true},
}};
int removal_type(int code);
// The type whose opened device a leaving interface with this code belongs to
// (the Tarsis keyboard's for its shared interface 0x50), or -1 when the code
// names no one opened device.
int opened_type_of(int code);

} // namespace arrival

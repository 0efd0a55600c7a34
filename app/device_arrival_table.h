#pragma once
// Device-interface paths to arrival codes, and what each code means on arrival
// and on removal. The tables are data, made of the few rules of no device
// model (the sync-page devices, the oldest keyboard's boot loader) and the
// models' arrival rows (core/device_models.h); the main window acts on their
// rows.
#include "core/device_models.h"

#include <QString>

#include <array>
#include <cstddef>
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

using Test = kv_catalogue::ArrivalTest;
using Action = kv_catalogue::ArrivalAction;

struct PathRule {
    Test test;
    const char *pattern;    // Equals/StartsWith/Contains
    uint16_t firstPid;      // EqualsPidRange: "VID_264A&PID_xxxx" for count ids from firstPid
    uint8_t count;
    int code;
    const char *device;     // for the log line of a hit
};

// The paths of no device model: the sync page's devices, first.
inline constexpr std::array<PathRule, 7> kSyncPathRules{{
    {Test::EqualsPidRange, nullptr, 0x1FA5, 16, kSyncOnly, "fan controller"},
    {Test::Contains, "VID_264A&PID_2329", 0, 0, kSyncOnly, "power supply"},
    {Test::Contains, "VID_264A&PID_1016", 0, 0, kSyncOnly, "fan controller 1016"},
    {Test::Contains, "VID_264A&PID_5003", 0, 0, kSyncOnly, "headset 5003"},
    {Test::Contains, "VID_264A&PID_1017", 0, 0, kSyncOnly, "fan controller 1017"},
    {Test::EqualsPidRange, nullptr, 0x2135, 16, kSyncOnly, "fan controller"},
    {Test::EqualsPidRange, nullptr, 0x2199, 16, kSyncOnly, "fan controller"},
}};
// Any other interface of the oldest keyboard's product, after the models'
// own (its key interface and the Tarsis keyboard's share that product).
inline constexpr PathRule kZ7BootLoaderRule{Test::StartsWith, "VID_264A&PID_3017", 0, 0, kZ7BootLoader,
                                            "Z7 keyboard interface"};

struct ArrivalRule {
    int code;
    Action action;
    int type;   // OpenType: the type opened
};

// Removal: the device type a code stands for, or -1. `oneDevice`: the code
// names the very device that was opened for the type, so only that device's
// leaving releases it; the wireless mouse's receiver and cable are two devices
// of one type and are followed by their flags instead.
struct RemovalRule {
    int code;
    int type;
    bool oneDevice;
};

namespace detail {
using kv_catalogue::count_models;
using kv_catalogue::kModelRows;
using kv_catalogue::ModelRow;

constexpr bool has_path(const ModelRow &row) { return row.arrival.pattern != nullptr; }
constexpr bool has_action(const ModelRow &row) { return row.arrival.action != Action::None; }
constexpr bool releases(const ModelRow &row) { return row.arrival.removal != kv_catalogue::Removal::None; }

constexpr std::size_t kPathRuleCount = kSyncPathRules.size() + count_models(has_path) + 1;
constexpr std::array<PathRule, kPathRuleCount> path_rules()
{
    std::array<PathRule, kPathRuleCount> rules{};
    std::size_t n = 0;
    for (const PathRule &rule : kSyncPathRules)
        rules[n++] = rule;
    for (const ModelRow &row : kModelRows)
        if (has_path(row))
            rules[n++] = {row.arrival.test, row.arrival.pattern, 0, 0, row.arrival.code, row.arrival.logName};
    rules[n++] = kZ7BootLoaderRule;
    return rules;
}

constexpr std::size_t kArrivalRuleCount = 2 + count_models(has_action);
constexpr std::array<ArrivalRule, kArrivalRuleCount> arrival_rules()
{
    std::array<ArrivalRule, kArrivalRuleCount> rules{};
    std::size_t n = 0;
    rules[n++] = {kSyncOnly, Action::RefreshSync, -1};
    rules[n++] = {kZ7BootLoader, Action::BootLoaderUnlessShown, -1};
    for (const ModelRow &row : kModelRows)
        if (has_action(row))
            rules[n++] = {row.arrival.code, row.arrival.action, row.type};
    return rules;
}

// A type handed over as another is released as that type.
constexpr std::size_t kRemovalRuleCount = count_models(releases);
constexpr RemovalRule removal_of(const ModelRow &row)
{
    return {row.arrival.code, kv_catalogue::kDevices[std::size_t(row.type)].folds_to,
            row.arrival.removal == kv_catalogue::Removal::OneDevice};
}
} // namespace detail

// Tested top to bottom on the second "#"-part of the path; the first hit decides.
inline constexpr std::array<PathRule, detail::kPathRuleCount> kPathRules = detail::path_rules();

// The arrival code of a device-interface path.
int checkUSBPID(const QString &path);

inline constexpr std::array<ArrivalRule, detail::kArrivalRuleCount> kArrivalRules = detail::arrival_rules();

// The arrival row of a code, or null.
const ArrivalRule *arrival_rule(int code);

inline constexpr std::array<RemovalRule, detail::kRemovalRuleCount> kRemovalRules =
    kv_catalogue::collect_models<RemovalRule, detail::kRemovalRuleCount>(detail::releases, detail::removal_of);
int removal_type(int code);
// The type whose opened device a leaving interface with this code belongs to
// (the Tarsis keyboard's for its shared interface 0x50), or -1 when the code
// names no one opened device.
int opened_type_of(int code);

namespace detail {
// The named codes are the models' rows.
constexpr bool code_is(int code, Action action)
{
    for (const ArrivalRule &rule : kArrivalRules)
        if (rule.code == code)
            return rule.action == action;
    return false;
}
constexpr bool codes_unique()
{
    for (std::size_t i = 0; i < kArrivalRules.size(); ++i)
        for (std::size_t j = i + 1; j < kArrivalRules.size(); ++j)
            if (kArrivalRules[i].code == kArrivalRules[j].code)
                return false;
    return true;
}
static_assert(codes_unique(), "one arrival rule per code");
static_assert(code_is(kZ7Keyboard, Action::FullScanUnlessShown) && code_is(kTarsisKeyboard, Action::OpenType) &&
                  code_is(kCharacterMouse, Action::OpenType) && code_is(kCharacterKeyboard, Action::OpenType) &&
                  code_is(kWirelessReceiver, Action::WirelessReceiver) &&
                  code_is(kWirelessCable, Action::WirelessCable) && code_is(kCalderHeadset, Action::OpenType),
              "the named arrival codes are the model rows' codes");
} // namespace detail

} // namespace arrival

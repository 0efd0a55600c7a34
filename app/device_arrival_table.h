#pragma once
// Device-interface paths to arrival codes, and what each code means on arrival
// and on removal. The tables are data, made of the few rules of no device
// model (the sync-page devices, the oldest keyboard's boot loader) and the
// models' arrival rows (core/device_models.h); the main window acts on their
// rows.
#include "core/device_models.h"
#include "core/device_traits.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace arrival {

// A code is one character value per path pattern; -1 when nothing matched.
constexpr int kNoCode = -1;
constexpr int kSyncOnly = 0x32;          // '2': fan controllers and the other sync-page devices
constexpr int kZ7BootLoader = 0x5A;      // 'Z'

namespace detail {
using kv_catalogue::ModelRow;
// The arrival code of the one model row that satisfies `pred`; kNoCode when
// none or more than one does.
template <class Pred>
constexpr int code_of(Pred pred)
{
    int code = kNoCode;
    int found = 0;
    for (const ModelRow &row : kv_catalogue::kModelRows)
        if (pred(row)) {
            code = row.arrival.code;
            ++found;
        }
    return found == 1 ? code : kNoCode;
}
// The product id a path pattern of the maker's ids names ("VID_264A&PID_xxxx..."), or kNoPid.
constexpr uint16_t pattern_pid(const char *pattern)
{
    constexpr const char kPrefix[] = "VID_264A&PID_";
    if (!pattern)
        return kv_catalogue::kNoPid;
    std::size_t i = 0;
    for (; kPrefix[i] != '\0'; ++i)
        if (pattern[i] != kPrefix[i])
            return kv_catalogue::kNoPid;
    uint16_t pid = 0;
    for (std::size_t n = 0; n < 4; ++n, ++i) {
        const char c = pattern[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return kv_catalogue::kNoPid;
        pid = static_cast<uint16_t>(pid * 16 + digit);
    }
    return pid;
}
// The model that opens the product `row`'s path names, when that is another
// model (the oldest keyboard's interface is one of the Tarsis keyboard's
// product); -1 for none.
constexpr int product_owner(const ModelRow &row)
{
    const uint16_t pid = pattern_pid(row.arrival.pattern);
    for (const ModelRow &other : kv_catalogue::kModelRows)
        if (pid != kv_catalogue::kNoPid && other.type != row.type && other.openPid == pid)
            return other.type;
    return -1;
}
// A type handed over as another that wears `skin`: a character edition.
constexpr bool edition_of(const ModelRow &row, kv_catalogue::Skin skin)
{
    const int shown = kv_catalogue::kDevices[std::size_t(row.type)].folds_to;
    return shown != row.type && kv_catalogue::kDeviceTraits[std::size_t(shown)].skin == skin;
}
constexpr bool acts(const ModelRow &row, kv_catalogue::ArrivalAction action) { return row.arrival.action == action; }
} // namespace detail

// The models' codes the window treats on their own, from their rows: the
// interface of another model's product, the character editions, the wireless
// mouse's receiver and its cable.
constexpr int kSharedInterface = detail::code_of([](const detail::ModelRow &row) {
    return row.arrival.removal == kv_catalogue::Removal::None && detail::product_owner(row) >= 0;
});
constexpr int kCharacterMouse =
    detail::code_of([](const detail::ModelRow &row) { return detail::edition_of(row, kv_catalogue::Skin::SorraMouse); });
constexpr int kCharacterKeyboard = detail::code_of(
    [](const detail::ModelRow &row) { return detail::edition_of(row, kv_catalogue::Skin::SorraKeyboard); });
constexpr int kWirelessReceiver = detail::code_of(
    [](const detail::ModelRow &row) { return detail::acts(row, kv_catalogue::ArrivalAction::WirelessReceiver); });
constexpr int kWirelessCable = detail::code_of(
    [](const detail::ModelRow &row) { return detail::acts(row, kv_catalogue::ArrivalAction::WirelessCable); });
static_assert(kSharedInterface != kNoCode && kCharacterMouse != kNoCode && kCharacterKeyboard != kNoCode &&
                  kWirelessReceiver != kNoCode && kWirelessCable != kNoCode,
              "one model row each: an interface of another model's product, each character edition, the wireless "
              "mouse's receiver and its cable");

// The model found by its receiver, which its cable is handed over as.
constexpr int receiver_model()
{
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        if (row.arrival.action == kv_catalogue::ArrivalAction::WirelessReceiver)
            return row.type;
    return -1;
}
inline constexpr int kReceiverModel = receiver_model();
static_assert(kReceiverModel >= 0, "a model row is found by its receiver");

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
// (the product's model for an interface of its product another model's row
// names: the Tarsis keyboard's for the oldest keyboard's), or -1 when the code
// names no one opened device.
int opened_type_of(int code);

namespace detail {
constexpr bool codes_unique()
{
    for (std::size_t i = 0; i < kArrivalRules.size(); ++i)
        for (std::size_t j = i + 1; j < kArrivalRules.size(); ++j)
            if (kArrivalRules[i].code == kArrivalRules[j].code)
                return false;
    return true;
}
static_assert(codes_unique(), "one arrival rule per code");
// The cable is handed over as the receiver's model.
constexpr bool cable_is_the_receivers()
{
    for (const ModelRow &row : kv_catalogue::kModelRows)
        if (row.arrival.code == kWirelessCable && kv_catalogue::kDevices[std::size_t(row.type)].folds_to != kReceiverModel)
            return false;
    return true;
}
static_assert(cable_is_the_receivers(), "the wireless mouse's cable is handed over as the receiver's model");
} // namespace detail

} // namespace arrival

#pragma once
// What the program knows of each device model beyond its traits row
// (core/device_traits.h): how the USB manager finds and opens it, how the
// lighting page is handed the opened device, which effect-choice group its
// page belongs to, which device-interface path announces it, its tile in the
// device list, the key tables, key-assignment page and picture that serve it.
// One constexpr row per device type 0..20, in type order; the per-type tables
// of transport/, app/ and keys/ are derived from these rows.
#include "core/device_catalogue.h"
#include "core/flag_set.h"
#include "core/sync_target_flags.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv_catalogue {

// How the lighting page is handed an opened device.
enum class HandOverKind : int {
    None,     // not handed over (a type handed over as another)
    Handle,   // its libusb handle
    Library,  // nothing: the model's own library finds it
};

// The lighting page's group of a type in the effect-choice table: which steps
// (painting, windows, edge and keys black) choosing an effect takes.
enum class ChoiceGroup : int { None = -1, Edge, Gt, Mice, Pads, Stands, DeskHeadset, Desk };
constexpr int kChoiceGroupCount = 7;

// How a device-interface path is tested against a model's pattern.
enum class ArrivalTest : uint8_t { Equals, StartsWith, Contains, EqualsPidRange };

// What the main window does when a model's interface arrives.
enum class ArrivalAction : uint8_t {
    None,                 // nothing (the model is found by its library)
    RefreshSync,          // only the sync page looks again
    FullScanUnlessShown,  // nothing while a device page is shown, else wait and scan the bus
    BootLoaderUnlessShown,// nothing while a device page is shown, else wait and log
    OpenType,             // wait, then open the one type
    WirelessReceiver,
    WirelessCable,
};

// What a model's interface leaving releases.
enum class Removal : uint8_t {
    None,       // nothing
    OneDevice,  // the very device opened for the (handed-over) type
    Flags,      // one of two devices of one type: followed by their flags
};

struct Arrival {
    int code;              // its arrival code (-1: none)
    ArrivalTest test;
    const char *pattern;   // on the second "#"-part of the path; null: no path announces it
    ArrivalAction action;
    const char *logName;   // for the log line of a hit
    Removal removal;
};

// The key-assignment pages, in the main window's page order.
enum class KeyPage : int { None = -1, Tarsis, TarsisGt, Calder, TarsisMouse, WiredMouse, WirelessMouse };
constexpr int kKeyPageCount = 6;
constexpr bool is_keyboard_page(KeyPage page)
{
    return page == KeyPage::Tarsis || page == KeyPage::TarsisGt || page == KeyPage::Calder;
}

// The sub-page buttons the top menu shows for a model, by the kind of device.
enum class MenuPages : int { None = -1, Keyboard, WiredMouse, WirelessMouse, LightingOnly, Headset, MotorisedDesk };
constexpr int kMenuPagesCount = 6;

// The picture the pages draw for a model.
enum class PictureModel : int { None, TarsisKeyboard, TarsisGtKeyboard, CalderKeyboard, SeriesMouse, MoravelMouse };

// The software check the main window runs before a headset's page shows.
enum class HeadsetCheck : int { None, WirraProDriver, CalderSoundApp };

// How the main window learns, once a device reported its firmware version,
// that an update waits for it.
enum class FirmwareCheck : int {
    None,            // it never asks
    Version,         // the reported version differs from the row's current one
    SeriesMouse,     // the series mouse's library answers
    WiredMouse,      // the wired mouse's library answers
    WirelessMouse,   // the wireless mouse's and its receiver's libraries answer
};
struct Firmware {
    FirmwareCheck check;
    int current;  // the current version, for FirmwareCheck::Version
};

// What a model row says of a model by naming it (`models::kNoVersion | ...`).
enum class ModelFlag : int {
    NoVersion,      // the page reports firmware version 0 when it is handed over
    ClaimAnnounced, // the full scan announces the device as soon as its interface is claimed
    EveryDevice,    // a command for every device reaches it, when connected
    SyncRebuild,    // the sync page rebuilds its rows when this program takes it over
    StopsOnRelease, // the lighting page stops driving it when the other program takes it
    Count
};
using ModelFlags = kv::FlagSet<ModelFlag, static_cast<int>(ModelFlag::Count)>;

// How a model meets the other RGB program and the sync page. A model taken
// over is let go with its code when the other program takes it: its target
// is cleared, and the sync page rebuilds its rows if it has a row there.
struct SyncFacts {
    int takeOverCode;               // sent to the other program when this one takes it (kNoCode: never)
    sync_target::Target target;     // its sync target, whose switch is cleared then (none: none)
    int syncId;                     // its row of the sync page, found by its first scan product id (kNoSyncRow: none)
    sync_target::Target follows;    // the sync target whose colours it shows (none: none)
};
constexpr int kNoCode = -1;
constexpr int kNoSyncRow = -1;

// The key tables (keys/tables) are filed under these ids; a model that shares
// another's keys names that model's id.
constexpr int kNoKeyTable = -1;
constexpr int kNoInterface = -1;  // library-driven: never claimed
constexpr uint16_t kNoPid = 0;

struct ModelRow {
    int type;
    uint16_t scanPids[2];   // product ids the full scan takes as this type (kNoPid: none)
    uint16_t openPid;       // the product id a single-type open looks for (kNoPid: none)
    int interfaceNumber;    // claimed after an open; kNoInterface: library-driven
    HandOverKind handOver;
    ModelFlags flags;
    ChoiceGroup choiceGroup;
    Arrival arrival;
    const char *tile;       // picture of its device-list tile; null: no tile picture ("": an empty one)
    int keyTable;           // id of its key tables; kNoKeyTable: none
    int ledMaps;            // the type under whose number its LED maps are filed (itself, or the model whose LEDs it shares)
    KeyPage keyPage;        // its own key-assignment page
    KeyPage chosenKeyPage;  // the key page a device choice shows for it
    MenuPages menuPages;    // the top menu's sub-page buttons for it
    PictureModel picture;
    HeadsetCheck headsetCheck;
    Firmware firmware;
    SyncFacts sync;

    constexpr bool has(ModelFlag f) const { return flags.has(f); }
    constexpr bool emitsNoVersion() const { return flags.has(ModelFlag::NoVersion); }
};

namespace models {
using H = HandOverKind;
using C = ChoiceGroup;
using T = ArrivalTest;
using A = ArrivalAction;
using R = Removal;
using K = KeyPage;
using M = MenuPages;
using P = PictureModel;
using S = HeadsetCheck;
using F = FirmwareCheck;
using V = sync_target::Served;
inline constexpr Firmware kNoFirmwareCheck{F::None, 0};
inline constexpr ModelFlags kNone{};
inline constexpr ModelFlags kNoVersion{ModelFlag::NoVersion};
inline constexpr ModelFlags kClaimAnnounced{ModelFlag::ClaimAnnounced};
inline constexpr ModelFlags kEveryDevice{ModelFlag::EveryDevice};
inline constexpr ModelFlags kSyncRebuild{ModelFlag::SyncRebuild};
inline constexpr ModelFlags kStopsOnRelease{ModelFlag::StopsOnRelease};
inline constexpr SyncFacts kNoSync{kNoCode, {}, kNoSyncRow, {}};
// Taken over with its code; `target` cleared, the sync page's rows rebuilt if
// the flags say so. It shows its own target's colours.
constexpr SyncFacts takes(int code, sync_target::Target target = {}, int syncId = kNoSyncRow)
{
    return {code, target, syncId, target};
}
// Never taken over, but shows the colours of another model's sync target.
constexpr SyncFacts shows_colours_of(sync_target::Target target) { return {kNoCode, {}, kNoSyncRow, target}; }
// The stands, the bungee and the large pad: version 102 is their current one.
inline constexpr Firmware kStandFirmware{F::Version, 102};
constexpr Arrival opens(int code, T test, const char *pattern, const char *name)
{
    return {code, test, pattern, A::OpenType, name, R::OneDevice};
}
// Announced by no path of its own: its code only releases it.
constexpr Arrival released(int code) { return {code, T::Contains, nullptr, A::None, nullptr, R::OneDevice}; }
} // namespace models

// clang-format off
inline constexpr std::array<ModelRow, kTypeCount> kModelRows{{
    // type scanPids openPid interface handOver flags choiceGroup
    //      arrival
    //      tile keyTable ledMaps keyPage chosenKeyPage menuPages picture headsetCheck firmware
    //      sync
    {0, {kNoPid, kNoPid}, kNoPid, 0, models::H::Handle, models::kNone, models::C::None,
        {0x50, models::T::StartsWith, "VID_264A&PID_3017&MI_02&Col04", models::A::FullScanUnlessShown, "Z7 keyboard",
         models::R::None},
        "", 0, 0, models::K::None, models::K::Tarsis, models::M::Keyboard, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {1, {0x3017, kNoPid}, 0x3017, 1, models::H::Handle, models::kClaimAnnounced | models::kEveryDevice | models::kStopsOnRelease, models::C::Edge,
        models::opens(0x55, models::T::StartsWith, "VID_264A&PID_3017&MI_01", "Tarsis keyboard"),
        "KVR_trs_keyboard", 1, 1, models::K::Tarsis, models::K::Tarsis, models::M::Keyboard, models::P::TarsisKeyboard, models::S::None, models::kNoFirmwareCheck,
        models::takes(3)},
    {2, {0x07D1, kNoPid}, 0x07D1, 0, models::H::Handle, models::kNoVersion | models::kSyncRebuild | models::kStopsOnRelease, models::C::Desk,
        models::opens(0x5F, models::T::Contains, "VID_264A&PID_07D1", "KVR desk"),
        "KVR_trs_desk", 2, 2, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::takes(7, models::V::KVRDesk, 12)},
    {3, {0x8002, kNoPid}, 0x8002, 1, models::H::Handle, models::kEveryDevice | models::kSyncRebuild | models::kStopsOnRelease, models::C::Stands,
        models::opens(0x60, models::T::Contains, "VID_264A&PID_8002&MI_00", "KVR headset stand"),
        "KVR_trs_headset", 3, 3, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kStandFirmware,
        models::takes(6, models::V::KVRHeadsetStand, 11)},
    {4, {0x9005, kNoPid}, 0x9005, 1, models::H::Handle, models::kNoVersion | models::kEveryDevice | models::kSyncRebuild | models::kStopsOnRelease, models::C::Pads,
        models::opens(0x61, models::T::Contains, "VID_264A&PID_9005&MI_00", "KVR mouse pad"),
        "KVR_trs_mousepad", 4, 4, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::takes(5, models::V::KVRMousePad, 10)},
    {5, {0x3023, 0x3027}, 0x3023, 1, models::H::Handle, models::kNoVersion | models::kEveryDevice | models::kSyncRebuild | models::kStopsOnRelease, models::C::Gt,
        models::opens(0x62, models::T::Contains, "VID_264A&PID_3023&MI_01", "Tarsis GT keyboard"),
        "KVR_trs_GT", 5, 5, models::K::TarsisGt, models::K::TarsisGt, models::M::Keyboard, models::P::TarsisGtKeyboard, models::S::None, models::kNoFirmwareCheck,
        models::takes(15)},
    {6, {0x1018, 0x1020}, 0x1020, kNoInterface, models::H::Library, models::kNoVersion | models::kSyncRebuild | models::kStopsOnRelease, models::C::Mice,
        models::released(0x63),
        "KVR_trs_mouse", 6, 6, models::K::TarsisMouse, models::K::TarsisMouse, models::M::WiredMouse, models::P::SeriesMouse, models::S::None, {models::F::SeriesMouse, 0},
        models::takes(4, models::V::KVRTrsMouse, 13)},
    {7, {0x9007, kNoPid}, 0x9007, 0, models::H::Library, models::kNoVersion | models::kSyncRebuild, models::C::Mice,
        models::opens(0x64, models::T::Contains, "VID_264A&PID_9007&MI_01&Col01", "two-LED mouse pad"),
        "KVR_trs_zazivevure", kNoKeyTable, 7, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::takes(14, models::V::KVRExMousePad, 14)},
    {8, {0x5007, kNoPid}, 0x5007, 3, models::H::Handle, models::kNoVersion, models::C::Mice,
        models::opens(0x65, models::T::Contains, "VID_264A&PID_5007&MI_03", "WirraPro headset"),
        "KVR_trs_zazivevure", kNoKeyTable, 8, models::K::None, models::K::None, models::M::Headset, models::P::None,
        models::S::WirraProDriver, models::kNoFirmwareCheck,
        models::kNoSync},
    {9, {0x9009, kNoPid}, 0x9009, 0, models::H::Library, models::kNoVersion, models::C::Mice,
        models::released(0x66),
        "R540_XXL_mousePad", kNoKeyTable, 9, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {10, {0x1024, kNoPid}, 0x1024, kNoInterface, models::H::None, models::kNone, models::C::None,
        models::opens(0x67, models::T::Contains, "VID_264A&PID_1024&MI_01&Col02", "character-edition mouse"),
        nullptr, kNoKeyTable, 10, models::K::None, models::K::None, models::M::None, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {11, {0x3029, kNoPid}, 0x3029, 1, models::H::None, models::kNone, models::C::None,
        models::opens(0x68, models::T::Contains, "VID_264A&PID_3029&MI_01", "character-edition keyboard"),
        nullptr, kNoKeyTable, 11, models::K::None, models::K::None, models::M::None, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {12, {0x3033, kNoPid}, 0x3033, 1, models::H::Handle, models::kNoVersion | models::kEveryDevice, models::C::Edge,
        models::opens(0x69, models::T::StartsWith, "VID_264A&PID_3033&MI_01", "Calder keyboard"),
        "CalderKB", 12, 12, models::K::Calder, models::K::Calder, models::M::Keyboard, models::P::CalderKeyboard, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {13, {0x1028, 0x1029}, 0x1028, kNoInterface, models::H::Library, models::kNoVersion | models::kSyncRebuild, models::C::Mice,
        models::opens(0x6A, models::T::Contains, "VID_264A&PID_1028&MI_01&Col01", "Calder wired mouse"),
        "CalderMouse", 13, 13, models::K::WiredMouse, models::K::WiredMouse, models::M::WiredMouse, models::P::MoravelMouse, models::S::None, {models::F::WiredMouse, 0},
        models::takes(17, models::V::CalderMouse, 17)},
    {14, {0x1026, 0x1027}, 0x1026, kNoInterface, models::H::Library, models::kNoVersion, models::C::Mice,
        {0x6B, models::T::Contains, "VID_264A&PID_1026&MI_01&Col03", models::A::WirelessReceiver,
         "wireless mouse receiver", models::R::Flags},
        "CalderMouseW", kNoKeyTable, 14, models::K::WirelessMouse, models::K::WirelessMouse, models::M::WirelessMouse, models::P::None,
        models::S::None, {models::F::WirelessMouse, 0},
        models::shows_colours_of(models::V::CalderMouse)},
    {15, {kNoPid, kNoPid}, 0x1027, 0, models::H::None, models::kNone, models::C::None,
        {0x6C, models::T::Contains, "VID_264A&PID_1027&MI_01&Col03", models::A::WirelessCable,
         "wireless mouse on cable", models::R::Flags},
        nullptr, kNoKeyTable, 15, models::K::None, models::K::None, models::M::None, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::kNoSync},
    {16, {0x8022, kNoPid}, 0x8022, 1, models::H::Handle, models::kSyncRebuild, models::C::Stands,
        models::opens(0x6D, models::T::Contains, "VID_264A&PID_8022&MI_00", "Calder headset stand"),
        "CalderHeadsetStand", 16, 16, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kStandFirmware,
        models::takes(20, models::V::CalderHeadsetStand, 20)},
    {17, {0x8020, kNoPid}, 0x8020, 1, models::H::Handle, models::kSyncRebuild, models::C::Pads,
        models::opens(0x6E, models::T::Contains, "VID_264A&PID_8020&MI_00", "Calder bungee"),
        "CalderBungee", 17, 17, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kStandFirmware,
        models::takes(19, models::V::CalderBungee, 19)},
    {18, {0x9011, kNoPid}, 0x9011, 1, models::H::Handle, models::kSyncRebuild, models::C::Pads,
        models::opens(0x6F, models::T::Contains, "VID_264A&PID_9011&MI_00", "Calder mouse pad"),
        "CalderMousePad", 18, 18, models::K::None, models::K::None, models::M::LightingOnly, models::P::None, models::S::None, models::kStandFirmware,
        models::takes(18, models::V::CalderMousePad, 18)},
    {19, {0x8025, kNoPid}, 0x8025, 0, models::H::Handle, models::kNoVersion | models::kSyncRebuild, models::C::DeskHeadset,
        models::released(0x70),
        "CalderDesk", 19, 19, models::K::None, models::K::None, models::M::MotorisedDesk, models::P::None, models::S::None, models::kNoFirmwareCheck,
        models::takes(21, models::V::CalderDesk, 21)},
    {20, {0x5008, kNoPid}, 0x5008, kNoInterface, models::H::Handle, models::kNoVersion, models::C::DeskHeadset,
        // Announced by the headset's own library; its code opens it.
        {0x71, models::T::Contains, nullptr, models::A::OpenType, nullptr, models::R::OneDevice},
        "CalderV8", kNoKeyTable, 20, models::K::None, models::K::None, models::M::Headset, models::P::None, models::S::CalderSoundApp, models::kNoFirmwareCheck,
        models::kNoSync},
}};
// clang-format on

namespace models {
template <std::size_t N>
constexpr bool in_type_order(const std::array<ModelRow, N> &rows)
{
    if (N != std::size_t(kTypeCount))
        return false;
    for (int t = 0; t < kTypeCount; ++t) {
        if (rows[std::size_t(t)].type != t)
            return false;
    }
    return true;
}
// Each key page is one model's own; a type handed over as another has no
// hand-over and no choice group of its own.
constexpr bool rows_agree()
{
    for (const ModelRow &row : kModelRows) {
        const bool foldedAway = kDevices[std::size_t(row.type)].folds_to != row.type;
        if (foldedAway && (row.handOver != HandOverKind::None || row.choiceGroup != ChoiceGroup::None ||
                           row.menuPages != MenuPages::None))
            return false;
        if (row.keyPage != KeyPage::None && row.chosenKeyPage != row.keyPage)
            return false;
        // A type of a top-menu group shows its sub-page buttons.
        if (kDevices[std::size_t(row.type)].group != MenuGroup::None && row.menuPages == MenuPages::None)
            return false;
        if (row.firmware.check == FirmwareCheck::Version && row.firmware.current <= 0)
            return false;
        // LED maps are filed under a model that files its own there.
        if (!is_device_type(row.ledMaps) || kModelRows[std::size_t(row.ledMaps)].ledMaps != row.ledMaps)
            return false;
        int owners = 0;
        for (const ModelRow &other : kModelRows)
            owners += row.keyPage != KeyPage::None && other.keyPage == row.keyPage;
        if (row.keyPage != KeyPage::None && owners != 1)
            return false;
        // The full scan takes each product id as one type.
        for (uint16_t pid : row.scanPids)
            for (const ModelRow &other : kModelRows)
                for (uint16_t otherPid : other.scanPids)
                    if (pid != kNoPid && pid == otherPid && other.type != row.type)
                        return false;
    }
    return true;
}
} // namespace models
static_assert(models::in_type_order(kModelRows), "one model row per device type, in type order");
namespace models {
// A model taken over has its code, one model's; a sync row is found by a
// product id, is one model's and is given to this program with the model's
// code, clearing its target; the colours a model shows are those of a target
// the sync masters serve and a model taken over clears.
constexpr bool sync_facts_agree()
{
    for (const ModelRow &row : kModelRows) {
        const bool taken = row.sync.takeOverCode != kNoCode;
        if (!taken && (row.sync.target || row.has(ModelFlag::SyncRebuild) || row.has(ModelFlag::StopsOnRelease)))
            return false;
        if (row.sync.syncId != kNoSyncRow && (row.scanPids[0] == kNoPid || !taken || !row.sync.target))
            return false;
        if (row.sync.target && row.sync.follows != row.sync.target)
            return false;
        bool followedTaken = !row.sync.follows;
        for (const ModelRow &other : kModelRows) {
            if (row.sync.syncId != kNoSyncRow && other.type != row.type && other.sync.syncId == row.sync.syncId)
                return false;
            if (taken && other.type != row.type && other.sync.takeOverCode == row.sync.takeOverCode)
                return false;
            followedTaken = followedTaken || (other.sync.target && other.sync.target == row.sync.follows);
        }
        if (!followedTaken)
            return false;
    }
    // Each target the sync masters serve has a model showing its colours.
    for (int place = 0; place < sync_target::kCount; ++place) {
        bool shown = false;
        for (const ModelRow &row : kModelRows)
            shown = shown || row.sync.follows.place() == place;
        if (!shown)
            return false;
    }
    return true;
}
} // namespace models
static_assert(models::sync_facts_agree(), "a take-over names its code, one model's; a sync row is one model's, found by its first scan product id, with a take-over code and a target; a model shows its own target's colours or a served one a model taken over clears; each served target is shown");
static_assert(models::rows_agree(), "a key page is one model's own, a product id one type's; LED maps are those of a type that files its own; a type of a top-menu group names its sub-page buttons; a type handed over as another has no page facts; a version check names its version");

// How many model rows satisfy `pred`.
template <class Pred>
constexpr std::size_t count_models(Pred pred)
{
    std::size_t n = 0;
    for (const ModelRow &row : kModelRows)
        n += pred(row) ? 1 : 0;
    return n;
}
// The rows that satisfy `pred`, each made into an Item by `make`, in type
// order; N is count_models(pred).
template <class Item, std::size_t N, class Pred, class Make>
constexpr std::array<Item, N> collect_models(Pred pred, Make make)
{
    std::array<Item, N> items{};
    std::size_t n = 0;
    for (const ModelRow &row : kModelRows)
        if (pred(row) && n < N)
            items[n++] = make(row);
    return items;
}

// The items made from model rows share no key with the items written beside
// them (a model's code or sync row is no other device's).
template <class Models, class Others, class Key>
constexpr bool keys_apart(const Models &models, const Others &others, Key key)
{
    for (const auto &m : models)
        for (const auto &o : others)
            if (key(m) == key(o))
                return false;
    return true;
}

// The items made from model rows, then the items written beside them, as one
// table.
template <class Item, std::size_t N, std::size_t M>
constexpr std::array<Item, N + M> joined(const std::array<Item, N> &models, const Item (&others)[M])
{
    std::array<Item, N + M> items{};
    for (std::size_t i = 0; i < N; ++i)
        items[i] = models[i];
    for (std::size_t i = 0; i < M; ++i)
        items[N + i] = others[i];
    return items;
}

// A model this program takes over from the other one; a model with a row of
// the sync page.
constexpr bool is_taken_over(const ModelRow &row) { return row.sync.takeOverCode != kNoCode; }
constexpr bool has_sync_row(const ModelRow &row) { return row.sync.syncId != kNoSyncRow; }

// The row of a device type; null for anything outside 0..20.
constexpr const ModelRow *model_row(int type)
{
    return is_device_type(type) ? &kModelRows[std::size_t(type)] : nullptr;
}
constexpr int key_table_of(int type)
{
    const ModelRow *row = model_row(type);
    return row ? row->keyTable : kNoKeyTable;
}
// The type whose own key-assignment page `page` is; -1 for none.
constexpr int type_of_key_page(KeyPage page)
{
    for (const ModelRow &row : kModelRows)
        if (page != KeyPage::None && row.keyPage == page)
            return row.type;
    return -1;
}
// The type under whose number the LED maps of `type` are filed; the type
// itself outside 0..20 (whose lookups then find nothing).
constexpr int led_maps_of(int type)
{
    const ModelRow *row = model_row(type);
    return row ? row->ledMaps : type;
}
constexpr Firmware firmware_of(int type)
{
    const ModelRow *row = model_row(type);
    return row ? row->firmware : models::kNoFirmwareCheck;
}
// The model found by its receiver's interface (the wireless mouse), which
// comes on its cable as a type of its own.
constexpr bool is_receiver_model(int type)
{
    const ModelRow *row = model_row(type);
    return row && row->arrival.action == ArrivalAction::WirelessReceiver;
}
constexpr bool is_cable_model(int type)
{
    const ModelRow *row = model_row(type);
    return row && row->arrival.action == ArrivalAction::WirelessCable;
}
constexpr MenuPages menu_pages_of(int type)
{
    const ModelRow *row = model_row(type);
    return row ? row->menuPages : MenuPages::None;
}
constexpr KeyPage key_page_of(int type)
{
    const ModelRow *row = model_row(type);
    return row ? row->keyPage : KeyPage::None;
}

} // namespace kv_catalogue

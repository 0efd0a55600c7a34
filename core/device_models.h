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

// ---- writing a row: each value by its name

namespace model_build {
// The columns of a model row, each required once. A column left out or named
// twice calls the function of that name below, which is not constexpr, so the
// row fails to build there with the function's name in the compiler's message.
enum Column : unsigned {
    kScanPids = 1u << 0,
    kOpenPid = 1u << 1,
    kInterfaceNumber = 1u << 2,
    kHandOver = 1u << 3,
    kFlags = 1u << 4,
    kChoiceGroup = 1u << 5,
    kArrival = 1u << 6,
    kTile = 1u << 7,
    kKeyTable = 1u << 8,
    kLedMaps = 1u << 9,
    kKeyPage = 1u << 10,
    kChosenKeyPage = 1u << 11,
    kMenuPages = 1u << 12,
    kPicture = 1u << 13,
    kHeadsetCheck = 1u << 14,
    kFirmware = 1u << 15,
    kSync = 1u << 16,
};
void a_model_row_names_a_column_twice();
void a_model_row_lacks_its_scan_pids();
void a_model_row_lacks_its_open_pid();
void a_model_row_lacks_its_interface_number();
void a_model_row_lacks_its_hand_over();
void a_model_row_lacks_its_flags();
void a_model_row_lacks_its_choice_group();
void a_model_row_lacks_its_arrival();
void a_model_row_lacks_its_tile();
void a_model_row_lacks_its_key_table();
void a_model_row_lacks_its_led_maps();
void a_model_row_lacks_its_key_page();
void a_model_row_lacks_its_chosen_key_page();
void a_model_row_lacks_its_menu_pages();
void a_model_row_lacks_its_picture();
void a_model_row_lacks_its_headset_check();
void a_model_row_lacks_its_firmware();
void a_model_row_lacks_its_sync();
} // namespace model_build

// One model row as it is written: `model(5).scanPids(0x3023, 0x3027)...`, every
// column of ModelRow named once, in its order.
class ModelRowSpec {
    // (The helpers stand first: a constant expression may use only what is
    // defined before it.)
    constexpr ModelRowSpec named(model_build::Column column) const
    {
        if (named_ & column)
            model_build::a_model_row_names_a_column_twice();
        ModelRowSpec s = *this;
        s.named_ |= column;
        return s;
    }
    template <class T, class V>
    constexpr ModelRowSpec with(model_build::Column column, T ModelRow::*field, V value) const
    {
        ModelRowSpec s = named(column);
        s.row_.*field = value;
        return s;
    }

public:
    explicit constexpr ModelRowSpec(int type) : row_{} { row_.type = type; }

    constexpr ModelRowSpec scanPids(uint16_t first, uint16_t second) const
    {
        ModelRowSpec s = named(model_build::kScanPids);
        s.row_.scanPids[0] = first;
        s.row_.scanPids[1] = second;
        return s;
    }
    constexpr ModelRowSpec openPid(uint16_t pid) const { return with(model_build::kOpenPid, &ModelRow::openPid, pid); }
    constexpr ModelRowSpec interfaceNumber(int n) const
    {
        return with(model_build::kInterfaceNumber, &ModelRow::interfaceNumber, n);
    }
    constexpr ModelRowSpec handOver(HandOverKind h) const { return with(model_build::kHandOver, &ModelRow::handOver, h); }
    constexpr ModelRowSpec flags(ModelFlags f) const { return with(model_build::kFlags, &ModelRow::flags, f); }
    constexpr ModelRowSpec choiceGroup(ChoiceGroup g) const
    {
        return with(model_build::kChoiceGroup, &ModelRow::choiceGroup, g);
    }
    constexpr ModelRowSpec arrival(Arrival a) const { return with(model_build::kArrival, &ModelRow::arrival, a); }
    constexpr ModelRowSpec tile(const char *picture) const { return with(model_build::kTile, &ModelRow::tile, picture); }
    constexpr ModelRowSpec keyTable(int id) const { return with(model_build::kKeyTable, &ModelRow::keyTable, id); }
    constexpr ModelRowSpec ledMaps(int type) const { return with(model_build::kLedMaps, &ModelRow::ledMaps, type); }
    constexpr ModelRowSpec keyPage(KeyPage page) const { return with(model_build::kKeyPage, &ModelRow::keyPage, page); }
    constexpr ModelRowSpec chosenKeyPage(KeyPage page) const
    {
        return with(model_build::kChosenKeyPage, &ModelRow::chosenKeyPage, page);
    }
    constexpr ModelRowSpec menuPages(MenuPages pages) const
    {
        return with(model_build::kMenuPages, &ModelRow::menuPages, pages);
    }
    constexpr ModelRowSpec picture(PictureModel p) const { return with(model_build::kPicture, &ModelRow::picture, p); }
    constexpr ModelRowSpec headsetCheck(HeadsetCheck c) const
    {
        return with(model_build::kHeadsetCheck, &ModelRow::headsetCheck, c);
    }
    constexpr ModelRowSpec firmware(Firmware f) const { return with(model_build::kFirmware, &ModelRow::firmware, f); }
    constexpr ModelRowSpec sync(SyncFacts f) const { return with(model_build::kSync, &ModelRow::sync, f); }

    // The row; one that lacks a column fails to build here.
    constexpr operator ModelRow() const
    {
        using namespace model_build;
        if (!(named_ & kScanPids))
            a_model_row_lacks_its_scan_pids();
        if (!(named_ & kOpenPid))
            a_model_row_lacks_its_open_pid();
        if (!(named_ & kInterfaceNumber))
            a_model_row_lacks_its_interface_number();
        if (!(named_ & kHandOver))
            a_model_row_lacks_its_hand_over();
        if (!(named_ & kFlags))
            a_model_row_lacks_its_flags();
        if (!(named_ & kChoiceGroup))
            a_model_row_lacks_its_choice_group();
        if (!(named_ & kArrival))
            a_model_row_lacks_its_arrival();
        if (!(named_ & kTile))
            a_model_row_lacks_its_tile();
        if (!(named_ & kKeyTable))
            a_model_row_lacks_its_key_table();
        if (!(named_ & kLedMaps))
            a_model_row_lacks_its_led_maps();
        if (!(named_ & kKeyPage))
            a_model_row_lacks_its_key_page();
        if (!(named_ & kChosenKeyPage))
            a_model_row_lacks_its_chosen_key_page();
        if (!(named_ & kMenuPages))
            a_model_row_lacks_its_menu_pages();
        if (!(named_ & kPicture))
            a_model_row_lacks_its_picture();
        if (!(named_ & kHeadsetCheck))
            a_model_row_lacks_its_headset_check();
        if (!(named_ & kFirmware))
            a_model_row_lacks_its_firmware();
        if (!(named_ & kSync))
            a_model_row_lacks_its_sync();
        return row_;
    }

private:
    ModelRow row_;
    unsigned named_ = 0;
};

namespace models {
// The start of a model row: its device type.
constexpr ModelRowSpec model(int type) { return ModelRowSpec(type); }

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
// Announced by its own library: its code opens it.
constexpr Arrival opened_by_its_library(int code) { return {code, T::Contains, nullptr, A::OpenType, nullptr, R::OneDevice}; }
// Its path starts the full scan unless a device page is shown; it releases nothing.
constexpr Arrival scans(int code, T test, const char *pattern, const char *name)
{
    return {code, test, pattern, A::FullScanUnlessShown, name, R::None};
}
// The wireless mouse's receiver and the mouse on its cable: one of two devices of one type.
constexpr Arrival receiver(int code, const char *pattern, const char *name)
{
    return {code, T::Contains, pattern, A::WirelessReceiver, name, R::Flags};
}
constexpr Arrival on_cable(int code, const char *pattern, const char *name)
{
    return {code, T::Contains, pattern, A::WirelessCable, name, R::Flags};
}
} // namespace models

namespace models {
// One row per device type, in type order; each row names its values (a
// column left out fails the build).
// clang-format off
inline constexpr std::array<ModelRow, kTypeCount> kModelRows{{
    // model(type) scanPids openPid interfaceNumber handOver flags choiceGroup
    //     arrival
    //     tile keyTable ledMaps keyPage chosenKeyPage menuPages picture
    //     headsetCheck firmware sync
    model(0).scanPids(kNoPid, kNoPid).openPid(kNoPid).interfaceNumber(0).handOver(H::Handle).flags(kNone).choiceGroup(C::None)
        .arrival(scans(0x50, T::StartsWith, "VID_264A&PID_3017&MI_02&Col04", "Z7 keyboard"))
        .tile("").keyTable(0).ledMaps(0).keyPage(K::None).chosenKeyPage(K::Tarsis).menuPages(M::Keyboard).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(1).scanPids(0x3017, kNoPid).openPid(0x3017).interfaceNumber(1).handOver(H::Handle).flags(kClaimAnnounced | kEveryDevice | kStopsOnRelease).choiceGroup(C::Edge)
        .arrival(opens(0x55, T::StartsWith, "VID_264A&PID_3017&MI_01", "Tarsis keyboard"))
        .tile("KVR_trs_keyboard").keyTable(1).ledMaps(1).keyPage(K::Tarsis).chosenKeyPage(K::Tarsis).menuPages(M::Keyboard).picture(P::TarsisKeyboard)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(3)),
    model(2).scanPids(0x07D1, kNoPid).openPid(0x07D1).interfaceNumber(0).handOver(H::Handle).flags(kNoVersion | kSyncRebuild | kStopsOnRelease).choiceGroup(C::Desk)
        .arrival(opens(0x5F, T::Contains, "VID_264A&PID_07D1", "KVR desk"))
        .tile("KVR_trs_desk").keyTable(2).ledMaps(2).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(7, V::KVRDesk, 12)),
    model(3).scanPids(0x8002, kNoPid).openPid(0x8002).interfaceNumber(1).handOver(H::Handle).flags(kEveryDevice | kSyncRebuild | kStopsOnRelease).choiceGroup(C::Stands)
        .arrival(opens(0x60, T::Contains, "VID_264A&PID_8002&MI_00", "KVR headset stand"))
        .tile("KVR_trs_headset").keyTable(3).ledMaps(3).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kStandFirmware).sync(takes(6, V::KVRHeadsetStand, 11)),
    model(4).scanPids(0x9005, kNoPid).openPid(0x9005).interfaceNumber(1).handOver(H::Handle).flags(kNoVersion | kEveryDevice | kSyncRebuild | kStopsOnRelease).choiceGroup(C::Pads)
        .arrival(opens(0x61, T::Contains, "VID_264A&PID_9005&MI_00", "KVR mouse pad"))
        .tile("KVR_trs_mousepad").keyTable(4).ledMaps(4).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(5, V::KVRMousePad, 10)),
    model(5).scanPids(0x3023, 0x3027).openPid(0x3023).interfaceNumber(1).handOver(H::Handle).flags(kNoVersion | kEveryDevice | kSyncRebuild | kStopsOnRelease).choiceGroup(C::Gt)
        .arrival(opens(0x62, T::Contains, "VID_264A&PID_3023&MI_01", "Tarsis GT keyboard"))
        .tile("KVR_trs_GT").keyTable(5).ledMaps(5).keyPage(K::TarsisGt).chosenKeyPage(K::TarsisGt).menuPages(M::Keyboard).picture(P::TarsisGtKeyboard)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(15)),
    model(6).scanPids(0x1018, 0x1020).openPid(0x1020).interfaceNumber(kNoInterface).handOver(H::Library).flags(kNoVersion | kSyncRebuild | kStopsOnRelease).choiceGroup(C::Mice)
        .arrival(released(0x63))
        .tile("KVR_trs_mouse").keyTable(6).ledMaps(6).keyPage(K::TarsisMouse).chosenKeyPage(K::TarsisMouse).menuPages(M::WiredMouse).picture(P::SeriesMouse)
        .headsetCheck(S::None).firmware(Firmware{F::SeriesMouse, 0}).sync(takes(4, V::KVRTrsMouse, 13)),
    model(7).scanPids(0x9007, kNoPid).openPid(0x9007).interfaceNumber(0).handOver(H::Library).flags(kNoVersion | kSyncRebuild).choiceGroup(C::Mice)
        .arrival(opens(0x64, T::Contains, "VID_264A&PID_9007&MI_01&Col01", "two-LED mouse pad"))
        .tile("KVR_trs_zazivevure").keyTable(kNoKeyTable).ledMaps(7).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(14, V::KVRExMousePad, 14)),
    model(8).scanPids(0x5007, kNoPid).openPid(0x5007).interfaceNumber(3).handOver(H::Handle).flags(kNoVersion).choiceGroup(C::Mice)
        .arrival(opens(0x65, T::Contains, "VID_264A&PID_5007&MI_03", "WirraPro headset"))
        .tile("KVR_trs_zazivevure").keyTable(kNoKeyTable).ledMaps(8).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::Headset).picture(P::None)
        .headsetCheck(S::WirraProDriver).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(9).scanPids(0x9009, kNoPid).openPid(0x9009).interfaceNumber(0).handOver(H::Library).flags(kNoVersion).choiceGroup(C::Mice)
        .arrival(released(0x66))
        .tile("R540_XXL_mousePad").keyTable(kNoKeyTable).ledMaps(9).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(10).scanPids(0x1024, kNoPid).openPid(0x1024).interfaceNumber(kNoInterface).handOver(H::None).flags(kNone).choiceGroup(C::None)
        .arrival(opens(0x67, T::Contains, "VID_264A&PID_1024&MI_01&Col02", "character-edition mouse"))
        .tile(nullptr).keyTable(kNoKeyTable).ledMaps(10).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::None).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(11).scanPids(0x3029, kNoPid).openPid(0x3029).interfaceNumber(1).handOver(H::None).flags(kNone).choiceGroup(C::None)
        .arrival(opens(0x68, T::Contains, "VID_264A&PID_3029&MI_01", "character-edition keyboard"))
        .tile(nullptr).keyTable(kNoKeyTable).ledMaps(11).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::None).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(12).scanPids(0x3033, kNoPid).openPid(0x3033).interfaceNumber(1).handOver(H::Handle).flags(kNoVersion | kEveryDevice).choiceGroup(C::Edge)
        .arrival(opens(0x69, T::StartsWith, "VID_264A&PID_3033&MI_01", "Calder keyboard"))
        .tile("CalderKB").keyTable(12).ledMaps(12).keyPage(K::Calder).chosenKeyPage(K::Calder).menuPages(M::Keyboard).picture(P::CalderKeyboard)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(13).scanPids(0x1028, 0x1029).openPid(0x1028).interfaceNumber(kNoInterface).handOver(H::Library).flags(kNoVersion | kSyncRebuild).choiceGroup(C::Mice)
        .arrival(opens(0x6A, T::Contains, "VID_264A&PID_1028&MI_01&Col01", "Calder wired mouse"))
        .tile("CalderMouse").keyTable(13).ledMaps(13).keyPage(K::WiredMouse).chosenKeyPage(K::WiredMouse).menuPages(M::WiredMouse).picture(P::MoravelMouse)
        .headsetCheck(S::None).firmware(Firmware{F::WiredMouse, 0}).sync(takes(17, V::CalderMouse, 17)),
    model(14).scanPids(0x1026, 0x1027).openPid(0x1026).interfaceNumber(kNoInterface).handOver(H::Library).flags(kNoVersion).choiceGroup(C::Mice)
        .arrival(receiver(0x6B, "VID_264A&PID_1026&MI_01&Col03", "wireless mouse receiver"))
        .tile("CalderMouseW").keyTable(kNoKeyTable).ledMaps(14).keyPage(K::WirelessMouse).chosenKeyPage(K::WirelessMouse).menuPages(M::WirelessMouse).picture(P::None)
        .headsetCheck(S::None).firmware(Firmware{F::WirelessMouse, 0}).sync(shows_colours_of(V::CalderMouse)),
    model(15).scanPids(kNoPid, kNoPid).openPid(0x1027).interfaceNumber(0).handOver(H::None).flags(kNone).choiceGroup(C::None)
        .arrival(on_cable(0x6C, "VID_264A&PID_1027&MI_01&Col03", "wireless mouse on cable"))
        .tile(nullptr).keyTable(kNoKeyTable).ledMaps(15).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::None).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(kNoSync),
    model(16).scanPids(0x8022, kNoPid).openPid(0x8022).interfaceNumber(1).handOver(H::Handle).flags(kSyncRebuild).choiceGroup(C::Stands)
        .arrival(opens(0x6D, T::Contains, "VID_264A&PID_8022&MI_00", "Calder headset stand"))
        .tile("CalderHeadsetStand").keyTable(16).ledMaps(16).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kStandFirmware).sync(takes(20, V::CalderHeadsetStand, 20)),
    model(17).scanPids(0x8020, kNoPid).openPid(0x8020).interfaceNumber(1).handOver(H::Handle).flags(kSyncRebuild).choiceGroup(C::Pads)
        .arrival(opens(0x6E, T::Contains, "VID_264A&PID_8020&MI_00", "Calder bungee"))
        .tile("CalderBungee").keyTable(17).ledMaps(17).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kStandFirmware).sync(takes(19, V::CalderBungee, 19)),
    model(18).scanPids(0x9011, kNoPid).openPid(0x9011).interfaceNumber(1).handOver(H::Handle).flags(kSyncRebuild).choiceGroup(C::Pads)
        .arrival(opens(0x6F, T::Contains, "VID_264A&PID_9011&MI_00", "Calder mouse pad"))
        .tile("CalderMousePad").keyTable(18).ledMaps(18).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::LightingOnly).picture(P::None)
        .headsetCheck(S::None).firmware(kStandFirmware).sync(takes(18, V::CalderMousePad, 18)),
    model(19).scanPids(0x8025, kNoPid).openPid(0x8025).interfaceNumber(0).handOver(H::Handle).flags(kNoVersion | kSyncRebuild).choiceGroup(C::DeskHeadset)
        .arrival(released(0x70))
        .tile("CalderDesk").keyTable(19).ledMaps(19).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::MotorisedDesk).picture(P::None)
        .headsetCheck(S::None).firmware(kNoFirmwareCheck).sync(takes(21, V::CalderDesk, 21)),
    model(20).scanPids(0x5008, kNoPid).openPid(0x5008).interfaceNumber(kNoInterface).handOver(H::Handle).flags(kNoVersion).choiceGroup(C::DeskHeadset)
        .arrival(opened_by_its_library(0x71))
        .tile("CalderV8").keyTable(kNoKeyTable).ledMaps(20).keyPage(K::None).chosenKeyPage(K::None).menuPages(M::Headset).picture(P::None)
        .headsetCheck(S::CalderSoundApp).firmware(kNoFirmwareCheck).sync(kNoSync),
}};
// clang-format on
} // namespace models
using models::kModelRows;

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

#pragma once
// The device-type numbering of the whole program: one small integer per device
// model, its profile folder under the data root and its top-menu group.
#include <QString>
#include <QVector>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace kv_catalogue {

// Marks a device switch of the lighting page in the current-device record.
constexpr int kSwitchingType = 99;

enum class MenuGroup : int {
    None = -1,
    Keyboard = 0,
    Varnholt = 1,
    HeadsetStand = 2,
    MousePad = 3,
    Mouse = 4,
    Headset = 5,
    MouseBungee = 6,
};
constexpr int kMenuGroupCount = 7;

struct DeviceEntry {
    int type;
    const char *name;          // for logs and tests
    const char *folder;        // profile folder under the data root; "" when none
    MenuGroup group;
    int folds_to;              // the type it is handed over as (itself for most)
};

namespace detail {
// One row per device type, in type order; the rows make the type count.
inline constexpr DeviceEntry kDeviceRows[] = {
    {0, "Z7 keyboard", "", MenuGroup::None, 0},
    {1, "Tarsis keyboard", "KVR_Tarsis", MenuGroup::Keyboard, 1},
    {2, "KVR LED desk", "KVR_DISK", MenuGroup::Varnholt, 2},
    {3, "KVR headset stand", "headsetstand", MenuGroup::HeadsetStand, 3},
    {4, "KVR mouse pad", "KVR_mousepad", MenuGroup::MousePad, 4},
    {5, "Tarsis GT keyboard", "KVR_GT", MenuGroup::Keyboard, 5},
    {6, "Tarsis mouse", "KVR_TarsisMouse", MenuGroup::Mouse, 6},
    {7, "KVR extended mouse pad", "KVR_ZaZivevUre", MenuGroup::MousePad, 7},
    {8, "WirraPro headset", "KVR_WirraPro", MenuGroup::Headset, 8},
    {9, "R540 mouse pad", "KVR_R540MousePad", MenuGroup::MousePad, 9},
    {10, "Sorra mouse", "", MenuGroup::None, 6},
    {11, "Sorra keyboard", "", MenuGroup::None, 1},
    {12, "Calder keyboard", "Calder_KB", MenuGroup::Keyboard, 12},
    {13, "Calder wired mouse", "Calder_Mouse", MenuGroup::Mouse, 13},
    {14, "Calder wireless mouse", "Calder_Mouse_WIFI", MenuGroup::Mouse, 14},
    {15, "Calder wireless mouse on cable", "", MenuGroup::None, 14},
    {16, "Calder headset stand", "Calder_Headset_Stand", MenuGroup::HeadsetStand, 16},
    {17, "Calder bungee", "Calder_Bungee", MenuGroup::MouseBungee, 17},
    {18, "KVR Moravel mouse pad", "KVR_MoravelMousePad", MenuGroup::MousePad, 18},
    {19, "Calder motorised desk", "Calder_Desk", MenuGroup::Varnholt, 19},
    {20, "Calder headset", "Calder_HeadSet", MenuGroup::Headset, 20},
};

template <std::size_t N, std::size_t... I>
constexpr std::array<DeviceEntry, N> device_array(const DeviceEntry (&rows)[N], std::index_sequence<I...>)
{
    return {{rows[I]...}};
}
} // namespace detail

constexpr int kFirstType = 0;
constexpr int kTypeCount = int(std::size(detail::kDeviceRows));
constexpr int kLastType = kTypeCount - 1;

// The rows above, indexed by type.
inline constexpr std::array<DeviceEntry, kTypeCount> kDevices =
    detail::device_array(detail::kDeviceRows, std::make_index_sequence<std::size_t(kTypeCount)>{});

namespace detail {
constexpr bool devices_in_type_order()
{
    for (int t = 0; t < kTypeCount; ++t)
        if (kDevices[std::size_t(t)].type != t || !(kDevices[std::size_t(t)].folds_to >= 0 && kDevices[std::size_t(t)].folds_to < kTypeCount))
            return false;
    return true;
}
static_assert(devices_in_type_order(), "one catalogue row per device type, in type order, each handed over as a type");
} // namespace detail

// Button texts of the top-menu groups, in button order.
inline constexpr std::array<const char *, kMenuGroupCount> kMenuGroupNames{{
    "KEYBOARD", "Varnholt", "Headset Stand", "MousePad", "Mouse", "Headset", "MOUSE BUNGEE",
}};

constexpr bool is_device_type(int type) { return type >= kFirstType && type <= kLastType; }

// Profile folder of a type; "" for 0, 10, 11, 15 and every value outside 0..20.
QString device_folder(int type);
// The main window's lookup: the same rows, "NULL" where there is no folder.
QString device_folder_or_null(int type);
// Top-menu group of a type (None for types without one and non-types).
MenuGroup menu_group(int type);
// Button text of a group ("" for None).
QString menu_group_name(MenuGroup group);
// Device types of a group in type order.
QVector<int> menu_group_members(MenuGroup group);
// The type a device is handed over as: 10 -> 6, 11 -> 1, 15 -> 14; others unchanged.
int fold_device_type(int type);

} // namespace kv_catalogue

#pragma once
// Facts about each device type, one constexpr row per type 0..20: what the
// lighting page, the command objects and the profile store need to know of a
// device beyond its catalogue entry. Its model row beside it
// (core/device_models.h) holds how the device is found, opened, handed over
// and shown. The per-type sets and tables of the program are derived from the
// two tables.
#include "core/device_catalogue.h"

#include <array>
#include <cstdint>

namespace kv_catalogue {

// How the lighting page reads a type's stored lighting back.
enum class RestoreKind : int {
    None,            // nothing restored
    Inside,          // one record, section Setting
    TarsisKeyboard,  // key area and edge, Tarsis reader
    CalderKeyboard,  // key area and edge, Calder reader
    Mouse,           // one record per mouse region
};

// Where a type's command object runs.
enum class CmdThread : int {
    None,  // no command object (types handed over as another type)
    Own,   // a worker thread of its own
    Gui,   // the GUI thread, as a child of the page
};

// Character-edition skin the page can put on a type.
enum class Skin : int { None, SorraKeyboard, SorraMouse };

struct LedRange {
    int first;
    int last;
    constexpr bool empty() const { return last < first; }
    constexpr bool contains(int led) const { return led >= first && led <= last; }
};
inline constexpr LedRange kNoLeds{0, -1};

// LEDs of the page picture that the colours the command object reports paint.
struct PictureRanges {
    LedRange inside[2];
    LedRange edge;
    constexpr bool empty() const { return inside[0].empty() && inside[1].empty() && edge.empty(); }
};
inline constexpr PictureRanges kNoPicture{{kNoLeds, kNoLeds}, kNoLeds};

struct DeviceTraits {
    int type;
    MenuGroup group;          // as the catalogue has it
    int mouseRegions;         // lighting regions of a mouse (0: not a mouse)
    int edgeLeds;             // LEDs of its edge (outside) zone, frame slots from 141 (0: none)
    bool syncMaster;          // hands its effects' colours to the synchronised devices
    int customisedLength;     // customised colours: one per LED, read and written
    RestoreKind restore;
    CmdThread thread;
    PictureRanges picture;
    // The oldest keyboard: keeps its page on a swap,
    // addresses its LEDs by layout and reports no picture colours.
    bool legacyKeyboard;
    bool reportsPicture;      // the command object's colours repaint the page picture
    bool insideStop;          // its key-area effects stop on their own
    bool ledFullOwn;          // paints with set_led_full (the rest: set_full_static_color)
    bool ledFlush;            // takes set_led_flush
    bool regionColours;       // customised colours and the LED flush go per region (the wireless mouse)
    bool restoresChoice;      // its restored effect choice goes back on a re-created page
    Skin skin;
    // Some of its key LEDs have companions (the side bar's) that the
    // key-driven and music effects light with them.
    bool companionLeds;

    constexpr bool hasEdge() const { return edgeLeds > 0; }
    constexpr bool lit() const { return thread != CmdThread::None; }
    constexpr bool mouse() const { return mouseRegions > 0; }
};

namespace detail {
constexpr PictureRanges picture(LedRange a, LedRange b = kNoLeds, LedRange edge = kNoLeds) { return {{a, b}, edge}; }

using G = MenuGroup;
using R = RestoreKind;
using T = CmdThread;
using S = Skin;
} // namespace detail

// clang-format off
inline constexpr std::array<DeviceTraits, kTypeCount> kDeviceTraits{{
    // type group regions edgeLeds sync custom restore thread picture
    //      legacy picture insideStop ledFullOwn ledFlush regionColours restoresChoice skin companions
    {0, detail::G::None, 0, 0, false, 115, detail::R::None, detail::T::Own, kNoPicture,
        true, false, true, true, true, false, false, detail::S::None, false},
    {1, detail::G::Keyboard, 0, 34, true, 180, detail::R::TarsisKeyboard, detail::T::Own,
        detail::picture({0, 110}, {125, 135}, {141, 174}),
        false, true, true, false, true, false, true, detail::S::SorraKeyboard, true},
    {2, detail::G::Varnholt, 0, 0, false, 278, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, true, false, false, false, true, detail::S::None, false},
    {3, detail::G::HeadsetStand, 0, 0, false, 25, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {4, detail::G::MousePad, 0, 0, false, 15, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {5, detail::G::Keyboard, 0, 0, true, 120, detail::R::Inside, detail::T::Own, detail::picture({0, 109}),
        false, true, true, false, true, false, false, detail::S::None, false},
    {6, detail::G::Mouse, 4, 0, false, 18, detail::R::Mouse, detail::T::Own, detail::picture({0, 17}),
        false, true, false, true, false, false, false, detail::S::SorraMouse, false},
    {7, detail::G::MousePad, 0, 0, false, 3, detail::R::Inside, detail::T::Own, detail::picture({0, 2}),
        false, true, false, false, false, false, true, detail::S::None, false},
    {8, detail::G::Headset, 0, 0, false, 2, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {9, detail::G::MousePad, 0, 0, false, 3, detail::R::Inside, detail::T::Own, detail::picture({0, 2}),
        false, true, false, false, false, false, true, detail::S::None, false},
    {10, detail::G::None, 0, 0, false, 0, detail::R::None, detail::T::None, kNoPicture,
        false, false, false, false, false, false, false, detail::S::None, false},
    {11, detail::G::None, 0, 0, false, 0, detail::R::None, detail::T::None, kNoPicture,
        false, false, false, false, false, false, false, detail::S::None, false},
    {12, detail::G::Keyboard, 0, 50, true, 191, detail::R::CalderKeyboard, detail::T::Own,
        detail::picture({0, 109}, kNoLeds, {141, 190}),
        false, true, true, false, false, false, true, detail::S::None, false},
    {13, detail::G::Mouse, 3, 0, false, 27, detail::R::Mouse, detail::T::Own, detail::picture({0, 26}),
        false, true, false, true, false, false, true, detail::S::None, false},
    {14, detail::G::Mouse, 2, 0, false, 2, detail::R::Mouse, detail::T::Own, kNoPicture,
        false, true, false, true, true, true, true, detail::S::None, false},
    {15, detail::G::None, 0, 0, false, 0, detail::R::None, detail::T::None, kNoPicture,
        false, false, false, false, false, false, false, detail::S::None, false},
    {16, detail::G::HeadsetStand, 0, 0, false, 20, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {17, detail::G::MouseBungee, 0, 0, false, 13, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {18, detail::G::MousePad, 0, 0, false, 20, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {19, detail::G::Varnholt, 0, 0, false, 30, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
    {20, detail::G::Headset, 0, 0, false, 15, detail::R::Inside, detail::T::Own, kNoPicture,
        false, true, false, false, false, false, true, detail::S::None, false},
}};
// clang-format on

namespace detail {
constexpr bool rowsInTypeOrder()
{
    for (int t = 0; t < kTypeCount; ++t) {
        if (kDeviceTraits[t].type != t || kDevices[t].type != t || kDeviceTraits[t].group != kDevices[t].group)
            return false;
    }
    return true;
}
static_assert(rowsInTypeOrder(), "one traits row per device type, in type order, groups as in the catalogue");
} // namespace detail

// The row of a device type; null for anything outside 0..20 (99 during a
// page swap, negative values).
constexpr const DeviceTraits *device_traits(int type)
{
    return is_device_type(type) ? &kDeviceTraits[type] : nullptr;
}

constexpr bool is_mouse_type(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t && t->mouse();
}
constexpr int mouse_regions(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t ? t->mouseRegions : 0;
}
constexpr int edge_leds(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t ? t->edgeLeds : 0;
}
constexpr bool has_companion_leds(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t && t->companionLeds;
}
// Lit per region as a whole, not per LED (the wireless mouse).
constexpr bool lit_by_region(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t && t->regionColours;
}
constexpr int customised_length(int type)
{
    const DeviceTraits *t = device_traits(type);
    return t ? t->customisedLength : 0;
}
// LEDs of the page picture that the customised colours paint: the key area
// by keyboard layout (0 US, 1 UK, 2 JP, 3 KR), a second key range, the edge.
struct CustomisedView {
    LedRange keys[4];
    LedRange more;
    LedRange edge;
};

namespace detail {
constexpr CustomisedView view(LedRange keys, LedRange more = kNoLeds, LedRange edge = kNoLeds)
{
    return {{keys, keys, keys, keys}, more, edge};
}
constexpr CustomisedView view_by_layout(LedRange us, LedRange uk, LedRange jp, LedRange kr, LedRange edge = kNoLeds)
{
    return {{us, uk, jp, kr}, kNoLeds, edge};
}
inline constexpr CustomisedView kNoView = view(kNoLeds);
} // namespace detail

// One row per type, in type order (held by the assert below).
struct CustomisedViewRow {
    int type;
    CustomisedView view;
};

// clang-format off
inline constexpr std::array<CustomisedViewRow, kTypeCount> kCustomisedViews{{
    {0, detail::kNoView},
    {1, detail::view({0, 110}, {125, 135}, {141, 174})},
    {2, detail::view({0, 277})},
    {3, detail::view({0, 24})},
    {4, detail::view({0, 14})},
    {5, detail::view_by_layout({0, 112}, {0, 114}, {0, 116}, {0, 113})},
    {6, detail::view({0, 17})},
    {7, detail::view({0, 2})},
    {8, detail::view({0, 1})},
    {9, detail::view({0, 2})},
    {10, detail::kNoView},
    {11, detail::kNoView},
    {12, detail::view_by_layout({0, 109}, {0, 113}, {0, 114}, {0, 111}, {141, 190})},
    {13, detail::view({0, 26})},
    {14, detail::view({0, 1})},
    {15, detail::kNoView},
    {16, detail::view({0, 19})},
    {17, detail::view({0, 12})},
    {18, detail::view({0, 19})},
    {19, detail::view({0, 29})},
    {20, detail::view({0, 14})},
}};
// clang-format on

namespace detail {
constexpr bool viewsInTypeOrder()
{
    for (int t = 0; t < kTypeCount; ++t) {
        if (kCustomisedViews[std::size_t(t)].type != t)
            return false;
    }
    return true;
}
static_assert(viewsInTypeOrder(), "one customised-view row per device type, in type order");
} // namespace detail

constexpr const CustomisedView &customised_view(int type)
{
    return is_device_type(type) ? kCustomisedViews[std::size_t(type)].view : detail::kNoView;
}

} // namespace kv_catalogue

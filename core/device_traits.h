#pragma once
// Facts about each device type, one constexpr row per type 0..20: what the
// lighting page, the command objects and the profile store need to know of a
// device beyond its catalogue entry. Its model row beside it
// (core/device_models.h) holds how the device is found, opened, handed over
// and shown. The per-type sets and tables of the program are derived from the
// two tables.
#include "core/device_catalogue.h"
#include "core/flag_set.h"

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

// What a traits row says of a type by naming it; a row names its flags
// (`trait::kSyncMaster | trait::kLedFlush`), so no flag is told by its place.
enum class Trait : int {
    SyncMaster,      // hands its effects' colours to the synchronised devices
    // The oldest keyboard: keeps its page on a swap, addresses its LEDs by
    // layout and reports no picture colours.
    LegacyKeyboard,
    ReportsPicture,  // the command object's colours repaint the page picture
    InsideStop,      // its key-area effects stop on their own
    LedFullOwn,      // paints with set_led_full (the rest: set_full_static_color)
    LedFlush,        // takes set_led_flush
    RegionColours,   // customised colours and the LED flush go per region (the wireless mouse)
    RestoresChoice,  // its restored effect choice goes back on a re-created page
    // Some of its key LEDs have companions (the side bar's) that the
    // key-driven and music effects light with them.
    CompanionLeds,
    // Choosing an effect on its page shows the device picture again.
    ChoicePicture,
    // Choosing a key-area effect on its page also shows that effect's panel.
    ChoicePanel,
    // Its page reports no colour stops, used flags or pattern.
    PageWithoutStops,
    // Its LEDs are one long strip: the snake marquee starts as a row of
    // snakes along it, the raindrop with its first drops placed.
    LongStrip,
    // Its marquee path is a ring whose snake starts as one lit step.
    MarqueeDot,
    // Run backwards, its marquee's snake starts at the end of its path.
    MarqueeFromEnd,
    // Its raindrops renew at a slow pace of their own.
    SlowRain,
    // Its regions' effects run on timers of their own, stopped region by region.
    RegionTimers,
    // A press on the main window closes its page's effect popup.
    PopupClosedByWindow,
    // Its exported profile carries the light setting of each mouse region
    // ([Region0] to [Region3]) in place of the one [apply] section.
    ExportsRegions,
    Count
};
using TraitFlags = kv::FlagSet<Trait, static_cast<int>(Trait::Count)>;

namespace trait {
inline constexpr TraitFlags kNone{};
inline constexpr TraitFlags kSyncMaster{Trait::SyncMaster};
inline constexpr TraitFlags kLegacyKeyboard{Trait::LegacyKeyboard};
inline constexpr TraitFlags kReportsPicture{Trait::ReportsPicture};
inline constexpr TraitFlags kInsideStop{Trait::InsideStop};
inline constexpr TraitFlags kLedFullOwn{Trait::LedFullOwn};
inline constexpr TraitFlags kLedFlush{Trait::LedFlush};
inline constexpr TraitFlags kRegionColours{Trait::RegionColours};
inline constexpr TraitFlags kRestoresChoice{Trait::RestoresChoice};
inline constexpr TraitFlags kCompanionLeds{Trait::CompanionLeds};
inline constexpr TraitFlags kChoicePicture{Trait::ChoicePicture};
inline constexpr TraitFlags kChoicePanel{Trait::ChoicePanel};
inline constexpr TraitFlags kPageWithoutStops{Trait::PageWithoutStops};
inline constexpr TraitFlags kLongStrip{Trait::LongStrip};
inline constexpr TraitFlags kMarqueeDot{Trait::MarqueeDot};
inline constexpr TraitFlags kMarqueeFromEnd{Trait::MarqueeFromEnd};
inline constexpr TraitFlags kSlowRain{Trait::SlowRain};
inline constexpr TraitFlags kRegionTimers{Trait::RegionTimers};
inline constexpr TraitFlags kPopupClosedByWindow{Trait::PopupClosedByWindow};
inline constexpr TraitFlags kExportsRegions{Trait::ExportsRegions};
} // namespace trait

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

// A type's lighting: its mouse regions (0: not a mouse), the LEDs of its edge
// (outside) zone, frame slots from 141 (0: none), and its customised colours,
// one per LED, read and written.
struct MouseRegions { int count; };
struct EdgeLeds { int count; };
struct Customised { int length; };

struct DeviceTraits {
    int type;
    MenuGroup group;          // as the catalogue has it
    int mouseRegions;         // lighting regions of a mouse (0: not a mouse)
    int edgeLeds;             // LEDs of its edge (outside) zone, frame slots from 141 (0: none)
    int customisedLength;     // customised colours: one per LED, read and written
    CustomisedView view;      // where the page picture shows the customised colours
    RestoreKind restore;
    CmdThread thread;
    PictureRanges picture;
    Skin skin;
    TraitFlags flags;

    // A row names each of its numbers' kinds and its flags.
    constexpr DeviceTraits(int type_, MenuGroup group_, MouseRegions regions, EdgeLeds edge, Customised custom,
                           CustomisedView view_, RestoreKind restore_, CmdThread thread_, PictureRanges picture_, Skin skin_,
                           TraitFlags flags_)
        : type(type_), group(group_), mouseRegions(regions.count), edgeLeds(edge.count),
          customisedLength(custom.length), view(view_), restore(restore_), thread(thread_), picture(picture_), skin(skin_),
          flags(flags_), syncMaster(flags_.has(Trait::SyncMaster)), legacyKeyboard(flags_.has(Trait::LegacyKeyboard)),
          reportsPicture(flags_.has(Trait::ReportsPicture)), insideStop(flags_.has(Trait::InsideStop)),
          ledFullOwn(flags_.has(Trait::LedFullOwn)), ledFlush(flags_.has(Trait::LedFlush)),
          regionColours(flags_.has(Trait::RegionColours)), restoresChoice(flags_.has(Trait::RestoresChoice)),
          companionLeds(flags_.has(Trait::CompanionLeds))
    {
    }

    // No type's row: nothing lit, no flags.
    constexpr DeviceTraits()
        : DeviceTraits(-1, MenuGroup::None, MouseRegions{0}, EdgeLeds{0}, Customised{0}, detail::kNoView, RestoreKind::None,
                       CmdThread::None, kNoPicture, Skin::None, TraitFlags{})
    {
    }

    // The flags, each by its name (set from `flags` only).
    bool syncMaster;
    bool legacyKeyboard;
    bool reportsPicture;
    bool insideStop;
    bool ledFullOwn;
    bool ledFlush;
    bool regionColours;
    bool restoresChoice;
    bool companionLeds;

    constexpr bool has(Trait t) const { return flags.has(t); }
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
constexpr MouseRegions kNotAMouse{0};
constexpr EdgeLeds kNoEdge{0};
} // namespace detail

// clang-format off
namespace detail {
using namespace trait;
// Most lit types' flags.
inline constexpr TraitFlags kPaged = kReportsPicture | kRestoresChoice;
// Types handed over as another: no command object, no page.
constexpr DeviceTraits handed_over(int type)
{
    return {type, G::None, kNotAMouse, kNoEdge, Customised{0}, kNoView, R::None, T::None, kNoPicture, S::None, kNone};
}
} // namespace detail

inline constexpr std::array<DeviceTraits, kTypeCount> kDeviceTraits{{
    {0, detail::G::None, detail::kNotAMouse, detail::kNoEdge, Customised{115},
        detail::kNoView, detail::R::None, detail::T::Own,
        kNoPicture, detail::S::None,
        trait::kLegacyKeyboard | trait::kInsideStop | trait::kLedFullOwn | trait::kLedFlush},
    {1, detail::G::Keyboard, detail::kNotAMouse, EdgeLeds{34}, Customised{180},
        detail::view({0, 110}, {125, 135}, {141, 174}), detail::R::TarsisKeyboard, detail::T::Own,
        detail::picture({0, 110}, {125, 135}, {141, 174}), detail::S::SorraKeyboard,
        trait::kSyncMaster | detail::kPaged | trait::kInsideStop | trait::kLedFlush | trait::kCompanionLeds |
            trait::kMarqueeFromEnd | trait::kPopupClosedByWindow},
    {2, detail::G::Varnholt, detail::kNotAMouse, detail::kNoEdge, Customised{278},
        detail::view({0, 277}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None,
        detail::kPaged | trait::kInsideStop | trait::kChoicePicture | trait::kLongStrip},
    {3, detail::G::HeadsetStand, detail::kNotAMouse, detail::kNoEdge, Customised{25},
        detail::view({0, 24}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {4, detail::G::MousePad, detail::kNotAMouse, detail::kNoEdge, Customised{15},
        detail::view({0, 14}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {5, detail::G::Keyboard, detail::kNotAMouse, detail::kNoEdge, Customised{120},
        detail::view_by_layout({0, 112}, {0, 114}, {0, 116}, {0, 113}), detail::R::Inside, detail::T::Own,
        detail::picture({0, 109}), detail::S::None,
        trait::kSyncMaster | trait::kReportsPicture | trait::kInsideStop | trait::kLedFlush | trait::kMarqueeFromEnd},
    {6, detail::G::Mouse, MouseRegions{4}, detail::kNoEdge, Customised{18},
        detail::view({0, 17}), detail::R::Mouse, detail::T::Own,
        detail::picture({0, 17}), detail::S::SorraMouse,
        trait::kReportsPicture | trait::kLedFullOwn | trait::kMarqueeDot | trait::kRegionTimers | trait::kExportsRegions},
    {7, detail::G::MousePad, detail::kNotAMouse, detail::kNoEdge, Customised{3},
        detail::view({0, 2}), detail::R::Inside, detail::T::Own,
        detail::picture({0, 2}), detail::S::None, detail::kPaged},
    {8, detail::G::Headset, detail::kNotAMouse, detail::kNoEdge, Customised{2},
        detail::view({0, 1}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged | trait::kPageWithoutStops},
    {9, detail::G::MousePad, detail::kNotAMouse, detail::kNoEdge, Customised{3},
        detail::view({0, 2}), detail::R::Inside, detail::T::Own,
        detail::picture({0, 2}), detail::S::None, detail::kPaged | trait::kSlowRain},
    detail::handed_over(10),
    detail::handed_over(11),
    {12, detail::G::Keyboard, detail::kNotAMouse, EdgeLeds{50}, Customised{191},
        detail::view_by_layout({0, 109}, {0, 113}, {0, 114}, {0, 111}, {141, 190}), detail::R::CalderKeyboard, detail::T::Own,
        detail::picture({0, 109}, kNoLeds, {141, 190}), detail::S::None,
        trait::kSyncMaster | detail::kPaged | trait::kInsideStop | trait::kChoicePanel},
    {13, detail::G::Mouse, MouseRegions{3}, detail::kNoEdge, Customised{27},
        detail::view({0, 26}), detail::R::Mouse, detail::T::Own,
        detail::picture({0, 26}), detail::S::None, detail::kPaged | trait::kLedFullOwn | trait::kExportsRegions},
    {14, detail::G::Mouse, MouseRegions{2}, detail::kNoEdge, Customised{2},
        detail::view({0, 1}), detail::R::Mouse, detail::T::Own,
        kNoPicture, detail::S::None,
        detail::kPaged | trait::kLedFullOwn | trait::kLedFlush | trait::kRegionColours},
    detail::handed_over(15),
    {16, detail::G::HeadsetStand, detail::kNotAMouse, detail::kNoEdge, Customised{20},
        detail::view({0, 19}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {17, detail::G::MouseBungee, detail::kNotAMouse, detail::kNoEdge, Customised{13},
        detail::view({0, 12}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {18, detail::G::MousePad, detail::kNotAMouse, detail::kNoEdge, Customised{20},
        detail::view({0, 19}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {19, detail::G::Varnholt, detail::kNotAMouse, detail::kNoEdge, Customised{30},
        detail::view({0, 29}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
    {20, detail::G::Headset, detail::kNotAMouse, detail::kNoEdge, Customised{15},
        detail::view({0, 14}), detail::R::Inside, detail::T::Own,
        kNoPicture, detail::S::None, detail::kPaged},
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
constexpr bool onlyLitTypesHaveFlags()
{
    for (const DeviceTraits &t : kDeviceTraits) {
        if (!t.lit() && !t.flags.empty())
            return false;
    }
    return true;
}
static_assert(onlyLitTypesHaveFlags(), "a type without a command object has no page or lighting flags");
constexpr bool onlyMiceExportRegions()
{
    for (const DeviceTraits &t : kDeviceTraits) {
        if (t.has(Trait::ExportsRegions) && !t.mouse())
            return false;
    }
    return true;
}
static_assert(onlyMiceExportRegions(), "only a mouse exports its profile's light setting per region");
} // namespace detail

// The row of a device type; null for anything outside 0..20 (99 during a
// page swap, negative values).
constexpr const DeviceTraits *device_traits(int type)
{
    return is_device_type(type) ? &kDeviceTraits[type] : nullptr;
}

// Whether a type's row names the flag; false outside 0..20.
constexpr bool has_trait(int type, Trait flag)
{
    const DeviceTraits *t = device_traits(type);
    return t && t->has(flag);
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
constexpr const CustomisedView &customised_view(int type)
{
    return is_device_type(type) ? kDeviceTraits[std::size_t(type)].view : detail::kNoView;
}

} // namespace kv_catalogue

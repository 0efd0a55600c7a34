/*
 * Builds, at compile time, one constant row per lighting mode id that joins how its record is
 * restored, which panel shows it, which fields that panel sets and how the effect is run. The rows
 * live in kBindings, and the page's panel list kPanelModes is derived from them. The
 * static_asserts compare the rows with kEffectRows, so a row that disagrees with its effect stops
 * the build instead of failing at run time. The lookups at the end return pointers into these
 * tables, or null where an id has no entry. The last two functions translate between system mode
 * ids and the page numbers of the oldest keyboards.
 */
#include "lighting/pages/effect_bindings.h"

#include "lighting/effects/framework/effect_sets.h"
#include "lighting/pages/panels/light_arrow_view.h"
#include "lighting/pages/panels/light_cpu_view.h"
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_gyrate_view.h"
#include "lighting/pages/panels/light_marquee_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_radar_view.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "lighting/pages/panels/light_wave_view.h"

#include "core/greeting.h"

#include <array>
#include <cstddef>
#include <utility>
#include <variant>

namespace kv::pages {

namespace {

using F = kv_profile::LightField;
using Z = kv::effects::EffectZone;

// A restored record's values on the page's panel of its mode id.
template <int Id>
void show_on_page(light_effect_page *page, const EffectRecord &s)
{
    // The levels are passed by position as mode, mode2, speed, brightness. This order is fixed
    // here and does not depend on the order in which a row lists its restored fields.
    page->restore_panel(Id, PanelLevels{s.mode, s.mode2, s.speed, s.bir});
}
// Expands the index pack so that element i is the address of show_on_page<i>. The mode id is
// thereby part of the function itself, and a row needs to hold only a plain function pointer.
template <std::size_t... Id>
constexpr std::array<PageShow, sizeof...(Id)> page_shows(std::index_sequence<Id...>)
{
    // The outer braces are for std::array and the inner ones for the built-in array it holds.
    return {{&show_on_page<int(Id)>...}};
}
// One entry for each id from 0 to kModeIdCount - 1, which lets restores() use the mode id directly
// as the index.
constexpr auto kShows = page_shows(std::make_index_sequence<std::size_t(kv::effects::kModeIdCount)>{});

// A mode id whose record is restored: the fields taken in order, the fan
// link and colour reads, the mode id whose flag row runs with it (-1: none).
// Its page setter is the panel restore of its mode id.
template <std::size_t N>
constexpr EffectBinding restores(int modeId, Z zone, const F (&fields)[N], SyncRead sync, ColourRead colour,
                                 int flagId)
{
    // Checked on the length of the list written in the row, so a fifth field is refused at compile
    // time before the copy loop could write it.
    static_assert(N <= 4, "a restore reads at most four fields");
    // The field list and the show pointer start empty. A row with two fields, such as {kMode,
    // kBir}, fills entries 0 and 1, and the later entries keep their initial value.
    EffectBinding b{modeId, zone, {true, {}, sync, colour, nullptr, flagId}};
    for (std::size_t i = 0; i < N; ++i)
        b.fill.fields[i] = fields[i];
    // Keeps the index inside kShows. An id outside the table would leave show null.
    if (modeId >= 0 && modeId < int(kShows.size()))
        b.fill.show = kShows[std::size_t(modeId)];
    // Returned by value so that a row can chain .shows, .panelFlags and .applies on it inside the
    // constant table.
    return b;
}
// A mode id whose record is not restored.
constexpr EffectBinding not_restored(int modeId, Z zone)
{
    // The false marks the row as not restored, and the null show pointer and flag row -1 go with
    // it. The consistency check below asks for a panel only where this mark is true, or where the
    // row names one.
    return EffectBinding{modeId, zone, {false, {}, SyncRead::None, ColourRead::None, nullptr, -1}};
}

// The panel of a mode id: its class and change signal (and the variant it
// shows, for a class that shows more than one).
#define KV_PANEL(Class, Signal) panel_column<Class, &Class::Signal>()
// For classes used by more than one zone or look: the marquee panel is variant 0 on the key area
// (mode id 10) and variant 1 on the edge (mode id 24). Both macros are undefined right after the
// table.
#define KV_PANEL_VARIANT(Class, Variant, Signal) panel_column<Class, &Class::Signal, Variant>()

// ---- the steps the page shows and the runs' shared parts

using S = PageStep;
using namespace field_bits;
// Fills the case slots a row does not need. Each row lists three cases, and this one has mode -1
// and no steps.
constexpr ModeSteps kNoCase{-1, {}};
// An empty step list, for rows with nothing to do in that place.
constexpr PageSteps kNoSteps{};
// The key area and the edge share the page, so an effect of one zone blacks out the other. Here
// the keys are in use and the edge goes black.
constexpr PageSteps kKeysBandSteps{S::PaintOff, S::EdgeBlack};
// The mirror of the list above: the edge is in use and the keys go black.
constexpr PageSteps kEdgeBandSteps{S::PaintOff, S::KeysBlack};
// The mode 2 case of the edge's pulse and flash (mode ids 14 and 15). Touch is turned on before
// the customised colours are shown, and the window is off.
constexpr PageSteps kEdgeBlinkCustom{S::PaintOff, S::TouchOn, S::Custom, S::WindowOff, S::KeysBlack};
// The mode 1 case of the same two rows, with touch and window the other way round: touch off,
// window on.
constexpr PageSteps kEdgeBlinkWindow{S::PaintOff, S::EdgePicture, S::TouchOff, S::WindowOn, S::KeysBlack};
// The mode 1 case of flow and ripple on the key area. It turns the pattern group off and blacks
// the picture, where the list below shows the picture and turns the group on.
constexpr ModeSteps kKeysPatternOff{1, {S::PaintOff, S::WindowOff, S::PatternOff, S::PictureBlack, S::EdgeBlack}};
// Goes with the case above in kKeysPatternFlags, so a change to one of the two usually concerns
// mode ids 7 and 8 together.
constexpr PageSteps kKeysPatternOn{S::PaintOff, S::WindowOff, S::Picture, S::PatternOn, S::EdgeBlack, S::Show};
// The colour-band effects (wave, spiral rainbow) of either zone, and the
// key-area effects with a pattern group (flow, ripple).
constexpr FlagRow kKeysBandFlags{kMode | kSpeed | kBir | kSync, kMode, {kNoCase, kNoCase, kNoCase}, kKeysBandSteps,
                                 kNoSteps};
// Takes the same fields as the key area's band row and differs only in its steps, which black the
// keys instead of the edge. Mode ids 16 and 17 use it.
constexpr FlagRow kEdgeBandFlags{kMode | kSpeed | kBir | kSync, kMode, {kNoCase, kNoCase, kNoCase}, kEdgeBandSteps,
                                 kNoSteps};
// Leaves out kSync, unlike the two band rows. If the settings of flow or ripple gained a fan link
// field, panels_feed_the_settings would stop the build until kSync were added here.
constexpr FlagRow kKeysPatternFlags{kMode | kSpeed | kBir, kMode, {kKeysPatternOff, kNoCase, kNoCase}, kKeysPatternOn,
                                    kNoSteps};


// Kept by the wave and spiral rows of both zones (mode ids 3, 4, 16 and 17), which choose a
// pattern besides the mode.
constexpr unsigned kChoice = kKeptMode | kKeptPattern | kKeptSync;
// For effects with a second mode value: the marquee in both zones and the radar (mode ids 10, 24
// and 23).
constexpr unsigned kModes = kKeptMode | kKeptMode2;
// Kept by static, pulse and flash in both zones (mode ids 0 to 2 and 13 to 15).
constexpr unsigned kModeSync = kKeptMode | kKeptSync;
using C = TakesColour;
using B = ColoursByRegion;
using OB = OffBlank;
using R = RecordColour;
using X = Before;
namespace fx = kv::effects;
using fx::settings_of;
// The customised colours: in mode 1 shown by the customised apply, at the
// stored brightness (static); in mode 2 on a blanked zone (pulse, flash).
constexpr CustomisedStep kStaticColours{1, kWithBir | kApplied, B::Mice};
// The same step as the key area's, but by region is Never: the edge has no regions, and
// run_has_row rejects an edge run that says otherwise.
constexpr CustomisedStep kEdgeStaticColours{1, kWithBir | kApplied, B::Never};
// Used by the key area's pulse and flash, whose colours may also go out by region.
constexpr CustomisedStep kStepColours{2, kBlankFirst, B::RegionColourTypes};
// The edge's pulse and flash use this one, without regions for the same reason as the static
// colours.
constexpr CustomisedStep kEdgeStepColours{2, kBlankFirst, B::Never};
// The reactive's customised colours in mode 1, as they are.
constexpr CustomisedStep kReactiveColours{1, {}, B::Never};
// The call after the set: flow and ripple take the single colour at mode 0
// and the colour stops otherwise; the sound control its colours.
constexpr ThenCall kRippleColour{settings_of<fx::RippleColour>, 0, settings_of<fx::RippleStops>};
// Shared by both flow rows, mode ids 7 and 20. With mode 0 the single colour is sent, and with
// another mode the stops.
constexpr ThenCall kArrowColour{settings_of<fx::ArrowColour>, 0, settings_of<fx::ArrowStops>};
// Any mode sends the colours, so there is no alternative call. The 0 stands for no call, which
// of_kind accepts for every effect.
constexpr ThenCall kMusicColours{settings_of<fx::MusicColours>, kAnyMode, 0};
// A short local name that keeps the rows readable. Being a constexpr function pointer, it can
// still be called while the table is built at compile time.
constexpr auto run = &effect_run_row;

// ---- one row per mode id: 0..12 the key area, 13..26 the edge (22 scan,
// 23 radar). Ids 25 and 26 (edge music and temperature) are never applied;
// 12 and 25.. restore nothing.
// clang-format off
constexpr EffectBinding kBindings[] = {
    restores(0, Z::Main, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always, 0)
        .shows(KV_PANEL(light_static_view, effect_static_mode_change))
        .panelFlags({kMode | kBir | kSync, kMode,
            {{0, {S::DeskOn, S::PaintOff, S::Show, S::Picture, S::EdgeBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOn, S::DeskOff, S::TouchOn, S::Custom, S::EdgeBlack, S::PaintOff},
            kNoSteps})
        .applies(run(0, kModeSync, C::WhenCurrent, kRegions | kNoSetCall)
            .ownStep(0, &run_steps::static_colour)
            .withColours(kStaticColours)
            .blanksWhenOff(OB::None)
            .recordsSpeed(4)
            .recordsColour(R::StoredButMice)),
    restores(1, Z::Main, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always, 1)
        .shows(KV_PANEL(light_pulse_view, effect_plus_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{2, {S::DeskOff, S::TouchOn, S::PaintOn, S::Custom, S::WindowOff, S::EdgeBlack, S::PaintOff}},
             {1, {S::DeskOn, S::PaintOff, S::Picture, S::TouchOn, S::WindowOn, S::EdgeBlack}},
             kNoCase},
            {S::DeskOn, S::PaintOff, S::Picture, S::WindowOff, S::TouchOff, S::Show},
            kNoSteps})
        .applies(run(1, kModeSync, C::WhenCurrent, kRegions | kTimedStart)
            .ownStep(3, &run_steps::pulse_preset)
            .withColours(kStepColours)
            .blanksWhenOff(OB::Picture)),
    restores(2, Z::Main, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always, 2)
        .shows(KV_PANEL(light_flash_view, effect_flash_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{2, {S::PaintOn, S::TouchOn, S::Custom, S::WindowOff, S::EdgeBlack, S::PaintOff}},
             {1, {S::PaintOff, S::Picture, S::TouchOff, S::WindowOn, S::EdgeBlack}},
             kNoCase},
            {S::PaintOff, S::Picture, S::WindowOff, S::TouchOff, S::Show, S::EdgeBlack},
            kNoSteps})
        .applies(run(2, kModeSync, C::WhenCurrent, kRegions | kTimedStart | kStartsWhenOff)
            .withColours(kStepColours)
            .blanksWhenOff(OB::None)
            .recordsColour(R::Stored)),
    restores(3, Z::Main, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_wave_view, effect_wave_mode_change))
        .panelFlags(kKeysBandFlags)
        .applies(run(3, kChoice, C::Never, kRegions | kStopsWhenOff | kStopThenBlank | kClearsSync)),
    restores(4, Z::Main, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_gyrate_view, effect_gyrate_mode_change))
        .panelFlags(kKeysBandFlags)
        .applies(run(4, kChoice, C::Never, kStopsWhenOff | kClearsSync)),
    restores(5, Z::Main, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_spectrum_view, effect_spectrum_mode_change))
        .panelFlags({kSpeed | kBir | kSync, kSpeed,
            {kNoCase, kNoCase, kNoCase},
            kKeysBandSteps,
            kNoSteps})
        .applies(run(5, kKeptNone, C::Never, kRegions | kStopsWhenOff | kClearsSync | kTimedStart)),
    restores(6, Z::Main, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always, 6)
        .shows(KV_PANEL(light_reactive_view, effect_reactive_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{1, {S::PaintOn, S::TouchOn, S::Custom, S::EdgeBlack, S::PaintOff, S::WindowOff}},
             {0, {S::PaintOff, S::TouchOff, S::Picture, S::EdgeBlack, S::WindowOff, S::Show}},
             {2, {S::PaintOff, S::TouchOff, S::Picture, S::EdgeBlack, S::WindowOn}}},
            {S::PaintOff, S::TouchOff, S::Picture, S::EdgeBlack, S::WindowOff},
            kNoSteps})
        .applies(run(6, kKeptMode, C::WhenCurrent, kRegions | kStartsWhenOff | kBlankAfter | kArms)
            .withColours(kReactiveColours)
            .recordsColour(R::Stored)),
    restores(7, Z::Main, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_arrow_view, effect_arrow_mode_change))
        .panelFlags(kKeysPatternFlags)
        .applies(run(7, kKeptMode | kKeptPattern, C::WhenCurrent, kBlankWhenOn | kArms)
            .recordsColour(R::Stored)
            .thenCalls(kArrowColour)),
    restores(8, Z::Main, {F::kMode, F::kSpeed, F::kPattern, F::kBir}, SyncRead::None, ColourRead::WhereKept, -1)
        .shows(KV_PANEL(light_ripple_view, effect_ripple_mode_change))
        .panelFlags(kKeysPatternFlags)
        .applies(run(8, kKeptMode | kKeptPattern, C::WhenCurrent, kBlankWhenOn | kArms)
            .recordsColour(R::Stored)
            .thenCalls(kRippleColour)),
    restores(9, Z::Main, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_rain_view, effect_rain_mode_change))
        .panelFlags({kMode | kSpeed | kBir | kSync, kMode,
            {{1, {S::PaintOff, S::Picture, S::WindowOn, S::EdgeBlack, S::Show}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::Picture, S::WindowOff, S::EdgeBlack, S::Show},
            kNoSteps})
        .applies(run(9, kKeptMode, C::WhenOn, kRegions | kBlankWhenOn | kStopsWhenOff)),
    restores(10, Z::Main, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::WhereKept, -1)
        .shows(KV_PANEL_VARIANT(light_marquee_view, 0, effect_marquee_mode_change))
        .panelFlags({kMode | kMode2 | kSpeed | kBir | kSync, kMode,
            {{1, {S::PaintOff, S::Picture, S::WindowOn, S::EdgeBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::Picture, S::WindowOff, S::Show, S::EdgeBlack},
            {S::EdgeBlack}})
        .applies(run(10, kModes, C::WhenOn, kRegions | kBlankWhenOn | kFlushesReports)),
    restores(11, Z::Main, {F::kMode}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change))
        .panelFlags({kMode | kSync | kSlot, kMode,
            {kNoCase, kNoCase, kNoCase},
            {S::LedsBlack, S::PictureBlack},
            kNoSteps})
        .applies(run(11, kKeptMode, C::Never, kRegions | kStartsWhenOff)
            .recordsSpeed(4)
            .recordsBir(4)
            .thenCalls(kMusicColours)
            .showsBefore(X::Blank)
            .writes(Records::WithEdgeAndMusic)
            .stopsAlso(AlsoStops::Edge)),
    not_restored(12, Z::Main)
        .shows(KV_PANEL(light_cpu_view, effect_cpu_mode_change))
        .panelFlags({kMode | kSync | kSlot, kNoTrigger,
            {kNoCase, kNoCase, kNoCase},
            kNoSteps,
            kNoSteps})
        .applies(run(12, kKeptNone, C::Never, kRegions | kStartsWhenOff | kKeyboardsSet)
            .recordsSpeed(4)
            .recordsBir(4)
            .showsBefore(X::Blue)
            .writes(Records::WithEdge)
            .stopsAlso(AlsoStops::Edge)),
    restores(13, Z::Edge, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always, 13)
        .shows(KV_PANEL(light_static_view, effect_static_mode_change))
        .panelFlags({kMode | kBir, kMode,
            {{0, {S::PaintOff, S::Show, S::EdgePicture, S::Show, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::TouchOn, S::Custom, S::KeysBlack},
            kNoSteps})
        .applies(run(13, kModeSync, C::ModeZero, kNoSetCall)
            .ownStep(0, &run_steps::static_edge_colour)
            .withColours(kEdgeStaticColours)
            .blanksWhenOff(OB::None)
            .recordsSpeed(4)),
    restores(14, Z::Edge, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always, 14)
        .shows(KV_PANEL(light_pulse_view, effect_plus_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{2, kEdgeBlinkCustom},
             {1, kEdgeBlinkWindow},
             kNoCase},
            {S::PaintOff, S::EdgePicture, S::WindowOff, S::TouchOff, S::Show, S::Show, S::KeysBlack},
            kNoSteps})
        .applies(run(14, kModeSync, C::ModeZero, kTimedStart)
            .withColours(kEdgeStepColours)),
    restores(15, Z::Edge, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always, 15)
        .shows(KV_PANEL(light_flash_view, effect_flash_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{2, kEdgeBlinkCustom},
             {1, kEdgeBlinkWindow},
             kNoCase},
            {S::PaintOff, S::EdgePicture, S::WindowOff, S::TouchOff, S::Show, S::KeysBlack},
            kNoSteps})
        .applies(run(15, kModeSync, C::ModeZero, kTimedStart)
            .withColours(kEdgeStepColours)
            .startsInMode(0)),
    restores(16, Z::Edge, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_wave_view, effect_wave_mode_change))
        .panelFlags(kEdgeBandFlags)
        .applies(run(16, kChoice, C::Never, kStopsWhenOff)),
    restores(17, Z::Edge, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_gyrate_view, effect_gyrate_mode_change))
        .panelFlags(kEdgeBandFlags)
        .applies(run(17, kChoice, C::Never, kStopsWhenOff)),
    restores(18, Z::Edge, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None, -1)
        .shows(KV_PANEL(light_spectrum_view, effect_spectrum_mode_change))
        .panelFlags({kSpeed | kBir | kSync, kSpeed,
            {kNoCase, kNoCase, kNoCase},
            kEdgeBandSteps,
            kNoSteps})
        .applies(run(18, kKeptNone, C::Never, kStopsWhenOff)),
    // Its restore runs the key area's flag row, as the keyboards always had it.
    restores(19, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always, 6)
        .shows(KV_PANEL(light_reactive_view, effect_reactive_mode_change))
        .panelFlags({kMode | kSpeed | kSync, kMode,
            {{1, {S::PaintOff, S::TouchOn, S::Custom, S::WindowOff, S::KeysBlack}},
             {0, {S::PaintOff, S::TouchOff, S::EdgePicture, S::WindowOff, S::Show, S::Show, S::KeysBlack}},
             {2, {S::PaintOff, S::TouchOff, S::EdgePicture, S::WindowOn, S::KeysBlack}}},
            {S::PaintOff, S::TouchOff, S::EdgePicture, S::WindowOff, S::KeysBlack},
            kNoSteps})
        .applies(run(19, kKeptMode, C::ModeZero, kBlankWhenOn | kArms)
            .withColours(kReactiveColours)),
    restores(20, Z::Edge, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_arrow_view, effect_arrow_mode_change))
        .panelFlags({kMode | kSpeed | kBir, kMode,
            {{1, {S::PaintOff, S::WindowOff, S::PatternOff, S::EdgePictureBlack, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::WindowOff, S::Picture, S::PatternOn, S::Show, S::KeysBlack},
            kNoSteps})
        .applies(run(20, kKeptMode | kKeptPattern, C::ModeZero, kBlankWhenOn | kArms)
            .thenCalls(kArrowColour)),
    restores(21, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_rain_view, effect_rain_mode_change))
        .panelFlags({kMode | kSpeed | kBir | kSync, kMode,
            {{1, {S::PaintOff, S::EdgePicture, S::WindowOn, S::Show, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::EdgePicture, S::WindowOff, S::Show, S::KeysBlack},
            kNoSteps})
        .applies(run(21, kKeptMode, C::ModeZero, kBlankWhenOn | kStopsWhenOff)),
    restores(22, Z::Edge, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_scan_view, effect_scan_mode_change))
        .panelFlags({kMode | kSpeed | kBir, kMode,
            {{1, {S::PaintOff, S::EdgeLedsBlack, S::EdgePictureBlack, S::WindowOn, S::Show, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::EdgeLedsBlack, S::EdgePictureBlack, S::WindowOff, S::Show, S::KeysBlack},
            kNoSteps})
        .applies(run(22, kKeptMode, C::ModeZero, kBlankWhenOn)),
    restores(23, Z::Edge, {F::kMode, F::kSpeed, F::kMode2, F::kBir}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL(light_radar_view, effect_radar_mode_change))
        .panelFlags({kMode | kMode2 | kSpeed | kBir, kMode,
            {{1, {S::PaintOff, S::EdgeLedsBlack, S::EdgePictureBlack, S::WindowOn, S::Show, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::EdgeLedsBlack, S::EdgePictureBlack, S::WindowOff, S::Show, S::KeysBlack},
            {S::PaintOff, S::KeysBlack, S::Show}})
        .applies(run(23, kModes, C::ModeZero, kBlankWhenOn)),
    restores(24, Z::Edge, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::None, -1)
        .shows(KV_PANEL_VARIANT(light_marquee_view, 1, effect_marquee_mode_change))
        .panelFlags({kMode | kMode2 | kSpeed | kBir | kSync, kMode,
            {{1, {S::PaintOff, S::EdgePicture, S::WindowOn, S::KeysBlack}},
             kNoCase,
             kNoCase},
            {S::PaintOff, S::EdgePicture, S::WindowOff, S::Show, S::KeysBlack},
            {S::PaintOff, S::KeysBlack, S::Show}})
        .applies(run(24, kModes, C::ModeZero, kBlankWhenOn | kStopsWhenOff | kStopThenBlank)),
    not_restored(25, Z::Edge)
        .shows(KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change))
        .panelFlags({kMode | kSync | kSlot, kMode, {kNoCase, kNoCase, kNoCase}, {S::LedsBlack, S::PictureBlack},
                     kNoSteps}),
    not_restored(26, Z::Edge)
        .shows(KV_PANEL(light_cpu_view, effect_cpu_mode_change))
        .panelFlags({kMode | kSync | kSlot, kNoTrigger, {kNoCase, kNoCase, kNoCase}, kNoSteps, kNoSteps}),
};
// clang-format on
#undef KV_PANEL
#undef KV_PANEL_VARIANT
// The greeting: applied, no panel.
constexpr EffectRun kGreetingRun =
    run(fx::kGreetingModeId, kKeptNone, C::Never, kStartsWhenOff)
        .showsBefore(X::DeviceBlank)
        .writes(Records::None)
        .stopsAlso(AlsoStops::BothZones);
// The lookups index kBindings by mode id, so a missing or extra row would shift or cut the table.
// Adding a mode id therefore needs a new row at the matching position.
static_assert(sizeof(kBindings) / sizeof(kBindings[0]) == kv::effects::kModeIdCount, "one binding per mode id");

// Walks the whole table at compile time and returns false at the first row that disagrees with its
// effect row.
constexpr bool bindings_follow_the_rows()
{
    // The loop variable is both the expected mode id and the position in kBindings.
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        // Effect rows are found through row_index, not by the id itself. An id without a row would
        // give an index outside the array, which is not a constant expression and so also stops
        // the build.
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[kv::effects::row_index(id)];
        // Position and id must agree because the lookups do not search. If the rows of ids 3 and 4
        // were swapped, kBindings[3].modeId would be 4 and the check would fail.
        if (kBindings[id].modeId != id || kBindings[id].zone != row.zone)
            return false;
        // The restore shows a restored record on its mode id's panel.
        if (kBindings[id].fill.restored && row.panel == kv::effects::kNoPanel)
            return false;
        // A mode id with a panel names its class.
        if (kBindings[id].panel.named != (row.panel != kv::effects::kNoPanel))
            return false;
    }
    // Reached only when no row has returned false.
    return true;
}
static_assert(bindings_follow_the_rows(),
              "binding i is mode id i, of its row's zone; a restored one has a panel to show it; one with a panel "
              "names it (.shows)");

// The page's panels by mode id: the row's report id and its panel's class.
constexpr EffectMode mode_of(int id)
{
    // The report id comes from the effect row, while the panel's functions come from the binding
    // of the same id, so neither table repeats the other's data.
    const kv::effects::EffectRow &row = kv::effects::kEffectRows[kv::effects::row_index(id)];
    const PanelColumn &panel = kBindings[id].panel;
    // Initialised by position: id, report id, then the functions that make, wire and retranslate
    // the panel. The order must follow the members of EffectMode.
    return {id, row.reportId, panel.make, panel.wire, panel.retranslate};
}
// Same pack expansion as page_shows: element i is mode_of(i), so the result can be indexed by mode
// id.
template <std::size_t... I>
constexpr std::array<EffectMode, sizeof...(I)> modes(std::index_sequence<I...>)
{
    // The pack indices are std::size_t, hence the cast to the int that mode ids use.
    return {{mode_of(int(I))...}};
}
// Evaluated at compile time, so a kEffectModeCount larger than the number of bindings would read
// past kBindings and be refused by the compiler.
constexpr auto kPanelModes = modes(std::make_index_sequence<kEffectModeCount>{});

// Every mode id's panel takes some fields (its row's .panelFlags), and every
// mode id with a popup button is applied (its row's .applies), by a run of
// its own id.
constexpr bool every_row_has_flags()
{
    // An accepted mask of 0 means that the row names no field at all. Rows that are not applied,
    // such as mode ids 25 and 26, are checked as well.
    for (const EffectBinding &b : kBindings) {
        if (b.flags.accepted == 0)
            return false;
    }
    // Each row names at least one field.
    return true;
}
static_assert(every_row_has_flags(), "a mode id's row names the fields its panel sets (.panelFlags)");
constexpr bool offered_rows_apply()
{
    // Checks both directions: a popup button without a run fails, and so does a run without a
    // popup button.
    for (const EffectBinding &b : kBindings) {
        // A popup column of 0 or more means that the popup has a button for this mode id; a
        // negative one means that it has none.
        const bool offered = kv::effects::kEffectRows[kv::effects::row_index(b.modeId)].popup.column >= 0;
        // The second half catches a copied row. If the row of mode id 15 still said run(14, ...),
        // its run would carry id 14 and the build would stop.
        if (offered != b.applied || (b.applied && b.run.modeId != b.modeId))
            return false;
    }
    return true;
}
static_assert(offered_rows_apply(), "a mode id the popup offers is applied (.applies) by a run of its own id");

// A call's settings are of the row's effect (or no call).
constexpr bool of_kind(std::size_t alternative, fx::EffectKind kind)
{
    // Alternative 0 means no call and fits every effect. Any other index is looked up for the
    // effect kind it belongs to, which must be the row's.
    return alternative == 0 || fx::settings_kind(alternative) == static_cast<int>(kind);
}

// Tests one run against the effect row of its own mode id, rule by rule. It serves the table's
// runs and the greeting's run alike, so it looks the row up from the run and takes no binding.
constexpr bool run_has_row(const EffectRun &r)
{
    {
        // A negative index means that the id has no effect row. It is tested before use, because
        // it would otherwise index outside kEffectRows.
        const int i = kv::effects::row_index(r.modeId);
        if (i < 0)
            return false;
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[i];
        // A run can start its effect in three ways: timed, when switched off, or in one particular
        // mode. Each of them needs a start entry in the effect row, and a negative modeStarts
        // means no such mode.
        const bool starts = r.has(RunFlag::TimedStart) || r.has(RunFlag::StartsWhenOff) || r.modeStarts >= 0;
        if ((starts && !row.startEntry) || (r.has(RunFlag::StopsWhenOff) && !row.stopEntry))
            return false;
        // Decides the zone rules below, which limit edge runs only.
        const bool edge = row.zone == kv::effects::EffectZone::Edge;
        // This is why the edge's wave row has only kStopsWhenOff, while the key area's also has
        // kRegions and kClearsSync. Copying a key area row to the edge needs these flags taken
        // out.
        if (edge && (r.has(RunFlag::Regions) || r.has(RunFlag::ClearsSync) ||
                     r.customised.byRegion != ColoursByRegion::Never))
            return false;
        // A negative mode means that the run has no customised colours, so nothing has to be
        // looked up for them.
        if (r.customised.mode >= 0) {
            // Variant indices run from 0 to size - 1, so the size itself cannot be a real
            // alternative. It is compared here as the answer for an effect without colour
            // settings.
            constexpr std::size_t none = std::variant_size_v<kv::effects::EffectSettings>;
            if (kv::effects::colours_of(row.kind, false) == none)
                return false;
            // A run that sends colours by region needs the region form of the settings in addition
            // to the plain form checked above.
            if (r.customised.byRegion != ColoursByRegion::Never && kv::effects::colours_of(row.kind, true) == none)
                return false;
        }
        // Steps shown before the set, and the keyboards' own set, are likewise kept to the key
        // area.
        if (edge && (r.before != Before::Nothing || r.has(RunFlag::KeyboardsSet)))
            return false;
        // Both branches are checked, since which one is sent depends on the mode at run time. A
        // flow call placed on the ripple row would fail here.
        if (!of_kind(r.then.settings, row.kind) || !of_kind(r.then.otherwise, row.kind))
            return false;
    }
    return true;
}
// Gathers the check of the table's runs and of the greeting's into one condition for the
// static_assert.
constexpr bool runs_have_rows()
{
    // Rows that were never given .applies are skipped, because their run has not been filled in.
    for (const EffectBinding &b : kBindings) {
        if (b.applied && !run_has_row(b.run))
            return false;
    }
    // The greeting has a run but no place in kBindings, so the loop does not reach it and it is
    // checked by itself.
    return run_has_row(kGreetingRun);
}
static_assert(runs_have_rows(),
              "a run is of an effect row with the start and stop it sends, and customised colours and calls of its "
              "effect where it sends them; the edge has no regions and nothing before its set");


// The fields a run's settings take from the panel's values (mode,
// direction, speed, fan link) are fields its mode id's panel sets: a field
// no panel sets would go out as restored whatever the user chose. (The
// brightness is every record's on and off, set where no slider is.)
constexpr unsigned fed_by_panel(unsigned settingsFields)
{
    using Fd = fx::Field;
    // Starts empty and gains one panel bit for each settings field present. Settings with mode,
    // speed and on give kMode | kSpeed | kSync.
    unsigned need = 0;
    need |= fx::has_field(settingsFields, Fd::Mode) ? kMode : 0u;
    need |= fx::has_field(settingsFields, Fd::Mode2) ? kMode2 : 0u;
    need |= fx::has_field(settingsFields, Fd::Speed) ? kSpeed : 0u;
    // The fan link and the on field are both fed by the same panel value, so either one alone
    // already asks for kSync.
    need |= fx::has_field(settingsFields, Fd::Sync) || fx::has_field(settingsFields, Fd::On) ? kSync : 0u;
    // The mask holds panel field bits, not settings field bits, so it can be compared directly
    // with a row's accepted mask.
    return need;
}
constexpr bool panels_feed_the_settings()
{
    // Compares what each applied effect sends with what its panel sets.
    for (const EffectBinding &b : kBindings) {
        // Worked out for every row, but only applied rows can fail on it, since the others send no
        // settings.
        const unsigned need = fed_by_panel(fx::settings_fields(fx::kEffectRows[fx::row_index(b.modeId)].settings));
        // A subset test: the panel may set more than is needed, but not less. With mode and speed
        // needed, an accepted mask of mode, speed and brightness passes, and one of mode alone
        // fails.
        if (b.applied && (b.flags.accepted & need) != need)
            return false;
    }
    // No applied row lacks a field that its settings take from the panel.
    return true;
}
static_assert(panels_feed_the_settings(),
              "a mode id's panel (.panelFlags) sets every field of its settings that a panel value feeds (mode, "
              "mode2, speed, fan link)");

} // namespace

// The result points into a constant table and stays valid for the whole run of the program, so the
// caller must not delete it.
const EffectMode *effect_mode(int id)
{
    // The range test comes first, so a negative or too large id gives null instead of an address
    // outside the table.
    return id >= 0 && id < kEffectModeCount ? &kPanelModes[id] : nullptr;
}

// Returns a row for ids that are not restored or not applied too. A caller that wants to run the
// effect should use effect_run, which tests for that.
const EffectBinding *effect_binding(int modeId)
{
    // Taken from the array itself, so the limit follows the table when rows are added.
    constexpr int count = int(sizeof(kBindings) / sizeof(kBindings[0]));
    return modeId >= 0 && modeId < count ? &kBindings[modeId] : nullptr;
}

// The one lookup that also knows the greeting. A null result means that there is nothing to run
// for this id.
const EffectRun *effect_run(int modeId)
{
    // Tested before the table, because the greeting's run is kept outside it.
    if (modeId == kv::effects::kGreetingModeId)
        return &kGreetingRun;
    const EffectBinding *b = effect_binding(modeId);
    // Both an unknown id and a row without .applies, such as edge music (25), end in null. The run
    // is a member of the binding, so its address is as lasting as the table.
    return b && b->applied ? &b->run : nullptr;
}

// Whether a device type has the effect behind a mode id. The answer depends on the effect's kind,
// so two mode ids whose rows share a kind get the same result.
bool type_runs_effect(int type, int modeId)
{
    // An id without an effect row gives null here and so false below, before the row's kind is
    // read.
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    return row && kv::effects::has_effect(type, row->kind);
}

namespace {
// System ids of the oldest keyboard's page numbers 0..11.
constexpr int kOldPageIds[12] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// This id is the same in both numberings, so both translations pass it through before they look at
// the table.
constexpr int kGreeting = kv_core::kGreetingModeId;

// True for the keyboards whose stored mode numbers are the old page numbers.
bool old_numbering(int type)
{
    // A type that the catalogue does not know has no traits and counts as using the system ids.
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && t->legacyKeyboard;
}
} // namespace

// Turns a stored number into a system mode id. Old page numbers 0 and 1 stay as they are, while 2
// becomes 3 and 11 becomes 12, as the old pages have no entry for system id 2.
int system_mode_id(int type, int storedId)
{
    // For all other types the number is returned unchanged and without a range check, so the
    // caller can still receive an id that has no row.
    if (!old_numbering(type) || storedId == kGreeting)
        return storedId;
    // On an old keyboard a number outside 0..11 gives -1, which the lookups above answer with
    // null.
    return storedId >= 0 && storedId < 12 ? kOldPageIds[storedId] : -1;
}

// The reverse of system_mode_id: for an old keyboard, each page number from 0 to 11 comes back
// unchanged after both translations.
int stored_mode_id(int type, int systemId)
{
    if (!old_numbering(type) || systemId == kGreeting)
        return systemId;
    // A search suffices because the twelve ids are all different, so at most one page matches.
    // System id 3 is found at position 2.
    for (int i = 0; i < 12; ++i) {
        if (kOldPageIds[i] == systemId)
            return i;
    }
    // System id 2 and the edge's ids from 13 up have no old page number, so callers must expect -1
    // before storing the result.
    return -1;
}

} // namespace kv::pages

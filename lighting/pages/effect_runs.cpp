#include "lighting/pages/effect_runs.h"

#include "lighting/effects/framework/effect_rows.h"

namespace kv::pages {

namespace {

namespace fx = kv::effects;
using fx::settings_of;

// clang-format off
constexpr unsigned kChoice = kKeptMode | kKeptPattern | kKeptSync;
constexpr unsigned kModes = kKeptMode | kKeptMode2;
constexpr unsigned kKeyTrigger = kKeptMode | kKeptColour;
using C = TakesColour;
using B = Before;
using S = Starts;
using R = Records;
using A = AlsoStops;
constexpr ThenCall kReactiveColours{settings_of<fx::ReactiveColours>, 1, 0};
constexpr ThenCall kRippleColour{settings_of<fx::RippleColour>, 0, settings_of<fx::RippleStops>};
constexpr ThenCall kArrowColour{settings_of<fx::ArrowColour>, 0, settings_of<fx::ArrowStops>};
constexpr ThenCall kMusicColours{settings_of<fx::MusicColours>, kAnyMode, 0};
constexpr ThenCall kNoCall{};
// then before starts arms keyboardsSet records alsoStops flushesReports
constexpr RunExtras kReactive{kReactiveColours, B::Nothing, S::AlwaysThenBlank, true, false, R::Own, A::Nothing, false};
constexpr RunExtras kEdgeReactive{kReactiveColours, B::Nothing, S::WhenOn, true, false, R::Own, A::Nothing, false};
constexpr RunExtras kRipple{kRippleColour, B::Nothing, S::WhenOn, true, false, R::Own, A::Nothing, false};
constexpr RunExtras kArrow{kArrowColour, B::Nothing, S::WhenOn, true, false, R::Own, A::Nothing, false};
constexpr RunExtras kMarquee{kNoCall, B::Nothing, S::WhenOn, false, false, R::Own, A::Nothing, true};
constexpr RunExtras kMusic{kMusicColours, B::Blank, S::Always, false, false, R::WithEdgeAndMusic, A::Edge, false};
constexpr RunExtras kCpu{kNoCall, B::Blue, S::Always, false, true, R::WithEdge, A::Edge, false};
constexpr RunExtras kHello{kNoCall, B::DeviceBlank, S::Always, false, false, R::None, A::BothZones, false};
constexpr EffectRun kRuns[] = {
    // id kept  regions blankWhenOn stopsWhenOff stopThenBlank clearsSync timedStart colour extras
    {3,  kChoice,    true,  false, true,  true,  true,  false, C::Never, {}},                        // wave
    {4,  kChoice,    false, false, true,  false, true,  false, C::Never, {}},                        // spiral rainbow
    {5,  kKeptNone,  true,  false, true,  false, true,  true,  C::Never, {}},                        // spectrum
    {6,  kKeyTrigger, true, false, false, false, false, false, C::WhenCurrent, kReactive},           // reactive
    {7,  kKeyTrigger | kKeptPattern, false, true, false, false, false, false, C::WhenCurrent, kArrow},  // flow
    {8,  kKeyTrigger | kKeptPattern, false, true, false, false, false, false, C::WhenCurrent, kRipple}, // ripple
    {9,  kKeptMode,  true,  true,  true,  false, false, false, C::WhenOn, {}},                       // raindrops
    {10, kModes,     true,  true,  false, false, false, false, C::WhenOn, kMarquee},                 // snake marquee
    {11, kKeptMode | kFixedLevels, true, false, false, false, false, false, C::Never, kMusic},       // sound control
    {12, kFixedLevels, true, false, false, false, false, false, C::Never, kCpu},                     // temperature
    {16, kChoice,    false, false, true,  false, false, false, C::Never, {}},                        // edge wave
    {17, kChoice,    false, false, true,  false, false, false, C::Never, {}},                        // edge spiral rainbow
    {18, kKeptNone,  false, false, true,  false, false, false, C::Never, {}},                        // edge spectrum
    {19, kKeptMode,  false, true,  false, false, false, false, C::ModeZero, kEdgeReactive},          // edge reactive
    {20, kKeptMode | kKeptPattern, false, true, false, false, false, false, C::ModeZero, kArrow},     // edge flow
    {21, kKeptMode,  false, true,  true,  false, false, false, C::ModeZero, {}},                     // edge raindrops
    {22, kKeptMode,  false, true,  false, false, false, false, C::ModeZero, {}},                     // scan
    {23, kModes,     false, true,  false, false, false, false, C::ModeZero, {}},                     // streamer
    {24, kModes,     false, true,  true,  true,  false, false, C::ModeZero, {}},                     // edge marquee
    {fx::kGreetingModeId, kKeptNone, false, false, false, false, false, false, C::Never, kHello},    // greeting
};
// clang-format on

// A call's settings are of the row's effect (or no call).
constexpr bool of_kind(std::size_t alternative, fx::EffectKind kind)
{
    return alternative == 0 || fx::settings_kind(alternative) == static_cast<int>(kind);
}

constexpr bool runs_have_rows()
{
    for (const EffectRun &r : kRuns) {
        const int i = fx::row_index(r.modeId);
        if (i < 0)
            return false;
        const fx::EffectRow &row = fx::kEffectRows[i];
        const RunExtras &x = r.extras;
        if ((x.starts != Starts::WhenOn && !row.startEntry) || (r.stopsWhenOff && !row.stopEntry))
            return false;
        if (row.zone == fx::EffectZone::Edge &&
            (r.regions || r.timedStart || r.clearsSync || x.before != Before::Nothing || x.keyboardsSet))
            return false;
        if (!of_kind(x.then.settings, row.kind) || !of_kind(x.then.otherwise, row.kind))
            return false;
        if (x.starts != Starts::WhenOn && (r.stopsWhenOff || r.blankWhenOn))
            return false;
    }
    return true;
}
static_assert(runs_have_rows(),
              "a run is of an effect row with the start and stop it sends and calls of its effect; the edge has no "
              "regions and nothing before its set; a run that always starts neither stops nor blanks before it");

} // namespace

const EffectRun *effect_run(int modeId)
{
    for (const EffectRun &r : kRuns) {
        if (r.modeId == modeId)
            return &r;
    }
    return nullptr;
}

} // namespace kv::pages

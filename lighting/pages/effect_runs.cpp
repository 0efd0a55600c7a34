#include "lighting/pages/effect_runs.h"

#include "lighting/effects/framework/effect_rows.h"

namespace kv::pages {

namespace {

// clang-format off
constexpr unsigned kChoice = kKeptMode | kKeptPattern | kKeptSync;
constexpr unsigned kModes = kKeptMode | kKeptMode2;
using C = TakesColour;
constexpr EffectRun kRuns[] = {
    // id kept  regions blankWhenOn stopsWhenOff stopThenBlank clearsSync timedStart colour
    {3,  kChoice,    true,  false, true,  true,  true,  false, C::Never},     // wave
    {4,  kChoice,    false, false, true,  false, true,  false, C::Never},     // spiral rainbow
    {5,  kKeptNone,  true,  false, true,  false, true,  true,  C::Never},     // spectrum
    {9,  kKeptMode,  true,  true,  true,  false, false, false, C::WhenOn},    // raindrops
    {10, kModes,     true,  true,  false, false, false, false, C::WhenOn},    // snake marquee
    {16, kChoice,    false, false, true,  false, false, false, C::Never},     // edge wave
    {17, kChoice,    false, false, true,  false, false, false, C::Never},     // edge spiral rainbow
    {18, kKeptNone,  false, false, true,  false, false, false, C::Never},     // edge spectrum
    {21, kKeptMode,  false, true,  true,  false, false, false, C::ModeZero},  // edge raindrops
    {22, kKeptMode,  false, true,  false, false, false, false, C::ModeZero},  // scan
    {23, kModes,     false, true,  false, false, false, false, C::ModeZero},  // streamer
    {24, kModes,     false, true,  true,  true,  false, false, C::ModeZero},  // edge marquee
};
// clang-format on

constexpr bool runs_have_rows()
{
    for (const EffectRun &r : kRuns) {
        const int i = kv::effects::row_index(r.modeId);
        if (i < 0)
            return false;
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[i];
        if (!row.startEntry || (r.stopsWhenOff && !row.stopEntry))
            return false;
        if (row.zone == kv::effects::EffectZone::Edge && (r.regions || r.timedStart || r.clearsSync))
            return false;
    }
    return true;
}
static_assert(runs_have_rows(), "a run is of an effect row with its start and stop; the edge has no regions");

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

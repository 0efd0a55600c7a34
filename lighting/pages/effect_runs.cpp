#include "lighting/pages/effect_runs.h"

#include "lighting/effects/framework/effect_rows.h"

namespace kv::pages {

namespace {

// clang-format off
constexpr EffectRun kRuns[] = {
    // id regions keepsChoice stopThenBlank timedStart
    {3,  true,  true,  true,  false},  // wave
    {4,  false, true,  false, false},  // spiral rainbow
    {5,  true,  false, false, true},   // spectrum
    {16, false, true,  false, false},  // edge wave
    {17, false, true,  false, false},  // edge spiral rainbow
    {18, false, false, false, false},  // edge spectrum
};
// clang-format on

constexpr bool runs_have_rows()
{
    for (const EffectRun &r : kRuns) {
        const int i = kv::effects::row_index(r.modeId);
        if (i < 0)
            return false;
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[i];
        if (!row.startEntry || !row.stopEntry)
            return false;
        if (row.zone == kv::effects::EffectZone::Edge && (r.regions || r.timedStart))
            return false;
    }
    return true;
}
static_assert(runs_have_rows(), "a run is of an effect row with a start and a stop; the edge has no regions");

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

// The page's per-effect bindings against the engine's effect descriptors.
#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/effect_runs.h"

#include <gtest/gtest.h>

using namespace kv::pages;

TEST(EffectBindings, OneRowPerModeIdAgreeingWithTheEngine)
{
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        const EffectBinding *b = effect_binding(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->modeId, id);
        // Edge music and temperature (25, 26) are set but never applied;
        // the key-area temperature (12) and they restore nothing.
        // A zone with no timer and no stop (edge music and temperature) is
        // never applied; they and the key-area temperature restore nothing.
        const kv::effects::EffectRow &row = *kv::effects::effect_row(id);
        const bool applied = row.period.baseMs != 0 || row.stopRank != kv::effects::kNoZoneStop ||
                             row.kind == kv::effects::EffectKind::Static;
        // Applied by the one apply path.
        EXPECT_EQ(effect_run(id) != nullptr, applied) << id;
        EXPECT_EQ(!b->fill.restored, !applied || row.kind == kv::effects::EffectKind::Cpu) << id;
        if (const kv::effects::EffectDescriptor *d = effect_timing(id)) {
            const auto zone = d->edgeModeId == id ? kv::effects::EffectZone::Edge : kv::effects::EffectZone::Main;
            EXPECT_EQ(b->zone, zone) << id;
        }
    }
    for (int id : {-1, kv::effects::kModeIdCount, kv::effects::kGreetingModeId})
        EXPECT_EQ(effect_binding(id), nullptr) << id;
}

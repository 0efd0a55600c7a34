// The page's per-effect bindings against the engine's effect descriptors.
#include "lighting/pages/effect_bindings.h"

#include <gtest/gtest.h>

using namespace kv::pages;

TEST(EffectBindings, OneRowPerModeIdAgreeingWithTheEngine)
{
    for (int id = 0; id <= 26; ++id) {
        const EffectBinding *b = effect_binding(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->modeId, id);
        EXPECT_NE(b->flag, nullptr) << id;
        // Edge music and temperature (25, 26) are set but never applied;
        // the key-area temperature (12) and they restore nothing.
        EXPECT_EQ(b->apply == nullptr, id >= 25) << id;
        EXPECT_EQ(b->fill.table == nullptr, id == 12 || id >= 25) << id;
        if (const kv::effects::EffectDescriptor *d = effect_timing(id)) {
            const auto zone = d->edgeModeId == id ? kv::effects::EffectZone::Edge : kv::effects::EffectZone::Main;
            EXPECT_EQ(b->zone, zone) << id;
        }
    }
    for (int id : {-1, 27, 9487})
        EXPECT_EQ(effect_binding(id), nullptr) << id;
}

// The effects of each device type as its row of the effect sets names them.
#include "lighting/effects/framework/effect_sets.h"

#include <gtest/gtest.h>

using namespace kv::effects;

namespace {

TEST(EffectSets, TypesWithoutACommandObjectAndOutsideTheTypesHaveNone)
{
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
        if (!kv_catalogue::device_traits(type)->lit())
            EXPECT_TRUE(effects_of(type).empty()) << type;
        else
            EXPECT_FALSE(effects_of(type).empty()) << type;
    }
    for (int type : {-1, kv_catalogue::kTypeCount, kv_catalogue::kSwitchingType, 1000})
        EXPECT_TRUE(effects_of(type).empty()) << type;
}

TEST(EffectSets, FactsOfTheModels)
{
    // The two keyboards with an edge have every edge effect and every effect
    // of the other lit types.
    for (int type : {1, 12}) {
        for (int k = 0; k < kEffectKindCount; ++k) {
            const EffectKind kind = static_cast<EffectKind>(k);
            bool elsewhere = effect_row(kind, EffectZone::Edge) != nullptr;
            for (int other = 0; other < kv_catalogue::kTypeCount; ++other)
                elsewhere = elsewhere || (other != 1 && other != 12 && has_effect(other, kind));
            if (elsewhere) {
                EXPECT_TRUE(has_effect(type, kind)) << effect_kind_name(kind) << " on " << type;
            }
        }
    }
    EXPECT_FALSE(has_effect(0, EffectKind::Flash));
    // The Tarsis GT has no edge for the scan and the radar.
    EXPECT_FALSE(has_effect(5, EffectKind::Scan));
    EXPECT_FALSE(has_effect(5, EffectKind::Radar));
    EXPECT_TRUE(has_effect(5, EffectKind::Flash));
    EXPECT_FALSE(has_effect(14, EffectKind::Music));
    EXPECT_TRUE(has_effect(14, EffectKind::Reactive));
    EXPECT_FALSE(has_effect(19, EffectKind::Music));
}

// Every effect reaches some device, an edge-only one only devices with an edge.
TEST(EffectSets, EveryEffectReachesADeviceThatCanShowIt)
{
    for (int k = 0; k < kEffectKindCount; ++k) {
        const EffectKind kind = static_cast<EffectKind>(k);
        const bool edgeOnly = !effect_row(kind, EffectZone::Main);
        int devices = 0;
        for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
            if (!has_effect(type, kind))
                continue;
            ++devices;
            if (edgeOnly) {
                EXPECT_TRUE(kv_catalogue::device_traits(type)->hasEdge()) << effect_kind_name(kind) << " on " << type;
            }
        }
        EXPECT_GT(devices, 0) << effect_kind_name(kind);
    }
}

} // namespace

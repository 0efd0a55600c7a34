#include "lighting/effects/framework/effect_descriptor.h"

#include <gtest/gtest.h>

using namespace kv::effects;

namespace {

// The period of the zone of the mode id's effect (0: it has no such zone).
int period(int modeId, EffectZone zone, int speed, int device = 1)
{
    const EffectRow *id = effect_row(modeId);
    const EffectRow *row = id ? effect_row(id->kind, zone) : nullptr;
    return !id ? -1 : row ? row_period_ms(*row, speed, device) : 0;
}

TEST(EffectPeriods, FastestAndSlowestSpeeds)
{
    // pulse, raindrop, snake marquee, flash
    EXPECT_EQ(period(1, EffectZone::Main, 4), 35);
    EXPECT_EQ(period(9, EffectZone::Main, 4), 40);
    EXPECT_EQ(period(10, EffectZone::Main, 4), 30);
    EXPECT_EQ(period(2, EffectZone::Main, 4), 250);
    EXPECT_EQ(period(1, EffectZone::Main, 0), 95);
    EXPECT_EQ(period(9, EffectZone::Main, 0), 200);
    EXPECT_EQ(period(10, EffectZone::Main, 0), 330);
    EXPECT_EQ(period(2, EffectZone::Main, 0), 850);
}

TEST(EffectPeriods, ZonesMiceFixedPeriodsAndBadSpeeds)
{
    EXPECT_EQ(period(7, EffectZone::Main, 2), 90);   // flow keys
    EXPECT_EQ(period(20, EffectZone::Edge, 2), 80);  // flow edge
    EXPECT_EQ(period(1, EffectZone::Main, 0, 13), 35);
    EXPECT_EQ(period(2, EffectZone::Main, 0, 6), 250);
    EXPECT_EQ(period(2, EffectZone::Edge, 1, 1), 700);
    EXPECT_EQ(period(12, EffectZone::Main, 3), 40);
    EXPECT_EQ(period(9487, EffectZone::Main, 0), 50);
    EXPECT_EQ(period(0, EffectZone::Main, 4), 0);   // static: no timer
    EXPECT_EQ(period(22, EffectZone::Edge, 4), 50); // scan, edge only
    EXPECT_EQ(period(22, EffectZone::Main, 4), 0);
    EXPECT_EQ(period(8, EffectZone::Edge, 4), 0);   // ripple has no edge zone
    EXPECT_EQ(period(1, EffectZone::Main, 9), 35);  // speeds clamp to 0..4
    EXPECT_EQ(period(1, EffectZone::Main, -3), 95);
    EXPECT_EQ(effectDescriptor(kModeIdCount), nullptr);
    EXPECT_EQ(effectDescriptor(-1), nullptr);
    EXPECT_STREQ(effectDescriptor(14)->controller, "light_pulse_cmd");
}

} // namespace

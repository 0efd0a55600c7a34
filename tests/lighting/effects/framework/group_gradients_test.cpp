// The two effects that walk a gradient over LED groups (gyrate and wave),
// each made by its effect row's maker: a start through the controller's own
// entries looks up the groups of the device's map and runs at its row's period
// for the speed set. What each paints, its stops and its channel are in its
// own folder's test.
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "lighting/effects/wave/light_wave_map.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// What the two controllers name differently.
struct GradientOps {
    EffectKind kind;
    // The controller's own set entry of the zone and its start and stop entries.
    std::function<void(EffectController *, EffectZone, int type, const ColourStops &, int direction, int speed)> set;
    std::function<void(EffectController *, EffectZone)> start;
    std::function<void(EffectController *, EffectZone)> stop;
    std::function<LedGroups(EffectController *, EffectZone)> groups;
    std::function<std::optional<LedGroups>(int mapId)> groupsOfMap;
    int groupCount;
};

template <class Cmd>
Cmd *as(EffectController *c)
{
    return static_cast<Cmd *>(c);
}

const GradientOps kGyrate{
    EffectKind::Gyrate,
    [](EffectController *c, EffectZone z, int type, const ColourStops &s, int dir, int speed) {
        z == EffectZone::Main ? as<light_gyrate_cmd>(c)->mode_gyrate_set(type, s, dir, 0, speed, 4)
                              : as<light_gyrate_cmd>(c)->mode_gyrate_outside_set(type, s, dir, 0, speed, 4);
    },
    [](EffectController *c, EffectZone z) {
        z == EffectZone::Main ? as<light_gyrate_cmd>(c)->mode_gyrate() : as<light_gyrate_cmd>(c)->mode_gyrate_outside();
    },
    [](EffectController *c, EffectZone z) {
        z == EffectZone::Main ? as<light_gyrate_cmd>(c)->mode_gyrate_stop()
                              : as<light_gyrate_cmd>(c)->mode_gyrate_outside_stop();
    },
    [](EffectController *c, EffectZone z) {
        return z == EffectZone::Main ? as<light_gyrate_cmd>(c)->compute()->settings().groups
                                     : as<light_gyrate_cmd>(c)->outside_compute()->settings().groups;
    },
    [](int mapId) { return gyrateGroupsForMap(mapId); },
    kGyrateGroupCount,
};

const GradientOps kWave{
    EffectKind::Wave,
    [](EffectController *c, EffectZone z, int type, const ColourStops &s, int dir, int speed) {
        z == EffectZone::Main ? as<light_wave_cmd>(c)->mode_wave_set(type, s, dir, false, speed, 4)
                              : as<light_wave_cmd>(c)->mode_wave_outside_set(type, s, dir, false, speed, 4);
    },
    [](EffectController *c, EffectZone z) {
        z == EffectZone::Main ? as<light_wave_cmd>(c)->mode_wave() : as<light_wave_cmd>(c)->mode_wave_outside();
    },
    [](EffectController *c, EffectZone z) {
        z == EffectZone::Main ? as<light_wave_cmd>(c)->mode_wave_stop() : as<light_wave_cmd>(c)->mode_wave_outside_stop();
    },
    [](EffectController *c, EffectZone z) {
        return z == EffectZone::Main ? as<light_wave_cmd>(c)->compute()->settings().groups
                                     : as<light_wave_cmd>(c)->outside_compute()->settings().groups;
    },
    [](int mapId) { return waveGroupsForMap(mapId); },
    kWaveGroupCount,
};

struct StartCase {
    const GradientOps *ops;
    EffectZone zone;
    int type;
    int layout; // the keyboard layout
    int direction;
    int speed;
    int mapId; // the groups the start looks up
};

const StartCase kStarts[] = {
    {&kGyrate, EffectZone::Main, 1, 0, 0, 4, 100},
    {&kGyrate, EffectZone::Main, 1, 0, 1, 0, 100},
    {&kGyrate, EffectZone::Edge, 12, 0, 0, 2, 1290},
    {&kWave, EffectZone::Main, 1, 0, 2, 4, 102},
    {&kWave, EffectZone::Main, 5, 1, 0, 0, 510}, // the GT in UK
    {&kWave, EffectZone::Edge, 12, 0, 3, 2, 1293},
};

class GroupGradients : public ::testing::Test {
protected:
    void SetUp() override
    {
        EffectEnvironment::setSyncAnyActive(false);
        stops.r[0] = 255;
        stops.b[10] = 255;
    }

    static std::unique_ptr<EffectController> make(const GradientOps &ops)
    {
        const EffectRow *row = effect_row(ops.kind, EffectZone::Main);
        return std::unique_ptr<EffectController>(row ? row->controllerMaker.make(nullptr) : nullptr);
    }

    ColourStops stops;
};

TEST_F(GroupGradients, AStartLooksUpTheGroupsAndRunsAtItsRowsPeriod)
{
    for (const StartCase &c : kStarts) {
        const EffectRow *row = effect_row(c.ops->kind, c.zone);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(testing::Message() << row->name << " mode id " << row->modeId << " type " << c.type
                                        << " speed " << c.speed);
        std::unique_ptr<EffectController> cmd = make(*c.ops);
        ASSERT_NE(cmd, nullptr);
        cmd->setKeyboardLayout(c.layout);
        const int period = period_at(row->period, c.speed);
        c.ops->set(cmd.get(), c.zone, c.type, stops, c.direction, c.speed);
        EXPECT_EQ(c.ops->groups(cmd.get(), c.zone), LedGroups(c.ops->groupCount)); // a set alone looks up nothing
        c.ops->start(cmd.get(), c.zone);
        const std::optional<LedGroups> expected = c.ops->groupsOfMap(c.mapId);
        ASSERT_TRUE(expected);
        EXPECT_EQ(c.ops->groups(cmd.get(), c.zone), *expected);
        EXPECT_EQ(cmd->zoneTimer(c.zone)->interval(), period);
        EXPECT_TRUE(cmd->zoneTimer(c.zone)->isActive());
        c.ops->stop(cmd.get(), c.zone);
        EXPECT_FALSE(cmd->zoneTimer(c.zone)->isActive());
    }
}

} // namespace

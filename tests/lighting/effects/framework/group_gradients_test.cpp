// The two effects that walk a gradient over LED groups (gyrate and wave),
// each made by its effect row's maker: a start through the controller's own
// entries looks up the groups of the device's map and runs at its row's period
// for the speed set, a restart carries on from the kept offset, and the
// channel takes the effect's own settings. What each paints and its stops are
// in its own folder's test.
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
    // The key zone's computer: its frame now, its offset, its gradient; a
    // zone's direction.
    std::function<LedFrame(EffectController *)> computeNow;
    std::function<int(EffectController *)> offset;
    std::function<GradientTable(EffectController *)> gradient;
    std::function<int(EffectController *, EffectZone)> direction;
    // The effect's settings for its channel (its own kind's stops).
    std::function<EffectSettings(int type, const ColourStops &, int direction, bool sync, int speed, int bir)>
        settings;
};

// What a controller's computers show, by its class.
template <class Cmd>
auto keyComputer(EffectController *c)
{
    return static_cast<Cmd *>(c)->compute();
}
template <class Cmd>
int zoneDirection(EffectController *c, EffectZone z)
{
    Cmd *cmd = static_cast<Cmd *>(c);
    return z == EffectZone::Main ? cmd->compute()->settings().direction : cmd->outside_compute()->settings().direction;
}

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
    [](EffectController *c) { return keyComputer<light_gyrate_cmd>(c)->computeNow(); },
    [](EffectController *c) { return keyComputer<light_gyrate_cmd>(c)->state().offset; },
    [](EffectController *c) { return keyComputer<light_gyrate_cmd>(c)->settings().gradient; },
    &zoneDirection<light_gyrate_cmd>,
    [](int type, const ColourStops &s, int dir, bool sync, int speed, int bir) -> EffectSettings {
        return GyrateSettings{type, s, dir, sync, speed, bir};
    },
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
    [](EffectController *c) { return keyComputer<light_wave_cmd>(c)->computeNow(); },
    [](EffectController *c) { return keyComputer<light_wave_cmd>(c)->state().offset; },
    [](EffectController *c) { return keyComputer<light_wave_cmd>(c)->settings().gradient; },
    &zoneDirection<light_wave_cmd>,
    [](int type, const ColourStops &s, int dir, bool sync, int speed, int bir) -> EffectSettings {
        return WaveSettings{type, s, dir, sync, speed, bir};
    },
};

const GradientOps *const kBoth[] = {&kGyrate, &kWave};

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
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
        stops.r[0] = 255;
        stops.b[10] = 255;
    }
    void TearDown() override { EffectEnvironment::setKeyboardLayout(0); }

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
        EffectEnvironment::setKeyboardLayout(c.layout);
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

// A stop keeps the key zone's offset: a set and a start carry on from it, the
// first frame painting the gradient's entry after it at the brightness set.
TEST_F(GroupGradients, ARestartContinuesFromTheKeptOffset)
{
    for (const GradientOps *ops : kBoth) {
        SCOPED_TRACE(effect_row(ops->kind, EffectZone::Main)->name);
        std::unique_ptr<EffectController> cmd = make(*ops);
        ASSERT_NE(cmd, nullptr);
        ops->set(cmd.get(), EffectZone::Main, 1, stops, 0, 4);
        ops->start(cmd.get(), EffectZone::Main);
        for (int i = 0; i < 2; ++i) {
            cmd->zoneTick(EffectZone::Main);
            cmd->zoneComputer(EffectZone::Main)->wait();
        }
        ops->stop(cmd.get(), EffectZone::Main);
        EXPECT_EQ(ops->offset(cmd.get()), 2);
        ops->set(cmd.get(), EffectZone::Main, 1, stops, 0, 4);
        ops->start(cmd.get(), EffectZone::Main);
        EXPECT_EQ(ops->offset(cmd.get()), 2);
        const GradientTable g = ops->gradient(cmd.get());
        const LedFrame f = ops->computeNow(cmd.get());
        ASSERT_FALSE(f.leds.isEmpty());
        EXPECT_EQ(f.leds.at(0), (LedColour{0, (4 * g.r[2] * 20) / 100, (4 * g.g[2] * 20) / 100, (4 * g.b[2] * 20) / 100}));
        ops->stop(cmd.get(), EffectZone::Main);
    }
}

// The channel: a zone takes the effect's own settings (not another effect's,
// not the other colour-stop effect's of the same shape), and its start runs at
// the row's period for the speed set, whatever period the call hands in.
struct ChannelCase {
    const GradientOps *ops;
    int type;
    int periodHandedIn;
    int mapId; // the edge groups the start looks up
};

const ChannelCase kChannels[] = {
    {&kGyrate, 12, 40, 1290},
    {&kWave, 1, 0, 191},
};

TEST_F(GroupGradients, TheChannelTakesItsOwnSettingsForEitherZoneAndRunsAtItsRowsPeriod)
{
    for (const ChannelCase &c : kChannels) {
        const EffectRow *row = effect_row(c.ops->kind, EffectZone::Edge);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(testing::Message() << row->name << " type " << c.type);
        std::unique_ptr<EffectController> cmd = make(*c.ops);
        ASSERT_NE(cmd, nullptr);
        EXPECT_TRUE(cmd->apply(EffectZone::Edge, c.ops->settings(c.type, stops, 1, true, 3, 2)));
        cmd->start(EffectZone::Edge, c.periodHandedIn);
        EXPECT_EQ(c.ops->direction(cmd.get(), EffectZone::Edge), 1);
        EXPECT_EQ(c.ops->groups(cmd.get(), EffectZone::Edge), c.ops->groupsOfMap(c.mapId).value_or(LedGroups{}));
        EXPECT_EQ(cmd->zoneTimer(EffectZone::Edge)->interval(), row_period_ms(*row, 3, c.type));
        cmd->stop(EffectZone::Edge);
        EXPECT_FALSE(cmd->apply(EffectZone::Main, PulseSettings{}));
        for (const GradientOps *other : kBoth) {
            if (other != c.ops) {
                EXPECT_FALSE(cmd->apply(EffectZone::Main, other->settings(c.type, stops, 1, true, 3, 2)));
            }
        }
    }
}

} // namespace

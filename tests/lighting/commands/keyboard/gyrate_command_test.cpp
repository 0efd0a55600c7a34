// The spiral rainbow on the command objects: the Tarsis keyboard's UK spiral
// reaches every key slot, the edge spiral runs the frame timer at 30 ms until
// another effect starts, and a strip device's external colour frame goes
// through the spiral's groups (what it shares with the wave: stops_effects_test).
#include "tests/lighting/commands/common/stops_effects.h"

#include "lighting/commands/gyrate_columns.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"

#include <QCoreApplication>

#include <set>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

class TarsisGyrate : public TarsisStopsFixture {
protected:
    void tick(EffectZone zone)
    {
        light_gyrate_cmd *g = gyrate();
        g->zoneTick(zone);
        g->zoneComputer(zone)->wait();
        QCoreApplication::processEvents();
    }
    light_gyrate_cmd *gyrate() const { return static_cast<light_gyrate_cmd *>(cmd->effect(EffectKind::Gyrate)); }
};

// In the UK layout the key spiral reaches every key slot the layout sends and the
// side bar, the upper part of Enter (slot 40, sent as the 0 key's LED) included.
TEST_F(TarsisGyrate, UkSpiralPaintsEveryKeySlotOfTheLayout)
{
    constexpr int kUk = 1;
    session.set_layout(kUk);
    fx::EffectEnvironment::setKeyboardLayout(kUk);
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::GyrateSettings{1, flatStops(200, 100, 50), 1, false, 4, 4}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Gyrate, kv::effects::EffectZone::Main));
    tick(EffectZone::Main);
    fx::EffectEnvironment::setKeyboardLayout(0);

    const FrameLayout &frame = cmd->descriptor().frame;
    const FrameSnapshot snap = cmd->frame_snapshot();
    int painted = 0;
    for (int slot = 0; slot < frame.edge.first; ++slot) {
        const bool keySlot = frame.sentKeys[kUk].contains(slot) || frame.insideExtra.contains(slot);
        const bool lit = keySlot;
        EXPECT_EQ(snap.red(slot), lit ? 160 : 0) << slot;
        EXPECT_EQ(snap.green(slot), lit ? 80 : 0) << slot;
        painted += lit ? 1 : 0;
    }
    EXPECT_EQ(painted, 113 + 11);
}

TEST_F(TarsisGyrate, EdgeSpiralRunsTheFrameTimerAtThirtyMsUntilAnotherStart)
{
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Edge, kv::effects::GyrateSettings{cmd->device_type(), flatStops(0, 250, 0), 0, false, 2, 2}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Gyrate, kv::effects::EffectZone::Edge));
    EXPECT_EQ(cmd->frames().period(), 30);
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Gyrate, kv::effects::EffectZone::Main)); // the key spiral is another start
    EXPECT_EQ(cmd->frames().period(), 40);
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Gyrate, kv::effects::EffectZone::Edge));
    EXPECT_EQ(cmd->frames().period(), 30);
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 1, 2, 3, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 100));
    EXPECT_EQ(cmd->frames().period(), 40);
}

TEST_F(TarsisGyrate, PictureColourBarLeavesTheFrameAlone)
{
    cmd->picture().set_color_select_btn_rgb_array(3, flatStops(9, 9, 9));
    cmd->picture().set_color_select_btn_rgb_array(7, flatStops(9, 9, 9));
    EXPECT_EQ(gyrate()->compute()->settings().picture.r, fx::gyrate_color_compute(flatStops(9, 9, 9)).r);
    QCoreApplication::processEvents();
    EXPECT_EQ(cmd->frame_snapshot().red(0), 0);
}

// A strip device (the premium headset stand: 25 LEDs, external frame map 300).
class StandLike : public light_control_cmd_base {
public:
    static CommandDescriptor descriptor()
    {
        CommandDescriptor d;
        d.deviceType = 3;
        d.frame.frameSlots = 25;
        d.waveMapBase = 300;
        return d;
    }
    StandLike() : light_control_cmd_base(descriptor()) {}

protected:
    int write_report(const unsigned char *) override { return 0; }
    bool device_ready() const override { return true; }
};

TEST(GyrateColumns, StandsExternalFramePaintsAllTwentyThreeGroups)
{
    StandLike stand;
    stand.broadcast().set_wave_column_map(std::make_unique<GyrateColumnMap>());
    QVector<int> red(11);
    for (int j = 0; j < 11; ++j)
        red[j] = 10 + 20 * j;
    stand.broadcast().mode_wave_left(red, QVector<int>(11, 5), QVector<int>(11, 6));
    const auto columns = expandWaveColumns(red);
    const fx::GyrateGroups groups = *fx::gyrateGroupsForMap(300);
    const FrameSnapshot snap = stand.frame_snapshot();
    for (int c = 0; c < kExpandedColumns; ++c) {
        for (int slot : groups.at(c))
            EXPECT_EQ(snap.red(slot), columns[c]) << "column " << c;
    }
    // columns 21 and 22 reach the stand's last two LEDs
    EXPECT_EQ(snap.red(23), columns[21]);
    EXPECT_EQ(snap.red(24), columns[22]);
    EXPECT_EQ(snap.green(24), 5);
}

} // namespace
} // namespace kv::commands::test

namespace kv::commands::test {
namespace {

// The device types whose command objects build a spiral controller.
TEST(GyrateOwners, TheTraitsTableListsTheSpiralForItsDevices)
{
    const std::set<int> owners{0, 1, 2, 3, 4, 5, 7, 9, 12, 16, 17, 18, 19, 20};
    for (int type = 0; type <= 20; ++type)
        EXPECT_EQ(kv::effects::has_effect(type, EffectKind::Gyrate), owners.count(type) > 0) << type;
}

} // namespace
} // namespace kv::commands::test

// The wave on the Tarsis keyboard: the key zone paints map 100's groups and
// the edge zone map 190's, the frame goes out, and the stop routines stop it.
#include "common/tarsis_fixture.h"

#include "lighting/effects/wave/light_wave_cmd.h"

#include <QCoreApplication>

#include <set>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

fx::ColourStops flatStops(int r, int g, int b)
{
    fx::ColourStops s;
    s.r.fill(r);
    s.g.fill(g);
    s.b.fill(b);
    return s;
}

std::set<int> slotsOf(int mapId)
{
    std::set<int> found;
    for (const QVector<int> &g : fx::waveGroupsForMap(mapId).value_or(fx::WaveGroups{}))
        found.insert(g.begin(), g.end());
    return found;
}

class TarsisWave : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
    }
    void tick(EffectZone zone)
    {
        wave()->zoneTick(zone);
        wave()->zoneComputer(zone)->wait();
        QCoreApplication::processEvents();
    }
    light_wave_cmd *wave() const { return static_cast<light_wave_cmd *>(cmd->effect(EffectKind::Wave)); }
};

TEST_F(TarsisWave, KeysAndEdgePaintTheirGroupsAndTheStopsStopThem)
{
    ASSERT_NE(wave(), nullptr);
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::WaveSettings{1, flatStops(200, 100, 50), 0, false, 4, 4}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
    EXPECT_EQ(wave()->zoneTimer(EffectZone::Main)->interval(), 40);
    tick(EffectZone::Main);
    const std::set<int> keys = slotsOf(100);
    FrameSnapshot snap = cmd->frame_snapshot();
    for (int slot = 0; slot < snap.size(); ++slot) {
        const bool lit = keys.count(slot) > 0;
        EXPECT_EQ(snap.red(slot), lit ? 160 : 0) << slot;
        EXPECT_EQ(snap.blue(slot), lit ? 40 : 0) << slot;
    }

    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Edge, kv::effects::WaveSettings{1, flatStops(0, 250, 0), 1, false, 0, 2}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Edge));
    EXPECT_EQ(wave()->zoneTimer(EffectZone::Edge)->interval(), 160);
    tick(EffectZone::Edge);
    snap = cmd->frame_snapshot();
    for (int slot = 141; slot <= 174; ++slot)
        EXPECT_EQ(snap.green(slot), 100) << slot;

    usb.clearCalls();
    cmd->send_cmd_to_keyboard();
    EXPECT_FALSE(reports().isEmpty());
    EXPECT_EQ(cmd->refused_calls(), 0);
    cmd->inside_timer_stop();
    EXPECT_FALSE(wave()->zoneRunning(EffectZone::Main));
    EXPECT_TRUE(wave()->zoneRunning(EffectZone::Edge));
    cmd->outside_all_timer_stop();
    EXPECT_FALSE(wave()->zoneRunning(EffectZone::Edge));
}

TEST_F(TarsisWave, PictureColourBarLeavesTheFramesAlone)
{
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::WaveSettings{1, flatStops(200, 100, 50), 0, false, 4, 4}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
    cmd->set_color_select_btn_rgb_array(2, flatStops(9, 9, 9));
    EXPECT_EQ(wave()->compute()->settings().picture.r.value(0), 9);
    EXPECT_EQ(wave()->compute()->settings().gradient.r.value(0), 200);
    cmd->effect_call(kv::effects::effect_stop(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
}

} // namespace
} // namespace kv::commands::test

// The radar on the Tarsis command object: the page's typed calls, the edge
// slots of its LED frame, the reports on the recording transport, the stop.
#include "common/tarsis_fixture.h"

#include "lighting/effects/radar/light_radar_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

// Follows the radar on the edge zone from the typed set and start calls, through the LED frame, to
// the bytes of the reports. SetUp connects the writer and runs test_init before it fetches the
// effect. The test then steps the zone by hand with tick, reads the frame back through litSlots,
// and stops the zone while a frame is still pending.
class RadarOnTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        radar = static_cast<light_radar_cmd *>(cmd->effect(fx::EffectKind::Radar));
    }
    void tick()
    {
        radar->zoneTick(EffectZone::Edge);
        // The frame is ready once wait returns, but its result is handed over through the event
        // loop, so processEvents has to follow before the frame is read.
        ASSERT_TRUE(radar->compute()->wait(5000));
        QCoreApplication::processEvents();
    }
    QVector<int> litSlots() const
    {
        const FrameSnapshot snap = cmd->frame_snapshot();
        QVector<int> lit;
        for (int slot = 0; slot < snap.size(); ++slot) {
            // Red alone decides, which is enough because the test sets a pure red colour.
            if (snap.red(slot) != 0)
                lit.append(slot);
        }
        return lit;
    }

    light_radar_cmd *radar = nullptr;
};

TEST_F(RadarOnTarsis, SweepsTheEdgeOntoTheWireUntilTheEdgeStop)
{
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Edge, fx::RadarSettings{1, 0, 255, 0, 0, 1, 2, 0})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Radar, EffectZone::Edge)));
    EXPECT_EQ(radar->zoneTimer(EffectZone::Edge)->interval(), 100);
    cmd->stop_timer();
    tick();
    tick();
    EXPECT_EQ(litSlots(), (QVector<int>{141, 142, 173, 174}));
    // 102 is 255 scaled by 2/5.
    EXPECT_EQ(cmd->frame_snapshot().red(141), 102);

    cmd->send_cmd_to_keyboard();
    int red = 0;
    for (const QByteArray &r : reports()) {
        // Byte 2 holds the number of entries, and each entry takes four bytes from byte 4 on, so
        // the red of entry 1 is byte 5 and that of entry 2 is byte 9.
        for (int k = 1; k <= byteAt(r, 2); ++k)
            red += byteAt(r, 4 * k + 1) == 102 ? 1 : 0;
    }
    EXPECT_EQ(red, 4);

    // The stop comes between the tick and the delivery of its frame, so the late result must not
    // light the edge again.
    radar->zoneTick(EffectZone::Edge);
    cmd->outside_all_timer_stop();
    ASSERT_TRUE(radar->compute()->wait(5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(radar->zoneRunning(EffectZone::Edge));
    EXPECT_TRUE(litSlots().isEmpty());
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test

// The raindrop and the snake marquee on the Tarsis command object, from the
// typed call to the reports on the wire.
#include "common/tarsis_fixture.h"

#include "lighting/effects/marquee/light_marquee_cmd.h"
#include "lighting/effects/rain/light_rain_cmd.h"
#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectKind;
using fx::EffectZone;

// Runs the raindrop and the marquee from their typed calls to the LED frame, and the raindrop on
// to the reports. Each test sets a zone, starts it, checks the timer interval and then steps the
// zone through tick instead of waiting for the timer. The drop's place is fixed by a scripted
// random source, so exact slots can be checked, while the marquee is checked by how many slots it
// lights. Both tests end with stops, after which the zone must stay quiet.
class RainMarqueeChannel : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        rain = static_cast<light_rain_cmd *>(cmd->effect(EffectKind::Rain));
        marquee = static_cast<light_marquee_cmd *>(cmd->effect(EffectKind::Marquee));
    }
    // One frame of the zone, handed over as the zone's timer would.
    void tick(fx::EffectController *c, EffectZone zone)
    {
        c->zoneTick(zone);
        ASSERT_TRUE(c->zoneComputer(zone)->wait(5000));
        QCoreApplication::processEvents();
    }
    // Red values of every entry sent since `from` reports.
    QVector<int> redsSent(int from) const
    {
        // The reports pile up over a test, so a caller notes their count before a send and passes
        // it as the start. Byte 2 is the entry count and the red of entry k is byte 4 * k + 1.
        QVector<int> reds;
        const QVector<QByteArray> out = reports();
        for (int i = from; i < out.size(); ++i) {
            for (int k = 1; k <= byteAt(out[i], 2); ++k)
                reds.append(byteAt(out[i], 4 * k + 1));
        }
        return reds;
    }

    light_rain_cmd *rain = nullptr;
    light_marquee_cmd *marquee = nullptr;
};

TEST_F(RainMarqueeChannel, ADropReachesTheWireWithItsTwinAndNothingAfterTheStop)
{
    ASSERT_TRUE(rain);
    auto script = fx::test::scriptRandom(rain->compute());
    // The script replaces the random draw, so the drop falls on slot 110; its twin at 109 lights
    // with the same red.
    script->values = {110};
    ASSERT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::RainSettings{1, 0, 255, 0, 0, 3, 4, false})));
    ASSERT_TRUE(cmd->effect_call(fx::effect_start(EffectKind::Rain, EffectZone::Main)));
    EXPECT_EQ(rain->zoneTimer(EffectZone::Main)->interval(), 80);
    tick(rain, EffectZone::Main);
    const auto snap = cmd->frame_snapshot();
    EXPECT_EQ(snap.red(109), 170);
    EXPECT_EQ(snap.red(110), 170);

    const int before = reports().size();
    cmd->send_cmd_to_keyboard();
    // One entry for slot 110 and one for its twin 109.
    EXPECT_EQ(redsSent(before).count(170), 2);

    ASSERT_TRUE(cmd->effect_call(fx::effect_stop(EffectKind::Rain, EffectZone::Main)));
    // A new drop would now land on slot 5, which was dark before, so any paint from the late tick
    // would show there.
    script->values = {5};
    rain->zoneTick(EffectZone::Main); // a late tick after the stop
    rain->compute()->wait(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(cmd->frame_snapshot().red(5), 0);
    EXPECT_EQ(cmd->refused_calls(), 0);
}

TEST_F(RainMarqueeChannel, TheMarqueeRunsAndTheStopsOfTheZoneEndIt)
{
    ASSERT_TRUE(marquee);
    ASSERT_TRUE(cmd->effect_call(
        fx::effect_set(EffectZone::Main, fx::MarqueeSettings{1, 0, 0, false, 4, 4, 0, 250, 0})));
    ASSERT_TRUE(cmd->effect_call(fx::effect_start(EffectKind::Marquee, EffectZone::Main)));
    EXPECT_EQ(marquee->zoneTimer(EffectZone::Main)->interval(), 30);
    tick(marquee, EffectZone::Main);
    int lit = 0;
    const auto snap = cmd->frame_snapshot();
    // Slots from 141 on belong to the edge, so the count stays below them. Green is counted
    // because the colour set above is 0, 250, 0.
    for (int slot = 0; slot < 141; ++slot)
        lit += snap.green(slot) > 0 ? 1 : 0;
    EXPECT_GE(lit, 10); // the snake, with the US copies of its LEDs

    ASSERT_TRUE(cmd->effect_call(
        fx::effect_set(EffectZone::Edge, fx::MarqueeSettings{1, 0, 0, false, 4, 4, 0, 0, 200})));
    ASSERT_TRUE(cmd->effect_call(fx::effect_start(EffectKind::Marquee, EffectZone::Edge)));
    tick(marquee, EffectZone::Edge);
    // The edge takes its own colour, and the 200 arrives undimmed in its first slot.
    EXPECT_EQ(cmd->frame_snapshot().blue(141), 200);

    // Each call ends one zone: the inside stop the keys, the outside stop the edge.
    cmd->inside_timer_stop();
    cmd->outside_all_timer_stop();
    EXPECT_FALSE(marquee->zoneRunning(EffectZone::Main));
    EXPECT_FALSE(marquee->zoneRunning(EffectZone::Edge));
    EXPECT_FALSE(marquee->zoneTimer(EffectZone::Main)->isActive());
    // Stopping a zone that has already stopped is still an accepted call.
    ASSERT_TRUE(cmd->effect_call(fx::effect_stop(EffectKind::Marquee, EffectZone::Main)));
}

} // namespace
} // namespace kv::commands::test

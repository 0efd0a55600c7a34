// The temperature effect and the greeting show on the Tarsis command object:
// their starts through the channel, what reaches the LED frame, and the stop
// of all_timer_stop, after which a frame still in flight paints nothing.
#include "common/tarsis_fixture.h"

#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/hello/light_hello_kv_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

class AllStopOnTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        // The base fixture must run first, because the lines below use its command object.
        TarsisFixture::SetUp();
        // The temperature is shared beyond this fixture, so it is reset before and after each
        // test; otherwise the 66 set below would leak into the next one.
        cpu_temperature = 0;
        connectWriter();
        cmd->test_init();
        // The cast does not check the type and keeps a null pointer null, which is why the tests
        // assert on it before use.
        cpu = static_cast<light_cpu_cmd *>(cmd->effect(fx::EffectKind::Cpu));
        hello = static_cast<light_hello_kv_cmd *>(cmd->effect(fx::EffectKind::Hello));
    }
    void TearDown() override
    {
        cpu_temperature = 0;
        TarsisFixture::TearDown();
    }
    // A frame is computed apart from this thread and painted through the event loop. So first wait
    // for the computation, at most five seconds, then run the events; without the second step the
    // LED frame would still be the old one.
    static void settle(fx::EffectController *c)
    {
        ASSERT_TRUE(c->zoneComputer(EffectZone::Main)->wait(5000));
        QCoreApplication::processEvents();
    }

    light_cpu_cmd *cpu = nullptr;
    light_hello_kv_cmd *hello = nullptr;
};

TEST_F(AllStopOnTarsis, TemperaturePaintsKeysAndEdgeUntilAllTimersStop)
{
    ASSERT_NE(cpu, nullptr);
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Cpu, EffectZone::Main)));
    EXPECT_TRUE(cmd->frames().active());
    EXPECT_EQ(cpu->zoneTimer(EffectZone::Main)->interval(), 40);
    // The start itself paints: no tick has run yet, and at temperature 0 these slots are already
    // full blue.
    for (int slot : {0, 140, 141, 174})
        EXPECT_EQ(cmd->frame_snapshot().blue(slot), 255) << slot;
    cpu_temperature = 66;
    cpu->zoneTick(EffectZone::Main);
    settle(cpu);
    EXPECT_EQ(cmd->frame_snapshot().red(174), 1);

    // Starts another frame and stops before any event is processed, so its result can arrive only
    // after the stop. If it were painted, the red value could move on from 1.
    cpu->zoneTick(EffectZone::Main);
    cmd->all_timer_stop();
    settle(cpu);
    EXPECT_FALSE(cpu->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->frame_snapshot().red(174), 1); // the late frame painted nothing
    EXPECT_EQ(cmd->refused_calls(), 0);
}

TEST_F(AllStopOnTarsis, TheGreetingShowPlaysUntilAllTimersStop)
{
    ASSERT_NE(hello, nullptr);
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::HelloStops{})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Hello, EffectZone::Main)));
    EXPECT_EQ(hello->zoneTimer(EffectZone::Main)->interval(), 50);
    // Each frame is settled before the next tick, so three ticks give frames 0, 1 and 2 in order.
    for (int frame = 0; frame < 3; ++frame) {
        hello->zoneTick(EffectZone::Main);
        settle(hello);
    }
    const FrameSnapshot shown = cmd->frame_snapshot();
    for (int slot : {0, 110, 137, 174})
        EXPECT_EQ(shown.red(slot), 38) << slot; // frame 2 of the white fade
    // The same race as in the temperature test: a fourth frame is begun, then stopped before it is
    // delivered, and red stays at the value of frame 2.
    hello->zoneTick(EffectZone::Main);
    cmd->all_timer_stop();
    settle(hello);
    EXPECT_FALSE(hello->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->frame_snapshot().red(0), 38);
}

} // namespace
} // namespace kv::commands::test

// The greeting show on the Tarsis GT, whose frame holds 120 slots: the show
// hands it the Tarsis numbering up to LED 174 and the frame keeps what fits.
#include "model_fixture.h"

#include "lighting/effects/hello/light_hello_kv_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;

TEST_F(ModelFixture, GreetingFramesKeepToTheGtFrame)
{
    auto *gt = make<light_control_cmd_tarsisgt>();
    gt->test_init();
    auto *hello = static_cast<light_hello_kv_cmd *>(gt->effect(fx::EffectKind::Hello));
    ASSERT_NE(hello, nullptr);
    gt->effect_call(fx::effect_set(fx::EffectZone::Main, fx::HelloStops{}));
    gt->effect_call(fx::effect_start(fx::EffectKind::Hello, fx::EffectZone::Main));
    for (int frame = 0; frame < 14; ++frame) { // up to frame 13, all white
        hello->zoneTick(fx::EffectZone::Main);
        ASSERT_TRUE(hello->compute()->wait(5000));
        QCoreApplication::processEvents();
    }
    const FrameSnapshot snap = gt->frame_snapshot();
    EXPECT_EQ(snap.size(), 120);
    for (int slot : {0, 104, 110})
        EXPECT_EQ(snap.red(slot), 247) << slot;
    EXPECT_EQ(snap.red(111), 0); // in no column group
    gt->all_timer_stop();
    EXPECT_FALSE(hello->zoneRunning(fx::EffectZone::Main));
}

} // namespace
} // namespace kv::commands::test

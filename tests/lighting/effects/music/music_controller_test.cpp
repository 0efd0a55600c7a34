/*
 * Drives light_music_cmd by hand, with fake computes and fixed levels in place of real drawing and
 * sound. The own type picks the compute that runs; the shown type picks the compute that receives
 * colours and decides whether LEDs get twins. A frame is one tick, a wait for the zone's computer
 * and a flush of posted events, after which the signal spies hold what was sent. The fakes log
 * their inputs in a record shared through the fixture and guarded by a lock. The process-wide sync
 * flag is cleared after each test.
 */
#include "lighting/effects/music/light_music_cmd.h"

#include "lighting/effects/framework/effect_environment.h"
#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using kv::effects::ColourSet;
using kv::effects::EffectZone;
using kv::effects::LedFrame;
using kv::effects::MusicFrameInput;
using kv::effects::test::drawersOfMaps;

namespace {

// What the fake computes saw and draw: each lights the LEDs of its list in
// slot 0's colour, so a frame shows which colours it copied.
struct Drawn {
    // Held while computeFrame appends and while a test reads the inputs. Both vectors grow under
    // the same lock, so entry i of each belongs to the same call.
    std::mutex lock;
    std::vector<int> types;
    std::vector<MusicFrameInput> inputs;
};

class FakeCompute : public kv::effects::MusicCompute {
public:
    FakeCompute(int type, Drawn &drawn, std::vector<int> leds) : type_(type), drawn_(drawn), leds_(std::move(leds)) {}
    void computeFrame(const MusicFrameInput &in, LedFrame &out) override
    {
        {
            std::lock_guard<std::mutex> g(drawn_.lock);
            drawn_.types.push_back(type_);
            drawn_.inputs.push_back(in);
        }
        // The lock is already released here, because out belongs to this call alone. Each LED gets
        // the same three values.
        for (int led : leds_)
            out.add(led, in.colours.r[0], in.colours.g[0], in.colours.b[0]);
    }

private:
    int type_;
    Drawn &drawn_;
    std::vector<int> leds_;
};

class FixedLevels : public kv::effects::MusicLevelSource {
public:
    // The values are all different, so a level can be tied to its index: levels[9] must read 100,
    // and the closing 0 is the eleventh band.
    kv::VolumeLevels levels() override { return {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}; }
};

// Red alone varies between calls, so the red of a sent LED tells which set_music_color call
// supplied the frame's colours.
ColourSet colours(int red)
{
    ColourSet s;
    s.r.fill(red);
    s.g.fill(2);
    s.b.fill(3);
    return s;
}

class MusicController : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs even when a failed ASSERT leaves a test early, so a sync flag switched on there
        // cannot leak into the next test.
        kv::effects::EffectEnvironment::setSyncAnyActive(false);
    }

    std::unique_ptr<light_music_cmd> make(int ownType, std::vector<int> leds = {12, 65, 0})
    {
        // The compute factory keeps its own copy of the LED list but refers to the fixture's
        // record. That record outlives the controllers, which are locals of the test bodies.
        auto cmd = std::make_unique<light_music_cmd>(
            nullptr,
            [this, leds](int type) { return std::make_unique<FakeCompute>(type, drawn, leds); },
            [] { return std::make_unique<FixedLevels>(); });
        cmd->setDeviceType(ownType);
        return cmd;
    }

    // The owner's device context shows `type`.
    static void show(light_music_cmd &cmd, int type) { cmd.setShownType(type); }

    // One tick of the running zone, delivered.
    static void frame(light_music_cmd &cmd)
    {
        // Ticking directly avoids waiting for the timer. The results are posted to this thread, so
        // they must be flushed after the wait or the spies would still be empty. A timeout ends
        // this helper but not the test that called it.
        cmd.zoneTick(EffectZone::Main);
        ASSERT_TRUE(cmd.zoneComputer(EffectZone::Main)->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    static std::vector<int> leds(const QSignalSpy &spy)
    {
        // Keeps the order of emission and any repeats, so a comparison also catches an LED sent
        // twice or out of place.
        std::vector<int> out;
        for (const QList<QVariant> &call : spy)
            out.push_back(call.at(0).toInt());
        return out;
    }

    Drawn drawn;
};

TEST_F(MusicController, StartsAndStopsOnlyItsOwnTypeIdempotently)
{
    auto cmd = make(6);
    cmd->mode_music_mode_compute_start();
    QTimer *timer = cmd->zoneTimer(EffectZone::Main);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 50);
    cmd->mode_music_mode_compute_start();
    // The second start must reuse the first timer; a new one would show up as another child.
    EXPECT_EQ(cmd->findChildren<QTimer *>().size(), 1);
    EXPECT_EQ(cmd->zoneComputer(EffectZone::Main), cmd->compute(6));
    cmd->mode_music_mode_compute_stop();
    cmd->mode_music_mode_compute_stop();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(cmd->zoneRunning(EffectZone::Main));

    // Type 0 has a compute that never runs; types 8, 14 and 20 have none.
    for (int type : {0, 8, 14, 20}) {
        auto other = make(type);
        other->mode_music_mode_compute_start();
        other->mode_music_mode_compute_stop();
        EXPECT_EQ(other->zoneTimer(EffectZone::Main), nullptr) << type;
        EXPECT_FALSE(other->zoneRunning(EffectZone::Main)) << type;
    }
    EXPECT_NE(cmd->compute(0), nullptr);
    EXPECT_EQ(cmd->compute(8), nullptr);
}

// A model drawing another's LED maps runs that type's compute.
TEST_F(MusicController, EachModelRunsTheComputeOfTheLedMapsItDraws)
{
    // The running compute is compared by pointer with compute(5), so a model with its own number
    // still has to share type 5's compute.
    for (int type : drawersOfMaps(5)) {
        auto cmd = make(type);
        cmd->mode_music_mode_compute_start();
        EXPECT_TRUE(cmd->zoneRunning(EffectZone::Main)) << type;
        EXPECT_EQ(cmd->zoneComputer(EffectZone::Main), cmd->compute(5)) << type;
        cmd->mode_music_mode_compute_stop();
    }
}

TEST_F(MusicController, ColoursGoToTheShownTypesCompute)
{
    // Type 8 has no compute. Its colours are recorded under type 8 but reach no compute, not even
    // that of own type 4.
    auto cmd = make(4);
    show(*cmd, 8);
    cmd->set_music_color(2, colours(9));
    EXPECT_EQ(cmd->recorded_type(), 8);
    for (int type = 0; type < light_music_cmd::kTypes; ++type) {
        if (cmd->compute(type)) {
            EXPECT_FALSE(cmd->compute(type)->hasColours()) << type;
        }
    }
    show(*cmd, 4);
    cmd->set_music_color(2, colours(9));
    EXPECT_EQ(cmd->recorded_type(), 4);
    EXPECT_TRUE(cmd->compute(4)->hasColours());
    EXPECT_EQ(cmd->compute(4)->mode(), 2);

    // The flag reaches the type-0 compute only while type 0 or 1 is shown.
    cmd->set_mode_music(1);
    // Type 4 is still shown at this point, so the flag set just above is dropped.
    EXPECT_EQ(cmd->compute(0)->musicFlag(), 0);
    show(*cmd, 1);
    cmd->set_mode_music(1);
    EXPECT_EQ(cmd->compute(0)->musicFlag(), 1);
}

TEST_F(MusicController, TarsisTwinsFollowTheirLedInOrder)
{
    auto cmd = make(1);
    QSignalSpy spy(cmd.get(), &light_music_cmd::cmd_change_signle_color);
    show(*cmd, 1);
    cmd->set_music_color(0, colours(200));
    cmd->mode_music_mode_compute_start();
    frame(*cmd);
    // LED 12 is followed by 133, 134 and 135, LED 0 by 104 and 105, and LED 65 stands alone: three
    // drawn LEDs become eight signals. Entry 1 is the twin 133, so the next check shows that a
    // twin carries its LED's colour.
    EXPECT_EQ(leds(spy), (std::vector<int>{12, 133, 134, 135, 65, 0, 104, 105}));
    EXPECT_EQ(spy.at(1).at(1).toInt(), 200);

    // Another device shown: each LED once.
    spy.clear();
    // Type 1's compute keeps running with the colours it already had; the new ones go to type 6's.
    // Only the twins depend on the shown type here.
    show(*cmd, 6);
    cmd->set_music_color(0, colours(200));
    frame(*cmd);
    EXPECT_EQ(leds(spy), (std::vector<int>{12, 65, 0}));
}

TEST_F(MusicController, AFrameCopiesTheColoursItStartsWith)
{
    auto cmd = make(5);
    QSignalSpy spy(cmd.get(), &light_music_cmd::cmd_change_signle_color);
    show(*cmd, 5);
    cmd->mode_music_mode_compute_start();
    frame(*cmd); // no colours yet: nothing drawn
    EXPECT_EQ(spy.size(), 0);
    cmd->set_music_color(1, colours(40));
    frame(*cmd);
    cmd->set_music_color(1, colours(41));
    frame(*cmd);
    // Two coloured frames of three LEDs each: entries 0 to 2 come from the first, 3 to 5 from the
    // second.
    ASSERT_EQ(spy.size(), 6);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 40);
    EXPECT_EQ(spy.at(3).at(1).toInt(), 41);
    std::lock_guard<std::mutex> g(drawn.lock);
    // Three frames ran but only two reached computeFrame: the one without colours stopped before
    // it.
    ASSERT_EQ(drawn.inputs.size(), 2u);
    EXPECT_EQ(drawn.inputs[0].mode, 1);
    EXPECT_EQ(drawn.inputs[0].levels[9], 100);
}

TEST_F(MusicController, KeyboardFramesRelayTheirLevelsWhileSyncIsOn)
{
    // Type 12 must relay its levels to the fans and type 6 must not. Sync is switched off at the
    // end of each round, because the next type's first frame expects it off.
    for (int type : {12, 6}) {
        auto cmd = make(type);
        QSignalSpy fans(cmd.get(), &light_music_cmd::cmd_change_wirra_music_color);
        show(*cmd, type);
        cmd->set_music_color(2, colours(1));
        cmd->mode_music_mode_compute_start();
        frame(*cmd);
        EXPECT_EQ(fans.size(), 0) << type; // sync off
        kv::effects::EffectEnvironment::setSyncAnyActive(true);
        frame(*cmd);
        if (type == 12) {
            ASSERT_EQ(fans.size(), 1);
            EXPECT_EQ(fans.at(0).at(0).toInt(), 2);
            const auto levels = fans.at(0).at(1).value<QVector<int>>();
            EXPECT_EQ(levels, (QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
        } else {
            EXPECT_EQ(fans.size(), 0);
        }
        kv::effects::EffectEnvironment::setSyncAnyActive(false);
    }
}

TEST_F(MusicController, TheTypedChannelReachesTheController)
{
    auto cmd = make(4);
    show(*cmd, 4);
    kv::effects::MusicColours call{1, colours(7)};
    EXPECT_TRUE(cmd->apply(EffectZone::Main, call));
    EXPECT_EQ(cmd->compute(4)->mode(), 1);
    // An interval of -1 leaves the controller's own 50 ms in force.
    cmd->start(EffectZone::Main, -1);
    EXPECT_EQ(cmd->zoneTimer(EffectZone::Main)->interval(), 50);
    cmd->stop(EffectZone::Main);
    EXPECT_FALSE(cmd->zoneRunning(EffectZone::Main));
    EXPECT_FALSE(cmd->apply(EffectZone::Edge, call));
}

} // namespace

/*
 * Checks a scripted light show at three levels: the list of frames the script yields, the function
 * that turns one script frame into key and fan colours, and the controller that plays the show on
 * a timer. The frame tests call that function directly and pass their own state, whose position
 * moves the show on from call to call. The controller tests tick the zone, wait for the computer
 * and then deliver the posted events, because the receiver gets its colours only in that last
 * step.
 */
#include "lighting/effects/hello/light_hello_kv_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

using Colour = std::array<int, 3>;

// The caller keeps the state, so repeated calls with the same one play successive frames.
LedFrame frameOf(const HelloEffect::Settings &s, HelloEffect::State &st)
{
    NoRandom random;
    LedFrame out;
    HelloEffect::computeFrame(s, st, FrameInputs{}, random, out);
    return out;
}

// The LEDs of the script frame that are not black.
QVector<int> litOf(const HelloFrame &f)
{
    QVector<int> lit;
    for (int k = 0; k < kHelloColours; ++k) {
        if (f.colours[k] != Colour{0, 0, 0})
            lit.append(k);
    }
    return lit;
}

TEST(HelloScript, FramesOfTheShow)
{
    HelloKV hello;
    const QVector<HelloFrame> script = hello.getUserScriptList();
    ASSERT_EQ(script.size(), 216);
    EXPECT_TRUE(litOf(script[0]).isEmpty());
    for (const Colour &c : script[13].colours)
        EXPECT_EQ(c, (Colour{247, 247, 247}));
    EXPECT_EQ(script[71].colours[0], (Colour{85, 85, 85})); // the last of the fast fades
    EXPECT_EQ(litOf(script[72]), QVector<int>{0});
    EXPECT_EQ(script[72].colours[0], (Colour{255, 0, 0}));
    // Slot 0 was at 255 two frames earlier, so a passed slot fades over several frames and does
    // not go black at once.
    EXPECT_EQ(script[74].colours[0], (Colour{25, 0, 0})); // the comet's tail
    EXPECT_EQ(litOf(script[86]), QVector<int>{0});
    EXPECT_EQ(script[86].colours[0], (Colour{255, 127, 127}));
    // The single light on slot 0 splits into slots 1 and 10, so slot 11 stays dark here.
    EXPECT_EQ(litOf(script[87]), (QVector<int>{1, 10}));
    EXPECT_EQ(script[149].colours[0], (Colour{0, 127, 255}));
    EXPECT_EQ(script[149].colours[11], (Colour{0, 0, 255}));
    EXPECT_EQ(litOf(script[149]).size(), 12);
    EXPECT_EQ(litOf(script[168]), (QVector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(litOf(script[170]), (QVector<int>{0, 2, 4, 6, 8, 10}));
}

TEST(HelloFrames, TwelveColoursStretchOverTheKeyColumns)
{
    HelloFrame f;
    f.colours[0] = {255, 0, 0};
    f.colours[2] = {0, 100, 7};
    f.colours[10] = {9, 9, 9};
    f.colours[11] = {200, 200, 200};
    HelloEffect::Settings s;
    // The last frame of a script is not shown, so f stands twice and the first copy is painted.
    s.frames = {f, f};
    HelloEffect::State st;
    const LedFrame out = frameOf(s, st);
    // Even group g takes colour g/2; an odd group lies halfway between its neighbours, with half
    // the difference cut towards zero. Falling from 255 to 0 gives 255 - 127 = 128, rising from 0
    // to 7 gives 3, and falling from 7 to 0 gives 4.
    const struct {
        int group;
        Colour colour;
    } cases[] = {
        {0, {255, 0, 0}}, {1, {128, 0, 0}}, {2, {0, 0, 0}}, {3, {0, 50, 3}}, {4, {0, 100, 7}},
        {5, {0, 50, 4}},  {19, {4, 4, 4}},  {20, {9, 9, 9}}, // c[11] never reaches the keys
    };
    for (const auto &c : cases) {
        const int led = HelloEffect::group(c.group).first();
        for (const LedColour &l : out.leds) {
            if (l.led == led) {
                EXPECT_EQ((Colour{l.r, l.g, l.b}), c.colour) << c.group;
            }
        }
    }
    ASSERT_TRUE(out.hasFanFrame);
    EXPECT_EQ(out.fanFrameR.size(), 12);
    // The fans get the twelve colours unstretched, so slot 11 does arrive here.
    EXPECT_EQ(out.fanFrameR.at(11), 200);
    EXPECT_EQ(out.fanFactors, QVector<float>(11, 1.0f));
}

TEST(HelloFrames, GroupsCoverTheTarsisNumberingOnce)
{
    QSet<int> seen;
    int total = 0;
    for (int g = 0; g < kHelloGroups; ++g) {
        for (int led : HelloEffect::group(g)) {
            seen.insert(led);
            ++total;
            EXPECT_GE(led, 0);
            EXPECT_LE(led, 174);
        }
    }
    // The set drops repeats, so equal counts mean that no LED sits in two groups.
    EXPECT_EQ(seen.size(), total);
    EXPECT_EQ(HelloEffect::group(0).size(), 16);
    EXPECT_EQ(HelloEffect::group(13).size(), 22);
    EXPECT_EQ(HelloEffect::group(13).last(), 160);
    EXPECT_EQ(HelloEffect::group(20).last(), 174);
    EXPECT_TRUE(HelloEffect::group(21).isEmpty());
}

TEST(HelloFrames, NothingBeforeTheShowIsPreparedAndALoopOf215)
{
    HelloEffect::Settings none;
    HelloEffect::State st;
    const LedFrame idle = frameOf(none, st);
    EXPECT_TRUE(idle.leds.isEmpty());
    EXPECT_FALSE(idle.hasFanFrame);

    HelloEffect::Settings s;
    s.frames = HelloKV().getUserScriptList();
    const LedFrame first = frameOf(s, st);
    for (const LedColour &l : first.leds)
        EXPECT_EQ(l.r + l.g + l.b, 0);
    // The call without frames left the position at 0, so one painted frame and these 214 bring it
    // to 215.
    for (int frame = 1; frame < 215; ++frame)
        frameOf(s, st);
    EXPECT_EQ(st.position, 215);
    frameOf(s, st); // the last frame of the script is never shown
    EXPECT_EQ(st.position, 1);
}

class HelloController : public ::testing::Test {
protected:
    void SetUp() override { got.connectTo(&cmd); }
    void tick()
    {
        cmd.zoneTick(EffectZone::Main);
        ASSERT_TRUE(cmd.compute()->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    light_hello_kv_cmd cmd;
    Received got;
};

TEST_F(HelloController, TheShowRunsAt50MsAndGoesOnWhereItStopped)
{
    QSignalSpy fans(&cmd, &light_hello_kv_cmd::cmd_wirra_compute_color_sand_cmd);
    EXPECT_TRUE(cmd.apply(EffectZone::Main, HelloStops{}));
    EXPECT_FALSE(cmd.apply(EffectZone::Edge, HelloStops{}));
    cmd.start(EffectZone::Main, 40);
    // The 40 passed to start has no effect on the interval.
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 50);
    for (int i = 0; i < 14; ++i)
        tick();
    ASSERT_EQ(fans.count(), 14);
    EXPECT_EQ(fans.last().at(0).value<QVector<int>>(), QVector<int>(12, 247)); // frame 13
    cmd.mode_hello_kv_stop();
    cmd.set_hello_kv({}); // preparing again keeps the position
    cmd.mode_hello_kv();
    tick();
    // Frame 14 is 228; a show begun anew would give the black frame 0.
    EXPECT_EQ(fans.last().at(0).value<QVector<int>>(), QVector<int>(12, 228));
}

TEST_F(HelloController, NoColourArrivesAfterAStop)
{
    cmd.set_hello_kv({});
    cmd.mode_hello_kv();
    tick();
    EXPECT_EQ(got.frames, 1);
    got.clear();
    cmd.zoneTick(EffectZone::Main);
    // The stop falls between the tick and the delivery, so a frame already under way has to be
    // dropped.
    cmd.mode_hello_kv_stop();
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    EXPECT_TRUE(got.main.isEmpty());
}

} // namespace

/*
 * Checks a bouncing bar of light at two levels. The ScanStep tests drive scanStep directly over a
 * ScanSection and watch the positions its callback reports. The Scan fixture goes through
 * light_scan_cmd instead: set_scan_mode stores the device, colour and pace, and frame() then pulls
 * one frame at a time from the compute object, with no timer or event delivery. Random colours
 * come from a script that is queued before the mode is set.
 */
#include "lighting/effects/scan/light_scan_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// The lit positions after each step, as "a-b" or "a".
QString litRange(QVector<int> lit)
{
    std::sort(lit.begin(), lit.end());
    if (lit.isEmpty())
        return QStringLiteral("-");
    return lit.size() == 1 ? QString::number(lit.first())
                           : QStringLiteral("%1-%2").arg(lit.first()).arg(lit.last());
}

TEST(ScanStep, BarOfThreeOnEightPositionsBouncesAndShrinks)
{
    ScanSection s{8, 3};
    const QStringList expected = {"1-2", "1-3", "2-4", "3-5", "4-6", "5-7", "6-8", "7-8", "8",
                                  "7-8", "6-8", "5-7", "4-6", "3-5", "2-4", "1-3", "1-2", "1",
                                  "1-2", "1-3"};
    // The set outlives the frame: a position counts as lit until the callback reports it black.
    QSet<int> shown;
    QStringList got;
    QVector<int> turns;
    for (int frame = 1; frame <= expected.size(); ++frame) {
        QVector<int> blackFirst;
        bool litSeen = false;
        const bool turned = scanStep(s, [&](int pos, bool lit) {
            if (lit) {
                shown.insert(pos);
                litSeen = true;
            } else {
                EXPECT_FALSE(litSeen) << "black after lit in frame " << frame;
                shown.remove(pos);
            }
        });
        if (turned)
            turns.append(frame);
        got << litRange(QVector<int>(shown.begin(), shown.end()));
    }
    EXPECT_EQ(got, expected);
    // One leg takes 8 + 3 - 2 = 9 steps, so the turns fall on frames 9 and 18, where a single
    // position (8, then 1) is still lit.
    EXPECT_EQ(turns, (QVector<int>{9, 18}));
}

TEST(ScanStep, RoundTripIsTwiceLengthPlusWidthLessTwo)
{
    const int cases[][3] = {{20, 4, 44}, {6, 3, 14}, {8, 3, 18}, {5, 3, 12}};
    for (const auto &c : cases) {
        ScanSection s{c[0], c[1]};
        const ScanSection start = s;
        int frames = 0;
        do {
            scanStep(s, [](int, bool) {});
            // A round trip ends when position, direction and shrink state all match the start
            // again, since the bar passes the same places on its way back. The cap of 1000 turns a
            // state that never recurs into a failed count instead of an endless loop.
            ++frames;
        } while (!(s.pos == start.pos && s.back == start.back && s.shrink == start.shrink) && frames < 1000);
        EXPECT_EQ(frames, c[2]) << c[0] << "/" << c[1];
    }
}

class Scan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeping the script's shared state lets a test queue draws beforehand and read the number
        // of draws afterwards.
        script = scriptRandom(cmd.compute());
        got.connectTo(&cmd);
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    void tick()
    {
        cmd.zoneTick(EffectZone::Edge);
        ASSERT_TRUE(cmd.compute()->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    light_scan_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    Received got;
};

TEST_F(Scan, FirstFrameLightsTheStartOfEachSection)
{
    for (int device : drawersOfMaps(1)) {
        cmd.set_scan_mode(device, 0, 255, 255, 255, 4, 4);
        EXPECT_EQ(ledsOf(frame()), (QVector<int>{147, 148, 141, 142, 167, 168})) << device;
    }
    for (int device : drawersOfMaps(12)) {
        cmd.set_scan_mode(device, 0, 255, 255, 255, 4, 4);
        // The first four LEDs are two positions shown on two runs: 141 with 166, then 142 with
        // 167, always 25 apart.
        EXPECT_EQ(ledsOf(frame()), (QVector<int>{141, 166, 142, 167, 186, 187, 161, 162})) << device;
    }
}

TEST_F(Scan, CalderLongRunsAlwaysMatch)
{
    cmd.set_scan_mode(12, 0, 10, 200, 30, 4, 4);
    // Colours carry over from frame to frame here, so LEDs a frame leaves out keep their last
    // value. The 191 entries cover LED numbers up to 190.
    std::array<std::array<int, 3>, 191> strip{};
    for (int n = 0; n < 100; ++n) {
        for (const LedColour &c : frame().leds)
            strip[c.led] = {c.r, c.g, c.b};
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(strip[141 + i], strip[166 + i]) << "frame " << n << " position " << i + 1;
    }
}

TEST_F(Scan, DeviceWithoutAStripStoresTheSpeedAndStartsNothing)
{
    cmd.set_scan_mode(5, 1, 0, 255, 0, 1, 3);
    EXPECT_EQ(cmd.scan_device(), 5);
    EXPECT_EQ(cmd.scan_speed(), 1);
    cmd.mode_scan();
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Edge));
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Edge)->isActive());
    EXPECT_TRUE(frame().leds.isEmpty());
    // The call passed mode 1, so a mode still at 0 shows that its settings did not reach the
    // compute object.
    EXPECT_EQ(cmd.compute()->settings().mode, 0);
}

TEST_F(Scan, RandomColoursChangeAtTheTurnsThroughTheEffectGenerator)
{
    queueColour(*script, 2, 7, 8);  // short bars, at the first short bar's far end (frame 7)
    queueColour(*script, 1, 9, 10); // short bars again (frame 21)
    cmd.set_scan_mode(1, 1, 255, 0, 0, 4, 4);
    QVector<std::array<int, 3>> longAt, shortAt;
    for (int n = 1; n <= 22; ++n) {
        const LedFrame f = frame();
        for (const LedColour &c : f.leds) {
            if (c.r + c.g + c.b == 0)
                continue;
            if (c.led >= 141 && c.led <= 146)
                shortAt.append({c.r, c.g, c.b});
        }
        if (n == 7) {
            EXPECT_EQ(shortAt.last(), (std::array<int, 3>{204, 0, 0}));
        }
        if (n == 8) { // blue full: a draw the page's own rule reaches
            // The turn frame still shows the old red; the new colour appears one frame later. At
            // level 4 the queued 7 and 8 become 7 x 4 / 5 = 5 and 8 x 4 / 5 = 6, and the full
            // channel 204.
            EXPECT_EQ(shortAt.last(), (std::array<int, 3>{5, 6, 204}));
        }
        if (n == 22) {
            EXPECT_EQ(shortAt.last(), (std::array<int, 3>{7, 204, 8}));
        }
    }
    // Two colour changes at three draws apiece. Nothing else may draw in these 22 frames, or the
    // queued values would land on the wrong change.
    EXPECT_EQ(script->draws, 6);
}

} // namespace

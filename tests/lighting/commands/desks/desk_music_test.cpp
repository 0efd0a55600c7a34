// The desks' music display: the three modes on LED positions 0..277, through
// the premium desk's sync slot (nothing is sent; the frame changes).
#include "desk_fixture.h"

#include "lighting/commands/light_control_cmd_kvrdisk.h"

#include <climits>
#include <set>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// Each test fills the whole desk with a marker colour, feeds one set of band levels to the desk's
// current music mode and reads the result back from a frame snapshot. An LED that still shows the
// marker was left alone, while a dark one was switched off on purpose, so the tests can tell the
// two apart. One desk object keeps its frame and its colour cycle between calls, which makes the
// order of calls within a test matter. The last test calls the step function directly, with no
// desk at all.
constexpr int kMarker = 7;  // a colour the music modes never draw

class DeskMusic : public DeskFixture {
protected:
    // The marker has to be painted after make(), since that builds a new desk, and before the
    // first runMusicMode() of the test. Each call replaces the desk of the previous one, so a
    // pointer from an earlier call must not be used again.
    light_control_cmd_kvrdisk *musicDesk(int mode)
    {
        auto *d = make<light_control_cmd_kvrdisk>(0x07D1);
        d->receiveSyncSingleRGB(kMarker, kMarker, kMarker);
        d->setMusicMode(mode);
        return d;
    }
    // make() clears the recorded calls after the hello, so whatever is listed here was written by
    // the test's own steps.
    QVector<QByteArray> frames() const { return usb.writes(0x01); }
};

bool isMarker(const FrameSnapshot &f, int led)
{
    return f.red(led) == kMarker && f.green(led) == kMarker && f.blue(led) == kMarker;
}

bool hasColour(const FrameSnapshot &f, int led, const std::array<int, 3> &c)
{
    return f.red(led) == c[0] && f.green(led) == c[1] && f.blue(led) == c[2];
}

const std::array<int, 3> kDark{0, 0, 0};

TEST_F(DeskMusic, WholeDeskFollowsLevelFiveInTheCycleColours)
{
    light_control_cmd_kvrdisk *d = musicDesk(0);
    const MusicColourTable colours = defaultMusicColours();

    // The other five bands stand at 90 while band 5 is 0: if this mode read one of them, the
    // marker would be painted over. A silent band 5 also leaves the colour cycle at 0.
    QVector<int> levels(6, 90);
    levels[5] = 0;
    d->runMusicMode(levels);
    EXPECT_EQ(d->music_cycle(), 0);
    for (int led = 0; led < 278; ++led)
        ASSERT_TRUE(isMarker(d->frame_snapshot(), led)) << led;

    levels[5] = 50;
    // Seven steps over six colours show the wrap: step 6 uses colour 6 % 6 = 0 again. Level 50
    // halves each channel with integer division, so a channel of 255 would be expected as 127.
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        d->runMusicMode(levels);
        const auto &c = colours[static_cast<size_t>(step % 6)];
        const FrameSnapshot f = d->frame_snapshot();
        for (int led = 0; led < 278; ++led)
            ASSERT_TRUE(hasColour(f, led, {c[0] / 2, c[1] / 2, c[2] / 2})) << led;
        EXPECT_EQ(d->music_cycle(), (step + 1) % 6);
    }
    // A new mode keeps the cycle where it is.
    d->setMusicMode(0);
    // Seven drawn steps leave the cycle at 7 % 6 = 1. A reset on the mode change would give 0
    // here.
    EXPECT_EQ(d->music_cycle(), 1);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(DeskMusic, FourBarsDrawTheirFormulas)
{
    const MusicColourTable c = defaultMusicColours();
    light_control_cmd_kvrdisk *d = musicDesk(1);
    // Bar 0 at 30: LEDs 0..6 lit, 7..41 off; bar 1 at 20: 81..100 lit, 41..80
    // and 101..140 off; bar 2 at 10 draws nothing; bar 3 at 40: 210..247 lit,
    // 180..209 and 248..277 off.
    d->runMusicMode({30, 20, 10, 40, 0, 0});
    const FrameSnapshot f = d->frame_snapshot();
    for (int led = 0; led < 278; ++led) {
        SCOPED_TRACE(led);
        // The order of these branches carries the ranges. 101..140 must be caught before the test
        // for 179, which then stands for 141..179 only, and the last else is left with 180..209
        // and 248..277.
        if (led <= 6)
            EXPECT_TRUE(hasColour(f, led, c[0]));
        else if (led <= 80 || (led >= 101 && led <= 140))
            EXPECT_TRUE(hasColour(f, led, kDark));
        else if (led <= 100)
            EXPECT_TRUE(hasColour(f, led, c[1]));
        else if (led <= 179)
            EXPECT_TRUE(isMarker(f, led));  // bar 2 below 20 leaves them
        else if (led >= 210 && led <= 247)
            EXPECT_TRUE(hasColour(f, led, c[3]));
        else
            EXPECT_TRUE(hasColour(f, led, kDark));
    }

    // Bar 2 at 30 lights 175..179 and darkens 140..174; an odd bar 0 level
    // switches off from its own odd step.
    d->runMusicMode({21, 20, 30, 40});
    const FrameSnapshot g = d->frame_snapshot();
    for (int led = 175; led <= 179; ++led)
        EXPECT_TRUE(hasColour(g, led, c[2])) << led;
    for (int led = 140; led <= 174; ++led)
        EXPECT_TRUE(hasColour(g, led, kDark)) << led;
    // LED 2 was lit by the first call at level 30, so finding it dark shows that a lower level
    // clears what a higher one drew.
    EXPECT_TRUE(hasColour(g, 1, c[0]));
    EXPECT_TRUE(hasColour(g, 2, kDark));

    // Any of the four levels at 0: nothing changes.
    d->receiveSyncSingleRGB(kMarker, kMarker, kMarker);
    // The four calls share one frame and nothing repaints the marker in between, so a single check
    // after the loop covers all four positions of the zero.
    for (int zero = 0; zero < 4; ++zero) {
        QVector<int> levels{50, 50, 50, 50, 50, 50};
        levels[zero] = 0;
        d->runMusicMode(levels);
    }
    for (int led = 0; led < 278; ++led)
        ASSERT_TRUE(isMarker(d->frame_snapshot(), led)) << led;
}

TEST_F(DeskMusic, OneBandLightsItsStepsThenSwitchesOffTheRest)
{
    const MusicColourTable c = defaultMusicColours();
    light_control_cmd_kvrdisk *d = musicDesk(2);
    QVector<int> levels(6, 0);
    d->runMusicMode(levels);
    for (int led = 0; led < 278; ++led)
        ASSERT_TRUE(isMarker(d->frame_snapshot(), led)) << led;

    // Only band 4 is above 0, so whatever is drawn below comes from that band.
    levels[4] = 35;
    d->runMusicMode(levels);
    const FrameSnapshot f = d->frame_snapshot();
    // Steps 32..34 lit 15..20, steps 40..44 darkened 16..20 again.
    for (int led = 11; led <= 15; ++led)
        EXPECT_TRUE(hasColour(f, led, c[0])) << led;
    // These LEDs belong to lit steps and to later dark ones. They end dark because the dark steps
    // are applied last; the opposite order would leave them lit.
    for (int led = 16; led <= 20; ++led)
        EXPECT_TRUE(hasColour(f, led, kDark)) << led;
    // Step 24 (lit): 277, 0, 180, 179; step 0: 229, 230, 228, 227.
    for (int led : {277, 0, 180, 179, 229, 230, 228, 227})
        EXPECT_TRUE(hasColour(f, led, c[0])) << led;
    // LEDs 76..88 belong to no step.
    for (int led = 76; led <= 88; ++led)
        EXPECT_TRUE(isMarker(f, led)) << led;
}

TEST_F(DeskMusic, MissingBandsReadAsZero)
{
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        light_control_cmd_kvrdisk *d = musicDesk(mode);
        d->runMusicMode({});
        // Five levels fill bands 0..4. Modes 1 and 2 find their bands among them and would draw,
        // so only modes 0 and 3 are given this second call.
        if (mode == 0 || mode == 3)
            d->runMusicMode({90, 90, 90, 90, 90});  // no band 5
        for (int led = 0; led < 278; ++led)
            ASSERT_TRUE(isMarker(d->frame_snapshot(), led)) << led;
        EXPECT_EQ(d->music_cycle(), 0);
    }
}

TEST(DeskMusicLevels, LevelsOutsideTheRangeAreTakenAtItsEnds)
{
    const MusicColourTable colours = defaultMusicColours();
    const QVector<int> huge(6, INT_MAX), full(6, 100), negative(6, -5);
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        // The step function takes the cycle counter by reference, so each call gets its own,
        // starting at 0. With a shared counter the second call could draw in the next colour and
        // the comparison would fail for the wrong reason.
        int a = 0, b = 0, c = 0;
        EXPECT_EQ(deskMusicStep(mode, huge, colours, a), deskMusicStep(mode, full, colours, b));
        // A level of -5 counts as 0, which yields no LED changes and does not move the cycle.
        EXPECT_TRUE(deskMusicStep(mode, negative, colours, c).isEmpty());
        EXPECT_EQ(c, 0);
    }
}

} // namespace

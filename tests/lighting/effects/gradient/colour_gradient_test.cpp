/*
 * Checks, in exact integers, the colour tables that the gradient builders make from eleven stops.
 * Each test fills a ColourStops, hands it to a builder and reads the channels of the resulting
 * GradientTable. Stop k lies on entry 2k, and the entries between two used stops move by a step
 * whose fraction is dropped. Stops 0 and 10 count whatever their flags say, while a stop between
 * them counts when it is flagged as used.
 */
#include "lighting/effects/gradient/colour_gradient.h"

#include <gtest/gtest.h>

using namespace kv::effects;

namespace {

// Stops 1 to 9 stay unused, so a builder blends straight from stop 0 to stop 10 unless a test
// flags one between them.
ColourStops ends(int r0, int g0, int b0, int r10, int g10, int b10)
{
    ColourStops s;
    s.r[0] = r0;
    s.g[0] = g0;
    s.b[0] = b0;
    s.r[10] = r10;
    s.g[10] = g10;
    s.b[10] = b10;
    return s;
}

TEST(ColourGradient, RedToBlueExampleByteForByte)
{
    const GradientTable t = gyrate_color_compute(ends(255, 0, 0, 0, 0, 255));
    ASSERT_EQ(t.size(), 23);
    QVector<int> red, blue;
    for (int j = 0; j < 20; ++j) {
        // The step is 255 / 20 = 12 with the fraction dropped, so entry 19 is still 27 short and
        // entry 20 jumps to stop 10.
        red.append(255 - 12 * j);
        blue.append(12 * j);
    }
    // Entries 20 and 21 both hold stop 10. Entry 22 moves stop 0 by 255 / 2 = 127, which gives red
    // 128 and blue 127.
    red << 0 << 0 << 128;
    blue << 255 << 255 << 127;
    EXPECT_EQ(t.r, red);
    EXPECT_EQ(t.b, blue);
    EXPECT_EQ(t.g, QVector<int>(23, 0));
    EXPECT_EQ(t.r[19], 27);
    EXPECT_EQ(t.b[19], 228);
}

TEST(ColourGradient, BuildersDifferOnlyInSizeAndClosingEntry)
{
    ColourStops s = ends(10, 200, 30, 90, 20, 130);
    s.used[4] = true;
    s.r[4] = 250;
    const GradientTable gyrate = gyrate_color_compute(s);
    EXPECT_EQ(arrow_color_compute(s).r, gyrate.r);
    EXPECT_EQ(ripple_color_compute(s).b, gyrate.b);
    const GradientTable wave = wave_color_compute(s);
    ASSERT_EQ(wave.size(), 22);
    // The 22 entries of wave end with the repeated stop 10 and have no closing entry.
    EXPECT_EQ(wave.r, gyrate.r.mid(0, 22));
    EXPECT_EQ(wave.g, gyrate.g.mid(0, 22));
    // Closing entry: halfway from stop 10 back to stop 0, rounded toward stop 0.
    EXPECT_EQ(gyrate.r[22], 10 + 80 / 2);
    EXPECT_EQ(gyrate.g[22], 200 - 180 / 2);
}

TEST(ColourGradient, AllStopsUsedGiveStopsOnEvenEntries)
{
    ColourStops s;
    for (int k = 0; k < 11; ++k) {
        s.r[k] = k * 25;
        s.g[k] = 250 - k * 25;
        s.b[k] = (k % 2) ? 101 : 0;
        s.used[k] = true;
    }
    const GradientTable t = gyrate_color_compute(s);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(t.r[2 * k], s.r[k]);
        EXPECT_EQ(t.g[2 * k], s.g[k]);
        EXPECT_EQ(t.b[2 * k], s.b[k]);
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(t.r[2 * k + 1], s.r[k] + 12); // 25 / 2
        EXPECT_EQ(t.g[2 * k + 1], s.g[k] - 12);
        // Blue falling from 101 to 0 gives 101 - 50 = 51, and rising from 0 it gives 50: the half
        // is cut toward the stop it starts from.
        EXPECT_EQ(t.b[2 * k + 1], (k % 2) ? 101 - 50 : 50);
    }
}

TEST(ColourGradient, EqualSmallAndTinyDifferences)
{
    ColourStops s = ends(100, 7, 0, 100, 0, 0);
    s.used[2] = true; // stop 2: red 100 (equal), green 12, blue 1
    s.r[2] = 100;
    s.g[2] = 12;
    s.b[2] = 1;
    const GradientTable t = wave_color_compute(s);
    // Equal neighbours keep their value between them.
    for (int j = 0; j <= 4; ++j)
        EXPECT_EQ(t.r[j], 100);
    // 5 over 4 entries: step 1, then the stop's own value.
    EXPECT_EQ((QVector<int>{t.g[0], t.g[1], t.g[2], t.g[3], t.g[4]}), (QVector<int>{7, 8, 9, 10, 12}));
    // A difference below 2 over 4 entries: step 0, then a jump.
    EXPECT_EQ((QVector<int>{t.b[0], t.b[1], t.b[2], t.b[3], t.b[4]}), (QVector<int>{0, 0, 0, 0, 1}));
}

TEST(ColourGradient, EndFlagsAreIgnoredAndEqualEndsClose)
{
    ColourStops a = ends(40, 40, 40, 40, 40, 40);
    ColourStops b = a;
    b.used[0] = true;
    b.used[10] = true;
    const GradientTable ta = gyrate_color_compute(a);
    EXPECT_EQ(ta.r, gyrate_color_compute(b).r);
    EXPECT_EQ(ta.r, QVector<int>(23, 40));
}

TEST(ColourGradient, FromArraysReadsThePagesForm)
{
    int r[11] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int g[11] = {};
    int b[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    // The outer array is in the order red, green, blue.
    const int *stops[3] = {r, g, b};
    bool used[11] = {};
    const GradientTable t = gyrate_color_compute(ColourStops::fromArrays(stops, used));
    EXPECT_EQ(t.r[1], 243);
    EXPECT_EQ(t.b[22], 127);
    // Missing input reads as black and unused.
    EXPECT_EQ(gyrate_color_compute(ColourStops::fromArrays(nullptr, nullptr)).r, QVector<int>(23, 0));
}

} // namespace

// The keyboards' Sound Control drawings: recorded frames of the computes
// over the layout tables, the edge strips, the Tarsis GT's numbering and the
// fan levels of a frame.
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/music/device_music_compute.h"
#include "lighting/effects/music/keyboard_music_compute.h"
#include "lighting/effects/music/keyboard_music_tables.h"
#include "lighting/effects/music/light_music_compute.h"

#include <QMap>

#include "tests/lighting/effects/music/music_test_support.h"

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// The final red of every LED the frame wrote.
QMap<int, int> drawn(int type, int mode, int layout, kv::VolumeLevels levels)
{
    auto compute = makeDeviceMusicCompute(type);
    MusicFrameInput in;
    in.mode = mode;
    in.colours = slotColours();
    in.levels = levels;
    in.inputs.keyboardLayout = layout;
    LedFrame out;
    compute->computeFrame(in, out);
    QMap<int, int> red;
    for (const LedColour &c : out.leds)
        red[c.led] = c.r;
    return red;
}

kv::VolumeLevels band(int b, int v)
{
    kv::VolumeLevels l{};
    l[b] = v;
    return l;
}

QVector<int> litOf(const QMap<int, int> &red, int from = 0, int to = 300)
{
    QVector<int> out;
    for (auto it = red.begin(); it != red.end(); ++it) {
        if (it.value() > 0 && it.key() >= from && it.key() <= to)
            out.append(it.key());
    }
    return out;
}

TEST(KeyboardMusic, KeyboardSubModeThresholds)
{
    const struct {
        int level;
        QVector<int> lit;
    } cases[] = {
        {0, {}}, {17, {66, 67}}, {18, {54, 66, 67}}, {85, {13, 27, 41, 54, 66, 67}}, {86, {0, 13, 27, 41, 54, 66, 67}},
    };
    for (const auto &c : cases) {
        const QMap<int, int> red = drawn(1, 0, 0, band(0, c.level));
        EXPECT_EQ(litOf(red, 0, 140), c.lit) << c.level;
        EXPECT_EQ(litOf(red, 141), QVector<int>{}) << c.level;
    }
    // All silent: every key of the table black, the edge left as it was.
    const QMap<int, int> silent = drawn(1, 0, 0, all(0));
    EXPECT_EQ(silent.lastKey(), 109);
    EXPECT_TRUE(litOf(silent).isEmpty());
    EXPECT_EQ(drawn(1, 0, 0, band(0, 100)).value(0), 10); // row 0 in slot 0
}

TEST(KeyboardMusic, CellsSharedOrWrittenOnCondition)
{
    kv::VolumeLevels us{};
    us[2] = us[3] = 100;
    EXPECT_EQ(drawn(1, 0, 0, us).value(69, -1), 0); // c4 writes it last
    // JP: 104 and 105 follow row 0's first cell while it is lit, on the
    // Tarsis and the Calder but not on the GT.
    kv::VolumeLevels jp = band(0, 86);
    EXPECT_EQ(drawn(1, 0, 2, jp).value(104), 10);
    EXPECT_EQ(drawn(12, 0, 2, jp).value(105), 10);
    EXPECT_EQ(drawn(1, 0, 2, band(0, 85)).value(104, -1), 0);
    EXPECT_EQ(drawn(5, 0, 2, jp).value(104, -1), 0);
    // UK spread: the table only ever darkens slot 40; on the Tarsis, which
    // sends it as the LED of the 0 key (slot 23), it ends with that key's
    // colour; the Calder, which never sends it, keeps the table's drawing.
    for (int v : {0, 39, 40, 41, 100}) {
        kv::VolumeLevels levels = band(2, v);
        levels[1] = 100 - v;
        const QMap<int, int> tarsis = drawn(1, 1, 1, levels);
        EXPECT_EQ(tarsis.value(40, -1), tarsis.value(23, -1)) << v;
        EXPECT_EQ(drawn(12, 1, 1, band(2, v)).value(40, -1), v > 40 ? -1 : 0) << v;
    }
    // KR: LED 85 stays black while band 8 is at most 17.
    EXPECT_EQ(drawn(1, 0, 3, band(8, 17)).value(85), 0);
    EXPECT_EQ(drawn(1, 0, 3, band(8, 18)).value(85), 50);
    // Fill: at 100 nine positions of the row are lit.
    EXPECT_EQ(litOf(drawn(12, 2, 0, band(3, 100)), 0, 140), span(41, 49));
}

TEST(KeyboardMusic, TheTarsisEdge)
{
    // Spread: a bar by band 5, slot by position.
    const QMap<int, int> bar = drawn(1, 1, 0, band(5, 50));
    EXPECT_EQ(litOf(bar, 141), span(141, 157));
    EXPECT_EQ(bar.value(146), 10);
    EXPECT_EQ(bar.value(147), 20);
    EXPECT_EQ(bar.value(156), 30);
    EXPECT_EQ(bar.value(157), 40);
    EXPECT_EQ(bar.value(174, -1), 0);
    EXPECT_EQ(drawn(1, 1, 0, band(5, 100)).value(174), 60);
    // Fill: the right strip by band 2.
    EXPECT_EQ(litOf(drawn(1, 2, 0, band(2, 54)), 167, 174), span(170, 174));
    EXPECT_EQ(litOf(drawn(1, 2, 0, band(2, 55)), 167, 174), span(169, 174));
    EXPECT_EQ(litOf(drawn(1, 2, 0, band(1, 30)), 147, 166), (QVector<int>{154, 155, 156, 157, 158, 159}));
    EXPECT_EQ(litOf(drawn(1, 2, 0, band(0, 15)), 141, 146), (QVector<int>{141, 142}));
    // Keyboard sub-mode: the whole strip scaled by band 5, or left alone.
    const QMap<int, int> scaled = drawn(1, 0, 0, band(5, 1));
    EXPECT_EQ(scaled.value(141), 0); // 10 x 1 / 100
    EXPECT_TRUE(scaled.contains(174));
    EXPECT_EQ(drawn(1, 0, 0, band(5, 50)).value(160), 5);
    // The Calder strip: 50 LEDs scaled by band 5 in every sub-mode; the GT has none.
    for (int mode : {0, 1, 2}) {
        EXPECT_EQ(drawn(12, mode, 0, band(5, 100)).value(190), 10) << mode;
        EXPECT_FALSE(drawn(12, mode, 0, all(0)).contains(141)) << mode;
        EXPECT_TRUE(litOf(drawn(5, mode, 0, all(100)), 141).isEmpty()) << mode;
    }
}

TEST(KeyboardMusic, TheGtNumbersSomeRowZeroKeysTwoHigher)
{
    const struct {
        int mode, layout;
        kv::VolumeLevels levels;
        QVector<int> tarsis, gt;
    } cases[] = {
        {0, 0, band(9, 100), {87, 88, 91, 92, 95, 96, 98, 99, 102, 106, 107}, {87, 88, 91, 92, 95, 96, 98, 99, 102, 108, 109}},
        {0, 1, band(10, 100), {91, 92, 95, 96, 99, 102, 103, 105, 110, 111}, {91, 92, 95, 96, 99, 102, 103, 105, 112, 113}},
        {1, 2, band(0, 100), span(0, 12) + span(79, 81) + span(111, 114), span(0, 12) + span(79, 81) + span(113, 116)},
        {1, 3, band(0, 100), span(0, 12) + span(76, 78) + span(108, 111), span(0, 12) + span(76, 78) + span(110, 113)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(litOf(drawn(1, c.mode, c.layout, c.levels)), c.tarsis) << c.mode << "/" << c.layout;
        EXPECT_EQ(litOf(drawn(5, c.mode, c.layout, c.levels)), c.gt) << c.mode << "/" << c.layout;
    }
}

TEST(KeyboardMusic, TablesNameOnlyKeysOfTheirLayout)
{
    const int keys[4] = {111, 113, 116, 113};
    for (int layout = 0; layout < 4; ++layout) {
        const KeyboardMusicTables *t = keyboardMusicTables(layout);
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < t->ledCount; ++i) {
            EXPECT_GE(t->leds[i].led, 0);
            EXPECT_LT(t->leds[i].led, keys[layout]) << layout;
        }
        // Every cell's run lies in the list.
        auto within = [t](const MusicCell &c) { return c.first >= 0 && c.count >= 0 && c.first + c.count <= t->ledCount; };
        for (int row = 0; row < kMusicRows; ++row) {
            for (int c = 0; c < kMusicColumns; ++c)
                EXPECT_TRUE(within(t->keyboard[row][c]));
            for (int p = 0; p < kMusicSpreadPositions; ++p)
                EXPECT_TRUE(within(t->spread[row][p]));
            for (int p = 0; p < kMusicFillPositions; ++p)
                EXPECT_TRUE(within(t->fill[row][p]));
        }
    }
    EXPECT_EQ(keyboardMusicTables(4), nullptr);
}

class FixedLevels : public MusicLevelSource {
public:
    kv::VolumeLevels levels() override { return all(50); }
};

TEST(KeyboardMusic, FanLevelsGoFirstWhileSyncingAndNothingForAnUnknownMode)
{
    light_music_frame_compute compute(makeDeviceMusicCompute(1), [] { return std::make_unique<FixedLevels>(); }, true);
    compute.set_music_color(1, slotColours());
    EffectEnvironment::setSyncAnyActive(false);
    EXPECT_FALSE(compute.computeNow().hasMusicLevels);
    EffectEnvironment::setSyncAnyActive(true);
    const LedFrame synced = compute.computeNow();
    EXPECT_TRUE(synced.hasMusicLevels);
    EXPECT_EQ(synced.musicMode, 1);
    EXPECT_FALSE(synced.leds.isEmpty());
    compute.set_music_color(3, slotColours());
    const LedFrame none = compute.computeNow();
    EXPECT_FALSE(none.hasMusicLevels);
    EXPECT_TRUE(none.leds.isEmpty());
    compute.set_music_color(0, slotColours());
    compute.setKeyboardLayout(4);
    EXPECT_TRUE(compute.computeNow().leds.isEmpty());
    EffectEnvironment::setSyncAnyActive(false);
}

} // namespace

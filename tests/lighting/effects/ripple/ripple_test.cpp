/*
 * Checks the wave that spreads over the key grid from a pressed key. A press puts a key into the
 * state, each frame moves the fronts on in a right and a left plane, and the grid is translated to
 * LED numbers by the keyboard layout. Tests either drive the command object or call press and
 * computeFrame on a state of their own, which lets them set up and read the planes directly. The
 * helpers turn a frame's LEDs back into grid cells, so shapes can be compared by row and column.
 */
#include "keys/tables/key_table_select.h"
#include "lighting/effects/ripple/light_ripple_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

using Cells = QSet<QPair<int, int>>;

// The cells a frame lights (non-black), through the US key grid.
Cells litCells(const LedFrame &f, int layout = 0)
{
    // The layout must be the one the frame was computed with, or LED numbers map back to the wrong
    // cells. Entries sent as black are left out.
    const auto toKey = kv::keys::rippleToKeyLookup(layout);
    QSet<int> leds;
    for (const LedColour &c : f.leds) {
        if (c.r + c.g + c.b > 0)
            leds.insert(c.led);
    }
    Cells cells;
    for (int r = 0; r < kRippleRows; ++r) {
        for (int c = 0; c < kRippleColumns; ++c) {
            if (leds.contains(toKey(r, c)))
                cells.insert({r, c});
        }
    }
    return cells;
}

// Only the cells that hold a key in the grid.
Cells keyed(const Cells &wanted, int layout = 0)
{
    // The lookup gives 300 for a cell without a key. Such cells can never show in a frame, so an
    // expected shape has to lose them before it is compared.
    Cells out;
    for (const auto &cell : wanted) {
        if (kv::keys::rippleToKeyLookup(layout)(cell.first, cell.second) != 300)
            out.insert(cell);
    }
    return out;
}

class Ripple : public ::testing::Test {
protected:
    void SetUp() override
    {
        got.connectTo(&cmd);
        // Level 5 with white means full brightness, so a lit cell cannot be mistaken for a dark
        // one.
        cmd.setDeviceType(0);
        cmd.mode_ripple_set(0, 4, 5);
        cmd.set_ripple_color(255, 255, 255);
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }

    light_ripple_cmd cmd;
    Received got;
};

TEST_F(Ripple, RowZeroPressLightsItsKeyThenTheFirstRing)
{
    // Column 8 leaves room for two columns on either side, so nothing is clipped here.
    const int c = 8;
    cmd.compute()->add_key_to_compute(0, c);
    EXPECT_EQ(litCells(frame()), keyed({{0, c}}));
    // The ring narrows as it goes outwards: rows 1 to 3 in the key's column, rows 0 to 2 one
    // column away, and only row 0 two columns away.
    const Cells ring = {{1, c}, {2, c}, {3, c}, {0, c - 1}, {1, c - 1}, {2, c - 1}, {0, c + 1},
                        {1, c + 1}, {2, c + 1}, {0, c - 2}, {0, c + 2}};
    // The pressed key stays lit (it belongs to no plane and is never darkened).
    EXPECT_EQ(litCells(frame()), keyed(ring));
}

TEST_F(Ripple, SeedsAreClippedAtTheGridsSides)
{
    // Columns 0 and 20 are the first and last of the grid. Seeds reach at most two columns from
    // the key, and a value further away would mean that one had wrapped round to the other side.
    for (int c : {0, 20}) {
        RippleEffect::State st;
        RippleEffect::press(st, 5, c);
        RippleEffect::Settings s;
        ClockSeededRandom random;
        LedFrame out;
        RippleEffect::computeFrame(s, st, FrameInputs{}, random, out);
        for (int r = 0; r < kRippleRows; ++r) {
            for (int col = 0; col < kRippleColumns; ++col) {
                if (std::abs(col - c) > 2) {
                    EXPECT_EQ(st.right[r][col] + st.left[r][col], 0) << r << "," << col;
                }
            }
        }
        // The key's own column is seeded in both planes, the rest only inwards.
        EXPECT_EQ(st.left[3][c], 3);
        EXPECT_EQ(st.right[3][c], 3);
    }
}

TEST_F(Ripple, AFrontAtTheLastColumnIsGoneNextFrame)
{
    RippleEffect::State st;
    // The fronts are placed by hand: the right plane moves towards column 20 and the left one
    // towards column 0, so both have nowhere left to go.
    st.right[1][20] = 1;
    st.left[1][0] = 1;
    RippleEffect::Settings s;
    ClockSeededRandom random;
    LedFrame out;
    RippleEffect::computeFrame(s, st, FrameInputs{}, random, out);
    EXPECT_EQ(st.right, RipplePlane{});
    EXPECT_EQ(st.left, RipplePlane{});
    LedFrame next;
    // The planes are already empty, but the LEDs still show the fronts, so one more frame has to
    // send them black.
    RippleEffect::computeFrame(s, st, FrameInputs{}, random, next);
    for (const LedColour &c : next.leds)
        EXPECT_EQ(c.r + c.g + c.b, 0); // darkened where the fronts were
}

TEST_F(Ripple, BrightnessAndGradientColours)
{
    cmd.mode_ripple_set(0, 4, 2);
    cmd.compute()->add_key_to_compute(0, 8);
    // Level 2 gives 255 x 2/5 = 102.
    EXPECT_EQ(frame().leds.first().r, 102);

    ColourStops stops;
    stops.r[0] = 0;
    stops.r[5] = 100;
    stops.r[10] = 200;
    stops.used[0] = stops.used[5] = stops.used[10] = true;
    const GradientTable table = ripple_color_compute(stops);
    // Stop i lands on entry 2i, with the entries between interpolated: stop 5 is entry 10 (100)
    // and stop 10 is entry 20 (200). Entries 21 and 22 come on top, 200 and 100.
    ASSERT_EQ(table.size(), 23);
    EXPECT_EQ(table.r.mid(0, 11), (QVector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(table.r.mid(10, 11), (QVector<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
    EXPECT_EQ(table.r.at(21), 200);
    EXPECT_EQ(table.r.at(22), 100);

    light_ripple_cmd fresh;
    fresh.mode_ripple_set(1, 4, 5);
    fresh.set_ripple_customized_color(stops);
    QVector<int> reds;
    for (int i = 0; i < 25; ++i) {
        fresh.compute()->add_key_to_compute(0, 8);
        int red = 0;
        // The brightest red stands for the whole frame. Round 22 must give 100 right after a round
        // of 200, so nothing in the frame may keep the colour of an earlier press.
        for (const LedColour &l : fresh.compute()->computeNow().leds)
            red = std::max(red, l.r);
        reds.append(red);
    }
    EXPECT_EQ(reds.mid(0, 3), (QVector<int>{table.r[0], table.r[1], table.r[2]}));
    EXPECT_EQ(reds.at(22), table.r[22]);
    // The 23 entries are used up by rounds 0 to 22, so round 23 starts over.
    EXPECT_EQ(reds.at(23), table.r[0]); // and round again
}

TEST_F(Ripple, SeriesKeyboardCompanionsPerLayout)
{
    struct Case {
        int layout, led;
        QVector<int> leds;
    };
    const Case cases[] = {{2, 55, {55, 128, 127, 41}}, {1, 54, {54, 128, 127, 40}}, {0, 12, {12, 133, 134, 135}},
                          {0, 65, {65}}};
    for (const Case &c : cases) {
        RippleEffect::Settings s;
        s.device = 1;
        RippleEffect::State st;
        int row = -1, column = -1;
        for (int r = 0; r < kRippleRows; ++r) {
            for (int col = 0; col < kRippleColumns; ++col) {
                // The search runs over the whole grid without stopping, so the last cell holding
                // the LED would win.
                if (kv::keys::rippleToKeyLookup(c.layout)(r, col) == c.led) {
                    row = r;
                    column = col;
                }
            }
        }
        ASSERT_GE(row, 0) << c.led;
        RippleEffect::press(st, row, column);
        ClockSeededRandom random;
        LedFrame out;
        FrameInputs in;
        // No command object is involved, so the layout reaches the effect through the frame
        // inputs; it decides which companions are added.
        in.keyboardLayout = c.layout;
        RippleEffect::computeFrame(s, st, in, random, out);
        // The first frame holds just the pressed key, followed by its companions in this order.
        EXPECT_EQ(ledsOf(out), c.leds) << "layout " << c.layout << " led " << c.led;
    }
}

TEST_F(Ripple, AJapaneseKeyOffTheGridChangesNothing)
{
    cmd.setKeyboardLayout(2);
    int device = -1, row = -1, column = -1;
    for (int d : {0, 1, 5, 12}) {
        const auto toCell = kv::keys::keyEventRippleLookup(d, 2);
        for (int r = 0; r < 8 && row < 0; ++r) {
            for (int c = 0; c < 16 && row < 0; ++c) {
                // Column 21 is one past the grid's last column, 20. Once a device has such a key,
                // the row < 0 conditions keep later devices from replacing it.
                if (toCell(kv::keys::keyMatrixIndex(d, r, c)) % 100 == 21) {
                    device = d;
                    row = r;
                    column = c;
                }
            }
        }
    }
    ASSERT_GE(row, 0);
    cmd.setDeviceType(device);
    // The press must be turned down before it touches the state, or the planes would be indexed
    // outside their columns.
    EXPECT_FALSE(cmd.mode_ripple(row, column));
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Main));
    EXPECT_TRUE(frame().leds.isEmpty());
}

TEST_F(Ripple, PressStartsTheTimerAndNoColourArrivesAfterAStop)
{
    int row = -1, column = -1;
    const auto toCell = kv::keys::keyEventRippleLookup(0, 0);
    for (int r = 0; r < 8 && row < 0; ++r) {
        for (int c = 0; c < 8 && row < 0; ++c) {
            // Takes the first matrix position that has a cell, as the test needs a press that is
            // accepted, whichever key it is.
            if (toCell(kv::keys::keyMatrixIndex(0, r, c)) > 0) {
                row = r;
                column = c;
            }
        }
    }
    ASSERT_TRUE(cmd.mode_ripple(row, column));
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 40);
    cmd.zoneTick(EffectZone::Main);
    // Stopping before wait() means the result may be finished after the stop and still must not
    // arrive. got is not cleared first, so this also shows that mode_ripple sends no colour by
    // itself.
    cmd.mode_ripple_stop();
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Main)->isActive());
}

} // namespace

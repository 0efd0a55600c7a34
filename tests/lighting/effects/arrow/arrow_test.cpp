/*
 * Checks the arrow effect at two levels: the frame steps of ArrowEffect and ArrowEdgeEffect,
 * called directly on a State, and the light_arrow_cmd controller that runs them for the key zone
 * and the edge zone. A press puts two heads of stage 10 beside the pressed cell; each frame moves
 * them one cell outwards and lets the cells behind them fade. A frame draws the line the previous
 * frame left in shown and then prepares the next, so a press reaches the frames one call late. The
 * controller tests turn key events into cells, and must wait for the computer and deliver posted
 * events before they look at a frame's colours.
 */
#include "keys/tables/key_table_select.h"
#include "lighting/effects/arrow/light_arrow_cmd.h"
#include "lighting/effects/maps/shared_leds.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Each call is one step of the animation: st carries over from call to call, while the LedFrame is
// new and holds just the LEDs of this step.
LedFrame keyFrame(const ArrowEffect::Settings &s, ArrowEffect::State &st)
{
    NoRandom random;
    LedFrame out;
    ArrowEffect::computeFrame(s, st, FrameInputs{}, random, out);
    return out;
}

LedFrame edgeFrame(const ArrowEdgeEffect::Settings &s, ArrowEdgeEffect::State &st)
{
    NoRandom random;
    LedFrame out;
    ArrowEdgeEffect::computeFrame(s, st, FrameInputs{}, random, out);
    return out;
}

ArrowEffect::Settings keySettings(int device, int layout, int mode, int level, int r, int g, int b)
{
    ArrowEffect::Settings s;
    s.device = device;
    s.layout = layout;
    s.look.mode = mode;
    s.look.bir = level;
    s.look.r = r;
    s.look.g = g;
    s.look.b = b;
    return s;
}

// Maps a flow cell to its LED number in the given layout. A negative result means that the cell
// has no key.
int keyLed(int layout, int row, int column) { return kv::keys::arrowToKeyLookup(layout)(row, column); }

// Red sits at the first stop and blue at stop 10, so a gradient colour in the tests tells its
// stage: stage 10 gives full red, stage 2 mostly blue.
ColourStops redToBlue()
{
    ColourStops stops;
    stops.r[0] = 255;
    stops.b[10] = 255;
    return stops;
}

// The key-matrix row and column of a key event that lands on a flow cell.
bool keyEventFor(int device, int layout, int position, int &row, int &column)
{
    // Cells are numbered row * 100 + column, so 105 is row 1, column 5; 999 marks a key event
    // without a cell, and can be searched for as well.
    const kv::keys::IndexLookup toCell = kv::keys::keyEventArrowLookup(device, layout);
    for (row = 0; row < 16; ++row) {
        for (column = 0; column < 16; ++column) {
            if (toCell(kv::keys::keyMatrixIndex(device, row, column)) == position)
                return true;
        }
    }
    // After a failed search row and column are both 16, outside the matrix, so callers assert the
    // result before using them.
    return false;
}

TEST(ArrowFrames, APressLightsTheKeyAtOnceAndSendsTwoArrowsAlongItsRow)
{
    const ArrowEffect::Settings s = keySettings(0, 0, 0, 4, 100, 100, 100);
    ArrowEffect::State st;
    LedFrame now;
    ArrowEffect::press(s, st, 1, 5, now);
    EXPECT_EQ(now.leds, (QVector<LedColour>{{keyLed(0, 1, 5), 100, 100, 100}}));

    EXPECT_TRUE(keyFrame(s, st).leds.isEmpty()); // the first frame shows what was before the press
    // Stages of columns 2 to 8 after one step: the heads went from 4 and 6 to 3 and 7 at stage 10,
    // the cells they left are at 9, and the pressed key fell from 9 to 8.
    const ArrowLine &shown = st.rows[1].shown;
    EXPECT_EQ((std::vector<int>(shown.begin() + 2, shown.begin() + 9)), (std::vector<int>{0, 10, 9, 8, 9, 10, 0}));
    const LedFrame second = keyFrame(s, st);
    // Stage 10 shows the full colour, while stages 9 and 8 both show nine tenths of it, hence 90
    // for the three middle keys.
    EXPECT_EQ(second.leds, (QVector<LedColour>{{keyLed(0, 1, 3), 100, 100, 100},
                                                {keyLed(0, 1, 4), 90, 90, 90},
                                                {keyLed(0, 1, 5), 90, 90, 90},
                                                {keyLed(0, 1, 6), 90, 90, 90},
                                                {keyLed(0, 1, 7), 100, 100, 100}}));
    // After frame 4 the left head is in column 0 and then fades there; the
    // right head reaches column 20 after frame 14 and fades there.
    keyFrame(s, st);
    keyFrame(s, st);
    EXPECT_EQ(st.rows[1].left[0], 10);
    keyFrame(s, st);
    EXPECT_EQ(st.rows[1].left[0], 9);
    // After frame n the right head is in column 6 + n, so frame 14 brings it to column 20.
    for (int frame = 6; frame <= 14; ++frame)
        keyFrame(s, st);
    EXPECT_EQ(st.rows[1].right[20], 10);
    keyFrame(s, st);
    EXPECT_EQ(st.rows[1].right[20], 9);
    EXPECT_EQ(st.rows[1].right[21], 0);
}

// A press near a row end starts just the heads that have room. Column 0 gets no left head, and
// from column 19 on there is no right head, although a head already under way does move into
// column 20.
TEST(ArrowFrames, HeadsAtTheRowEnds)
{
    const ArrowEffect::Settings s = keySettings(0, 0, 0, 4, 100, 100, 100);
    const struct {
        int column;
        bool leftHead;
        bool rightHead;
    } cases[] = {{0, false, true}, {1, true, true}, {18, true, true}, {19, true, false}, {20, true, false}};
    for (const auto &c : cases) {
        ArrowEffect::State st;
        LedFrame now;
        ArrowEffect::press(s, st, 1, c.column, now);
        // The pressed cell itself is kept in the right-hand line, at stage 9, one below a fresh
        // head.
        EXPECT_EQ(st.rows[1].right[c.column], 9) << c.column;
        EXPECT_EQ(st.rows[1].right[c.column + 1] == 10, c.rightHead) << c.column;
        // The test for column 0 comes first so that left is not read at index -1.
        EXPECT_EQ(c.column > 0 && st.rows[1].left[c.column - 1] == 10, c.leftHead) << c.column;
    }
}

// Puts a head straight into the last cell of each row and steps twice. In an exit row it moves to
// the cell at index width, one past the row, which is not drawn; in the other rows it stays and
// fades.
TEST(ArrowFrames, OnlyTheExitRowsLetTheRightHeadLeave)
{
    const bool exits[4][kArrowRows] = {
        {true, false, false, false, false, false}, // US
        {true, false, true, false, false, false},  // UK
        {false, false, false, false, false, false}, // JP
        {true, false, false, false, false, false}, // KR
    };
    for (int layout = 0; layout < 4; ++layout) {
        const ArrowLayout *grid = arrowLayout(layout);
        ASSERT_NE(grid, nullptr);
        const ArrowEffect::Settings s = keySettings(0, layout, 0, 4, 100, 100, 100);
        for (int row = 0; row < kArrowRows; ++row) {
            const int width = grid->widths[row];
            ArrowEffect::State st;
            st.rows[row].right[width - 1] = 10;
            keyFrame(s, st);
            EXPECT_EQ(st.rows[row].right[width] == 10, exits[layout][row]) << layout << "/" << row;
            // The last cell drops to 9 in both cases: either the head moved on and left its tail,
            // or it began to fade in place.
            EXPECT_EQ(st.rows[row].right[width - 1], 9) << layout << "/" << row;
            // Nothing past a row's width is ever shown, and a head that left is gone.
            // (One key; the Z7 also sends a few keys' LEDs from a second slot,
            // which shows the key's colour with it.)
            LedFrame next = keyFrame(s, st);
            const QVector<SharedLed> shared = sharedLedSlots(0, layout);
            next.leds.erase(std::remove_if(next.leds.begin(), next.leds.end(),
                                           [&shared](const LedColour &l) {
                                               return std::any_of(shared.begin(), shared.end(),
                                                                  [&l](const SharedLed &x) { return x.slot == l.led; });
                                           }),
                            next.leds.end());
            // One LED is left, the row's last cell. In an exit row this shows that the cell at
            // index width is kept in the state but not drawn.
            EXPECT_EQ(next.leds.size(), 1) << layout << "/" << row;
            EXPECT_EQ(st.rows[row].right[width + 1], 0) << layout << "/" << row;
            if (exits[layout][row]) {
                EXPECT_EQ(st.rows[row].right[width], 9); // the tail follows the head out
            } else {
                // Without an exit the head fades where it stands, from 10 to 9 in the first frame
                // and to 8 in the second.
                EXPECT_EQ(st.rows[row].right[width - 1], 8);
                EXPECT_EQ(st.rows[row].right[width], 0);
            }
        }
    }
    // An index without a grid gives a null pointer, on either side of the known layouts, so a
    // caller has to test for it.
    EXPECT_EQ(arrowLayout(2)->columns, 22);
    EXPECT_EQ(arrowLayout(4), nullptr);
    EXPECT_EQ(arrowLayout(-1), nullptr);
}

TEST(ArrowFrames, StageColours)
{
    // The LED number in want is a placeholder that the loop fills in. In the first row, 200 at
    // level 2 of 4 is 100, and stage 8 shows nine tenths of that, 90. Black cells are still sent
    // as LEDs, not left out.
    const struct {
        int mode, level, r, stage;
        LedColour want;
    } cases[] = {
        {0, 2, 200, 8, {0, 90, 90, 90}},
        {0, 0, 200, 10, {0, 0, 0, 0}},     // brightness 0: every lit cell black
        {0, 4, 200, 1, {0, 0, 0, 0}},      // stage 1 shows black
        {1, 4, 0, 10, {0, 255, 0, 0}},     // mode 1: the gradient's entries
        {1, 4, 0, 8, {0, 186, 0, 43}},
        {1, 4, 0, 2, {0, 31, 0, 96}},
        {2, 4, 200, 9, {0, 180, 180, 180}}, // another mode draws like mode 0
    };
    for (const auto &c : cases) {
        ArrowEffect::Settings s = keySettings(0, 0, c.mode, c.level, c.r, c.r, c.r);
        s.look.table = arrow_color_compute(redToBlue());
        ArrowEffect::State st;
        // Writing into shown skips the press and its one-frame delay: the very next frame draws
        // this stage.
        st.rows[1].shown[0] = c.stage;
        LedColour want = c.want;
        want.led = keyLed(0, 1, 0);
        EXPECT_EQ(keyFrame(s, st).leds, (QVector<LedColour>{want})) << c.mode << "/" << c.stage;
    }
}

TEST(ArrowFrames, PressColourByMode)
{
    // Level 2 halves the colour: 100 becomes 50, and the gradient's 255 becomes 127, rounded down.
    // Mode 3 lights nothing at the press, but the press still enters the line, as the stage check
    // at the end of the loop shows.
    const struct {
        int mode;
        bool withTable;
        QVector<LedColour> want;
    } cases[] = {
        {0, true, {{keyLed(0, 2, 3), 50, 50, 50}}},
        {1, true, {{keyLed(0, 2, 3), 127, 0, 0}}},
        {1, false, {{keyLed(0, 2, 3), 50, 50, 50}}}, // no table yet: the fixed colour
        {3, true, {}},
    };
    for (const auto &c : cases) {
        ArrowEffect::Settings s = keySettings(0, 0, c.mode, 2, 100, 100, 100);
        if (c.withTable)
            s.look.table = arrow_color_compute(redToBlue());
        ArrowEffect::State st;
        LedFrame now;
        ArrowEffect::press(s, st, 2, 3, now);
        EXPECT_EQ(now.leds, c.want) << c.mode;
        EXPECT_EQ(st.rows[2].right[3], 9);
    }
}

// One flow cell can light several LEDs, the key's own first and its twins after it. Which twins
// there are depends on both device and layout: device 5 has them for column 0 in layout 0 but not
// in layout 3.
TEST(ArrowFrames, TwinLedsOfTheTarsisKeyboards)
{
    const struct {
        int device, layout, row, column;
        QVector<int> leds;
    } cases[] = {
        {1, 0, 0, 12, {12, 133, 134, 135}},
        {1, 0, 0, 0, {0, 104, 105}},
        {5, 0, 0, 0, {0, 104, 105}},
        {5, 3, 0, 0, {0}},
        {0, 0, 0, 12, {12}},
        {12, 0, 0, 12, {12}},
    };
    for (const auto &c : cases) {
        for (int device : drawersOfMaps(c.device)) {
            const ArrowEffect::Settings s = keySettings(device, c.layout, 0, 4, 10, 20, 30);
            ArrowEffect::State st;
            st.rows[c.row].shown[c.column] = 10;
            const LedFrame f = keyFrame(s, st);
            EXPECT_EQ(ledsOf(f), c.leds) << device << "/" << c.layout;
            for (const LedColour &led : f.leds)
                EXPECT_EQ(led.r + led.g + led.b, 60);
        }
    }
}

// Column 0 lands on strip cell 6, so the heads start in cells 5 and 7. Strip LEDs are numbered
// from 141: cell 6 is LED 147, and the last of the 34 cells, 33, is LED 174.
TEST(ArrowFrames, TheEdgeStripStartsBesideThePressedColumn)
{
    ArrowEdgeEffect::Settings s;
    s.count = 34;
    s.look.mode = 1;
    s.look.bir = 4;
    s.look.r = 0;
    s.look.g = 200;
    s.look.b = 0;
    s.look.table = arrow_color_compute(redToBlue());
    ArrowEdgeEffect::State st;
    LedFrame now;
    ArrowEdgeEffect::press(s, st, 0, now);
    EXPECT_EQ(now.leds, (QVector<LedColour>{{147, 0, 200, 0}})); // the fixed colour, even in mode 1
    EXPECT_EQ(st.strip.right[7], 10);
    EXPECT_EQ(st.strip.left[5], 10);
    EXPECT_TRUE(edgeFrame(s, st).leds.isEmpty());
    const LedFrame second = edgeFrame(s, st);
    // The left head went from cell 5 to 4 in the first frame, which is LED 145. Frames do follow
    // mode 1, so stage 10 takes the gradient's red here.
    EXPECT_EQ(second.leds.first(), (LedColour{145, 255, 0, 0}));
    // The right head is in cell 7 + n after frame n, so frame 26 brings it to cell 33, the last
    // one.
    for (int frame = 3; frame <= 26; ++frame)
        edgeFrame(s, st);
    EXPECT_EQ(st.strip.right[33], 10);
    const LedFrame last = edgeFrame(s, st);
    EXPECT_EQ(st.strip.right[33], 9); // stops at the strip's end and fades
    EXPECT_EQ(ledsOf(last).last(), 174);
    EXPECT_EQ(st.strip.right[34], 0);

    ArrowEdgeEffect::Settings none;
    ArrowEdgeEffect::State idle;
    LedFrame ignored;
    ArrowEdgeEffect::press(none, idle, 3, ignored);
    EXPECT_TRUE(edgeFrame(none, idle).leds.isEmpty()); // no strip length yet: nothing drawn
}

// Gives each test a new controller for device 1, with its signals recorded in got.
class ArrowController : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmd = std::make_unique<light_arrow_cmd>();
        cmd->setDeviceType(1);
        got.connectTo(cmd.get());
    }
    // Runs one frame to its end. The computer works apart from this thread and its result comes
    // back as a posted event, so waiting alone is not enough: without sendPostedEvents() got would
    // not have the colours yet.
    void tick(EffectZone zone)
    {
        cmd->zoneTick(zone);
        ASSERT_TRUE(cmd->zoneComputer(zone)->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<light_arrow_cmd> cmd;
    Received got;
};

TEST_F(ArrowController, APressStartsTheKeyZoneAtItsSpeed)
{
    int row = 0, column = 0;
    // Cell 105 is row 1, column 5, the key whose LED the press must light.
    ASSERT_TRUE(keyEventFor(1, 0, 105, row, column));
    EXPECT_TRUE(cmd->apply(EffectZone::Main, ArrowLevels{0, 4, 4}));
    EXPECT_TRUE(cmd->apply(EffectZone::Main, ArrowColour{100, 0, 0}));
    EXPECT_TRUE(cmd->mode_arrow(row, column));
    EXPECT_TRUE(cmd->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->zoneTimer(EffectZone::Main)->interval(), 40);
    EXPECT_EQ(got.main, (QVector<LedColour>{{keyLed(0, 1, 5), 100, 0, 0}}));

    int off = 0, offColumn = 0;
    ASSERT_TRUE(keyEventFor(1, 0, 999, off, offColumn));
    got.clear();
    // The first press left the zone running, so it is stopped here; otherwise the check that a key
    // without a cell starts nothing would fail.
    cmd->mode_arrow_stop();
    EXPECT_FALSE(cmd->mode_arrow(off, offColumn));
    EXPECT_FALSE(cmd->zoneRunning(EffectZone::Main));
    EXPECT_EQ(got.frames, 0);

    // The second value sets the pace: 4 gave a 40 ms interval above, 0 gives 140 ms.
    cmd->mode_arrow_set(0, 0, 4);
    EXPECT_TRUE(cmd->mode_arrow(row, column));
    EXPECT_EQ(cmd->zoneTimer(EffectZone::Main)->interval(), 140);
}

TEST_F(ArrowController, TheEdgePressUsesTheUsTableInEveryLayout)
{
    light_arrow_cmd jp;
    jp.setDeviceType(1);
    jp.setKeyboardLayout(2);
    Received edge;
    edge.connectTo(&jp);
    int row = 0, column = 0;
    // The event is looked up with layout 0 although the controller has layout 2. It still has to
    // start at strip LED 147, the place for column 0.
    ASSERT_TRUE(keyEventFor(1, 0, 100, row, column)); // US row 1, column 0
    jp.mode_arrow_outside_set(0, 0, 4);
    jp.set_arrow_outside_color(0, 0, 80);
    EXPECT_TRUE(jp.mode_arrow_outside(row, column));
    EXPECT_EQ(edge.edge, (QVector<LedColour>{{147, 0, 0, 80}}));
    EXPECT_EQ(jp.zoneTimer(EffectZone::Edge)->interval(), 120);
    EXPECT_EQ(jp.outside_compute()->settings().count, 34);
    jp.mode_arrow_outside_set(0, 4, 4);
    // The edge zone has its own scale: 120 ms at speed 0, and 40 ms at speed 4 like the keys.
    EXPECT_EQ(jp.outside_period_ms(), 40);
}

// Layout 7 has no grid, so the press is refused and the zone's timer stays off, even with colour
// and levels set.
TEST_F(ArrowController, ALayoutWithoutAGridLightsNoKey)
{
    light_arrow_cmd odd;
    odd.setDeviceType(1);
    odd.setKeyboardLayout(7);
    odd.set_arrow_color(1, 2, 3);
    odd.mode_arrow_set(0, 2, 2);
    EXPECT_FALSE(odd.mode_arrow(1, 1));
    EXPECT_FALSE(odd.zoneRunning(EffectZone::Main));
}

// A layout handed in after the controller was made re-grids its key
// computer: a key event that the layout puts on another flow cell than the
// US one lights the key of the layout in force.
TEST_F(ArrowController, TheKeyGridFollowsTheLayoutHandedIn)
{
    cmd->apply(EffectZone::Main, ArrowLevels{0, 4, 4});
    cmd->apply(EffectZone::Main, ArrowColour{100, 0, 0});
    const kv::keys::IndexLookup us = kv::keys::keyEventArrowLookup(1, 0);
    // One controller goes through all layouts and ends on the US one, so a grid left over from the
    // layout before would show up, on the way back too.
    for (int layout : {2, 1, 3, 0}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout);
        cmd->setKeyboardLayout(layout);
        const kv::keys::IndexLookup toCell = kv::keys::keyEventArrowLookup(1, layout);
        ASSERT_TRUE(toCell);
        int row = -1, column = -1, cell = -1;
        for (int r = 0; r < 16 && cell < 0; ++r) {
            for (int c = 0; c < 16 && cell < 0; ++c) {
                const int index = kv::keys::keyMatrixIndex(1, r, c);
                const int here = toCell(index);
                // Takes the first event that has a cell with a real key and, outside layout 0, a
                // cell other than the US one. Without that last condition a controller stuck on
                // the US grid could pass.
                if (here != 999 && keyLed(layout, here / 100, here % 100) >= 0 && (layout == 0 || here != us(index))) {
                    row = r;
                    column = c;
                    cell = here;
                }
            }
        }
        ASSERT_GE(cell, 0);
        got.clear();
        cmd->mode_arrow_stop();
        ASSERT_TRUE(cmd->mode_arrow(row, column));
        // The key's own LED first (LEDs it shares with others follow it).
        ASSERT_FALSE(got.main.isEmpty());
        EXPECT_EQ(got.main.first(), (LedColour{keyLed(layout, cell / 100, cell % 100), 100, 0, 0}));
    }
}

// Stops each zone while a frame is under way, and checks that its result is dropped rather than
// delivered late.
TEST_F(ArrowController, NoColourArrivesAfterAStop)
{
    int row = 0, column = 0;
    ASSERT_TRUE(keyEventFor(1, 0, 105, row, column));
    cmd->mode_arrow_set(0, 2, 4);
    ASSERT_TRUE(cmd->mode_arrow(row, column));
    tick(EffectZone::Main);
    tick(EffectZone::Main); // the second frame shows the arrows
    EXPECT_FALSE(got.main.isEmpty());
    got.clear();
    // The order matters: the tick starts a frame, the stop comes before its result is delivered,
    // and waiting and posting events then give a late result every chance to arrive.
    cmd->zoneTick(EffectZone::Main);
    cmd->mode_arrow_stop();
    ASSERT_TRUE(cmd->compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);

    ASSERT_TRUE(cmd->mode_arrow_outside(row, column));
    // Removes the colour that the press itself sent, so that whatever is counted below must come
    // from the stopped frame.
    got.clear();
    cmd->zoneTick(EffectZone::Edge);
    cmd->mode_arrow_outside_stop();
    ASSERT_TRUE(cmd->outside_compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    EXPECT_TRUE(got.edge.isEmpty());
}

} // namespace

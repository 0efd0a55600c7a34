/*
 * Checks how a key press becomes lit LEDs that fade to black. A press goes from a key-matrix
 * position or an app key code to a grid cell, packed as row x 100 + column, and from there to an
 * LED number plus any companions. The press itself yields a first frame at full colour, and later
 * frames, computed directly or by zone ticks, count its life down. Device type, layout and
 * settings must be in place before the press, since they decide the tables and colours used. The
 * expected keys are looked up in the same tables, so they follow changes there.
 */
#include "keys/tables/key_table.h"
#include "keys/tables/key_table_select.h"
#include "lighting/effects/reactive/light_reactive_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// The grid cell of a key number in a layout.
std::pair<int, int> cellOf(int layout, int key)
{
    // Undoes the packing: a position of 305 would be row 3, column 5.
    const int pos = kv::keys::keyToRippleLookup(layout)(key);
    return {pos / 100, pos % 100};
}

// A key-matrix (row, column) of a keyboard whose grid position holds `key`.
bool matrixOf(int device, int layout, int key, int &row, int &column)
{
    // Scans row by row and takes the first match. Positions of 0 or below count as no cell. When
    // nothing matches, row and column keep their old values, so callers have to check the result.
    const auto toCell = kv::keys::keyEventRippleLookup(device, layout);
    const auto toKey = kv::keys::rippleToKeyLookup(layout);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 16; ++c) {
            const int pos = toCell(kv::keys::keyMatrixIndex(device, r, c));
            if (pos > 0 && toKey(pos / 100, pos % 100) == key) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

TEST(ReactiveFade, FloatingPointFadeTruncates)
{
    // Each row holds colour, life left, full life, level and result. 255 x 24/25 is 244.8, cut to
    // 244; level 4 gives 255 x 4/5 = 204; life 0 gives black.
    const int cases[][5] = {{255, 25, 25, 5, 255}, {255, 24, 25, 5, 244}, {255, 25, 25, 4, 204},
                            {255, 1, 25, 5, 10},   {255, 0, 25, 5, 0},    {100, 38, 39, 5, 97}};
    for (const auto &c : cases)
        EXPECT_EQ(reactiveFaded(c[0], c[1], c[2], c[3]), c[4]) << c[0] << " life " << c[1];
}

class Reactive : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = scriptRandom(cmd.compute());
        edgeScript = scriptRandom(cmd.outside_compute());
        got.connectTo(&cmd);
    }
    // Level 5 leaves colours unscaled, and the three default channels differ, so a swapped channel
    // would show up.
    void use(int device, int mode = 0, int r = 200, int g = 100, int b = 50)
    {
        cmd.setDeviceType(device);
        cmd.set_reactive(mode, r, g, b, 4, 5, false);
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    void tick(EffectZone zone)
    {
        // A zone tick starts the computation, wait() lets it end, and sendPostedEvents delivers
        // its colours to got. Without that last step nothing would arrive, as no event loop runs
        // here.
        cmd.zoneTick(zone);
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    light_reactive_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    std::shared_ptr<ScriptedRandom::Shared> edgeScript;
    Received got;
};

TEST_F(Reactive, AKeyWithoutACellStartsNothing)
{
    use(1);
    // The refused press must leave no trace: no running zone, no timer and no colour.
    EXPECT_FALSE(cmd.mode_socket_reactive(0xFFFF));
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Main));
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Main)->isActive());
    EXPECT_TRUE(got.main.isEmpty());
}

TEST_F(Reactive, APressFadesOverTwentySevenEmissionsEndingBlack)
{
    use(1);
    int row = 0, column = 0;
    ASSERT_TRUE(matrixOf(1, 0, 30, row, column));
    ASSERT_TRUE(cmd.mode_reactive(row, column));
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 40);
    // The press sends its colour at once, before any tick or event delivery.
    ASSERT_EQ(got.main.size(), 1);
    EXPECT_EQ(got.main.first(), (LedColour{30, 200, 100, 50}));
    for (int i = 0; i < 30; ++i)
        tick(EffectZone::Main);
    // One emission comes from the press and 26 from life 25 down to 0. The last 4 of the 30 ticks
    // send nothing.
    ASSERT_EQ(got.main.size(), 27);
    EXPECT_EQ(got.main.at(1), (LedColour{30, 200, 100, 50}));
    // Life 24 of 25: 200 x 24/25 = 192, and likewise 96 and 48.
    EXPECT_EQ(got.main.at(2), (LedColour{30, 192, 96, 48}));
    EXPECT_EQ(got.main.last(), (LedColour{30, 0, 0, 0}));
}

TEST_F(Reactive, ASecondPressRestartsTheLifeWithANewRandomColour)
{
    use(1, 2);
    queueColour(*script, 0, 10, 20);
    queueColour(*script, 1, 30, 40);
    const auto [row, column] = cellOf(0, 30);
    LedFrame first = cmd.compute()->add_key_to_compute(row, column);
    EXPECT_EQ(first.leds.first(), (LedColour{30, 255, 10, 20}));
    for (int i = 0; i < 5; ++i)
        frame();
    LedFrame second = cmd.compute()->add_key_to_compute(row, column);
    EXPECT_EQ(second.leds.first(), (LedColour{30, 30, 255, 40}));
    // The five frames used up lives 25 to 21. Without a restart this one would show 20/25, a green
    // of 204 instead of 255.
    EXPECT_EQ(frame().leds.first(), (LedColour{30, 30, 255, 40})); // full life again
}

TEST_F(Reactive, CompanionLedsAndLayoutTwins)
{
    struct Case {
        int device, layout, key;
        QVector<int> leds;
    };
    const Case cases[] = {
        {1, 0, 12, {12, 133, 134, 135}},
        {1, 0, 0, {0, 104, 105}},
        {1, 0, 109, {109, 110}},
        {5, 0, 109, {109, 110}},
        {12, 0, 0, {0, 104, 105}},
        {1, 1, 12, {12}}, // companions only in the US layout
        {0, 1, 54, {40, 54}},
        {0, 2, 55, {41, 55}},
        {0, 0, 54, {54}},
    };
    for (const Case &c : cases) {
        for (int device : drawersOfMaps(c.device)) {
            // A new object per case keeps the keys of earlier presses out of the exact LED list.
            light_reactive_cmd fresh;
            fresh.setDeviceType(device);
            fresh.setKeyboardLayout(c.layout);
            fresh.set_reactive(0, 255, 255, 255, 4, 5, false);
            const auto [row, column] = cellOf(c.layout, c.key);
            EXPECT_EQ(ledsOf(fresh.compute()->add_key_to_compute(row, column)), c.leds)
                << "type " << device << " layout " << c.layout << " key " << c.key;
        }
    }
}

TEST_F(Reactive, CustomisedModeGivesEachCompanionItsOwnColour)
{
    use(1, 1);
    LedColours colours = LedColours::filled(180, 0, 0, 0);
    colours.r[12] = 250;
    colours.g[133] = 250;
    colours.b[134] = 250;
    colours.r[135] = 100;
    // This has to follow use(), because set_reactive wipes the placed colours.
    cmd.set_reactive_customized_color(colours);
    const auto [row, column] = cellOf(0, 12);
    const LedFrame f = cmd.compute()->add_key_to_compute(row, column);
    // Each companion is looked up under its own LED number; the 200, 100, 50 passed by use() play
    // no part in this mode.
    EXPECT_EQ(f.leds, (QVector<LedColour>{{12, 250, 0, 0}, {133, 0, 250, 0}, {134, 0, 0, 250}, {135, 100, 0, 0}}));
    // Settings again clear the placed colours: the key then shows black.
    cmd.set_reactive(1, 1, 2, 3, 4, 5, false);
    EXPECT_EQ(cmd.compute()->add_key_to_compute(row, column).leds.first(), (LedColour{12, 0, 0, 0}));
}

TEST_F(Reactive, PressesUseTheOwningObjectsTypeAndTheirOwnKeyboardsTable)
{
    // A matrix position where the Calder and Tarsis tables hold other keys:
    // the Calder object lights the Calder key, whatever device is shown.
    const auto keyAt = [](int device, int row, int column) {
        const int pos = kv::keys::keyEventRippleLookup(device, 0)(kv::keys::keyMatrixIndex(device, row, column));
        return pos > 0 ? kv::keys::rippleToKeyLookup(0)(pos / 100, pos % 100) : -1;
    };
    // Both loops stop at the first position that fits. A Calder result of -1 (no cell) or 300 (a
    // cell without a key) is passed over, since neither could light an LED.
    int row = -1, column = -1;
    for (int r = 0; r < 8 && row < 0; ++r) {
        for (int c = 0; c < 16 && row < 0; ++c) {
            const int calder = keyAt(12, r, c);
            if (calder >= 0 && calder != 300 && calder != keyAt(1, r, c)) {
                row = r;
                column = c;
            }
        }
    }
    ASSERT_GE(row, 0);
    use(12);
    ASSERT_TRUE(cmd.mode_reactive(row, column));
    EXPECT_EQ(got.main.first().led, keyAt(12, row, column));
}

TEST_F(Reactive, PhoneAppKeyLightsItsKeyAndStartsTheReactiveTimer)
{
    use(1);
    // The first code with a cell is searched for rather than fixed, so the test does not depend on
    // the table's contents.
    int code = -1;
    for (int c = 1; c < 256 && code < 0; ++c) {
        if (key_table::key_socket_to_ripple(c) > 0)
            code = c;
    }
    ASSERT_GT(code, 0);
    const int pos = key_table::key_socket_to_ripple(code);
    ASSERT_TRUE(cmd.mode_socket_reactive(code));
    EXPECT_TRUE(cmd.zoneTimer(EffectZone::Main)->isActive());
    ASSERT_FALSE(got.main.isEmpty());
    EXPECT_EQ(got.main.first().led, kv::keys::rippleToKeyLookup(0)(pos / 100, pos % 100));
}

TEST_F(Reactive, EdgePressLightsTheStripForFortyFrames)
{
    struct Case {
        int device, count;
    };
    for (const Case c : {Case{1, 34}, Case{12, 50}}) {
        light_reactive_cmd fresh;
        fresh.setDeviceType(c.device);
        fresh.set_reactive_outside(c.device, 0, 255, 0, 0, 4, 5, false);
        fresh.mode_reactive_outside();
        EXPECT_EQ(fresh.zoneTimer(EffectZone::Edge)->interval(), 40);
        int frames = 0;
        for (int i = 0; i < 45; ++i) {
            const LedFrame f = fresh.outside_compute()->computeNow();
            // The 45 frames run past the fade: 40 carry the whole strip, 141 to 174 or 141 to 190,
            // and the rest must be empty.
            if (f.leds.isEmpty())
                continue;
            ++frames;
            EXPECT_EQ(f.leds.size(), c.count);
            EXPECT_EQ(f.leds.first().led, 141);
            EXPECT_EQ(f.leds.last().led, 140 + c.count);
        }
        EXPECT_EQ(frames, 40) << c.device;
    }
}

TEST_F(Reactive, WirelessMouseLightsItsTwoLeds)
{
    use(14);
    ASSERT_TRUE(cmd.mode_reactive(0, 0));
    LedFrame f = frame();
    EXPECT_EQ(f.leds, (QVector<LedColour>{{0, 200, 100, 50}, {1, 200, 100, 50}}));
    for (int i = 0; i < 30; ++i)
        f = frame();
    // After 31 frames the mouse still reports both LEDs, as black, whereas a faded keyboard key
    // drops out of the frame.
    EXPECT_EQ(f.leds, (QVector<LedColour>{{0, 0, 0, 0}, {1, 0, 0, 0}}));
}

TEST_F(Reactive, NoColourArrivesAfterAStop)
{
    use(1);
    cmd.set_reactive_outside(1, 0, 255, 0, 0, 4, 5, false);
    const auto [row, column] = cellOf(0, 30);
    cmd.compute()->add_key_to_compute(row, column);
    cmd.mode_socket_reactive(0);
    cmd.mode_reactive_outside();
    int r = 0, c = 0;
    ASSERT_TRUE(matrixOf(1, 0, 30, r, c));
    cmd.mode_reactive(r, c);
    // The press has already sent its first colour directly, so got is emptied to leave only what
    // arrives after the stop.
    got.clear();
    for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
        // The stop comes before wait(), so the computation may still be running when the zone is
        // stopped. Its result must be dropped even if it is finished afterwards.
        cmd.zoneTick(zone);
        if (zone == EffectZone::Main)
            cmd.mode_reactive_stop();
        else
            cmd.mode_reactive_outside_stop();
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_TRUE(got.edge.isEmpty());
}

} // namespace

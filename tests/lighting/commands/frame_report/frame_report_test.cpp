// The keyboard LED frame as it reaches the wire: entries per layout, report
// shape, LED ids, pauses, picture signal, and the painting methods.
#include "common/picture_spy.h"
#include "common/tarsis_fixture.h"

#include "keys/tables/key_table_tarsis.h"
#include "lighting/commands/led_frame_report.h"
#include "lighting/effects/static/light_static_cmd.h"

#include <QSignalSpy>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// The tests colour the keyboard's frame, send it and decode the recorded reports back into entries
// of LED id and colour. Red often carries the slot number, which lets an entry be traced to its
// slot even where two slots share an LED id. The same frame also feeds the on-screen picture,
// which has its own slot list and can be switched off without affecting the reports. The last
// tests use the report builder alone, without a keyboard object or a transport.
struct Entry {
    int id, r, g, b;
};

QVector<Entry> entriesOf(const QVector<QByteArray> &reports)
{
    // Byte 2 holds the number of valid entries and entry k occupies bytes 4k to 4k + 3, so k
    // starts at 1 to pass the four header bytes. Going by the count also keeps out leftover bytes
    // behind the last entry of a partly filled report.
    QVector<Entry> out;
    for (const QByteArray &r : reports) {
        for (int k = 1; k <= byteAt(r, 2); ++k)
            out.append({byteAt(r, 4 * k), byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3)});
    }
    return out;
}

// Every slot coloured by its own number, so an entry tells which slot it is.
void colourBySlot(light_control_cmd_base &cmd)
{
    // The 181 slots run from 0 to 180, so red fits in a byte and gives the slot number back
    // unchanged. The three channels follow different rules to expose a swap: slot 40 becomes 40,
    // 215, 20.
    for (int s = 0; s < 181; ++s)
        cmd.cmd_change_signle_color_function(s, s, 255 - s, s / 2);
}

// The expected totals: ten full reports of 15 entries plus the last one, so layout 0 gives 150 + 6
// = 156.
struct LayoutCase {
    int layout;
    int entries;
    int lastEntries;
};

class FrameReportByLayout : public TarsisFixture, public ::testing::WithParamInterface<LayoutCase> {};

} // namespace

TEST_P(FrameReportByLayout, WholeFrameGoesOutInElevenWellFormedReportsEachFollowedByItsPause)
{
    const LayoutCase c = GetParam();
    session.set_layout(c.layout);
    // The context is handed over again after the layout is set, so that cmd works with the new
    // layout. The tests below do the same after each set_layout().
    handContext(*cmd, session);
    connectWriter();
    colourBySlot(*cmd);
    cmd->send_cmd_to_keyboard();

    const auto out = reports();
    ASSERT_EQ(out.size(), 11);
    for (int i = 0; i < out.size(); ++i) {
        const QByteArray &r = out[i];
        ASSERT_EQ(r.size(), 64);
        EXPECT_EQ(byteAt(r, 0), 0xC0);
        EXPECT_EQ(byteAt(r, 1), 0x01);
        EXPECT_EQ(byteAt(r, 3), 0x00);
        // Reports before the last must be full; only the eleventh may hold fewer than 15 entries.
        EXPECT_EQ(byteAt(r, 2), i + 1 < out.size() ? 15 : c.lastEntries) << "report " << i;
    }
    EXPECT_EQ(entriesOf(out).size(), c.entries);

    ASSERT_EQ(pauses.size(), 11);
    for (int i = 0; i < pauses.size(); ++i) {
        // The first pause is recorded after one write and the eleventh after eleven, so the final
        // report is followed by a pause as well.
        EXPECT_EQ(pauses[i].afterWrites, i + 1);
        EXPECT_EQ(pauses[i].us, 1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FrameReportByLayout,
                         ::testing::Values(LayoutCase{0, 156, 6}, LayoutCase{1, 158, 8}, LayoutCase{2, 160, 10},
                                           LayoutCase{3, 158, 8}));

TEST_F(TarsisFixture, LedIdsFollowTheLayoutTableThenSideBarAndEdgeOfTheUsTable)
{
    session.set_layout(3);
    handContext(*cmd, session);
    connectWriter();
    colourBySlot(*cmd);
    cmd->send_cmd_to_keyboard();
    const auto entries = entriesOf(reports());
    // Layout 3 sends key slots 0..112, side bar slots 125..135 and edge slots 141..174: 113 + 11 +
    // 34 = 158. The index offsets 113 and 124 below come from these sizes.
    ASSERT_EQ(entries.size(), 158);
    for (int i = 0; i < 113; ++i) {
        EXPECT_EQ(entries[i].r, i);
        // The table answer is masked because an LED id takes a single byte in the report.
        EXPECT_EQ(entries[i].id, key_table_tarsis::key_count_to_table_kr(i) & 0xFF) << "slot " << i;
    }
    const int sideIds[] = {134, 135, 133, 132, 131, 130, 143, 142, 141, 140, 139};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(entries[113 + i].r, 125 + i);
        EXPECT_EQ(entries[113 + i].id, sideIds[i]);
    }
    EXPECT_EQ(entries[124].r, 141);
    EXPECT_EQ(entries[124].id, 163);
    EXPECT_EQ(entries.last().r, 174);
    EXPECT_EQ(entries.last().id, 166);
    // Slot 125 is the first of the side bar; its green 130 and blue 62 confirm that all three
    // channels come from that slot.
    EXPECT_EQ(entries[113].g, 255 - 125);
    EXPECT_EQ(entries[113].b, 125 / 2);
}

TEST_F(TarsisFixture, UkSlot40GoesOutWithLedId40AfterSlot23)
{
    session.set_layout(1);
    handContext(*cmd, session);
    connectWriter();
    colourBySlot(*cmd);
    cmd->send_cmd_to_keyboard();
    const auto entries = entriesOf(reports());
    // The entries are found by their red value because both carry LED id 40, so a search by id
    // could not tell them apart. A slot that is not found stays at -1 and fails the assertions.
    int slot23 = -1, slot40 = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].r == 23)
            slot23 = i;
        if (entries[i].r == 40)
            slot40 = i;
    }
    ASSERT_GE(slot23, 0);
    ASSERT_GE(slot40, 0);
    EXPECT_LT(slot23, slot40);
    EXPECT_EQ(entries[slot40].id, 40);
    EXPECT_EQ(entries[slot23].id, 40);
}

TEST_F(TarsisFixture, JpSlot41IsNeverSentButStillPainted)
{
    session.set_layout(2);
    handContext(*cmd, session);
    connectWriter();
    colourBySlot(*cmd);
    PictureSpy picture(cmd.get());
    cmd->send_cmd_to_keyboard();
    const auto entries = entriesOf(reports());
    EXPECT_EQ(entries.size(), 160);
    for (const Entry &e : entries)
        EXPECT_NE(e.r, 41);
    EXPECT_EQ(picture.frames, 1);
    // The picture has one LED more than the reports have entries, namely slot 41, which is shown
    // but not sent. No slot is left out before it, so its index in the picture equals its number.
    ASSERT_EQ(picture.leds.size(), 161);
    EXPECT_EQ(picture.leds.at(41).slot, 41);
    EXPECT_EQ(picture.leds.at(41).r, 41);
}

TEST_F(TarsisFixture, PictureSignalOnlyWhileTheKeyboardIsShown)
{
    connectWriter();
    cmd->cmd_change_signle_color_function(141, 1, 2, 3);
    PictureSpy picture(cmd.get());
    cmd->send_cmd_to_keyboard();
    // The whole frame as one value.
    EXPECT_EQ(picture.frames, 1);
    ASSERT_EQ(picture.leds.size(), 156);
    // Index 122 is the first edge LED in this layout: 111 keys and 11 side bar LEDs come before
    // slot 141.
    const kv::effects::PictureColour led = picture.leds.at(122);
    EXPECT_EQ((QList<int>{led.slot, led.r, led.g, led.b}), (QList<int>{141, 1, 2, 3}));

    picture.clear();
    // With another type shown the frame still goes out in full, so the total reaches 2 * 11 = 22
    // while the picture gets nothing.
    session.set_shown_type(5);
    handContext(*cmd, session);
    cmd->send_cmd_to_keyboard();
    EXPECT_EQ(picture.frames, 0);
    EXPECT_EQ(reports().size(), 22);
}

// Nobody sees the picture (the window hidden or minimised, or another page
// shown): the frames go out, no picture colours are made; when the picture
// comes into view it gets the current frame at once, with no report.
TEST_F(TarsisFixture, PictureColoursOnlyWhileThePictureIsOnScreen)
{
    connectWriter();
    cmd->cmd_change_signle_color_function(141, 1, 2, 3);
    PictureSpy picture(cmd.get());
    // The false marks the picture as not visible, while the session goes on showing this keyboard.
    handContext(*cmd, session, false);
    cmd->send_cmd_to_keyboard();
    EXPECT_EQ(picture.frames, 0);
    EXPECT_EQ(reports().size(), 11);


    handContext(*cmd, session);
    cmd->cmd_change_signle_color_function(141, 4, 5, 6);
    // refresh() has to deliver the colour set just before it, so the values are changed from 1, 2,
    // 3 to 4, 5, 6 to rule out an older frame.
    cmd->picture().refresh();
    EXPECT_EQ(reports().size(), 11) << "the picture's frame is not sent";
    EXPECT_EQ(picture.frames, 1);
    ASSERT_EQ(picture.leds.size(), 156);
    const kv::effects::PictureColour led = picture.leds.at(122);
    EXPECT_EQ((QList<int>{led.slot, led.r, led.g, led.b}), (QList<int>{141, 4, 5, 6}));
    cmd->send_cmd_to_keyboard();
    EXPECT_EQ(picture.frames, 2);
    EXPECT_EQ(reports().size(), 22);
}

TEST_F(TarsisFixture, PartialLastReportKeepsStaleBytesOfThePreviousReport)
{
    connectWriter();
    colourBySlot(*cmd);
    cmd->send_cmd_to_keyboard();
    const auto out = reports();
    const QByteArray &prev = out[9], &last = out[10];
    ASSERT_EQ(byteAt(last, 2), 6);
    // Six entries end at byte 27, so bytes 28..63 still hold what the tenth report had there.
    // Readers of a report must go by its count byte. The check on bytes 4..27 shows that the valid
    // part was rewritten.
    EXPECT_EQ(last.mid(4 + 4 * 6), prev.mid(4 + 4 * 6));
    EXPECT_NE(last.mid(4, 24), prev.mid(4, 24));
}

TEST_F(TarsisFixture, OnlyTheLowByteOfAColourReachesTheDevice)
{
    connectWriter();
    cmd->cmd_change_signle_color_function(0, 0x1FF, 0x100, -1);
    cmd->send_cmd_to_keyboard();
    const QByteArray first = reports().first();
    // Byte 4 is the LED id, so the colour starts at 5. 0x1FF is cut to 0xFF, 0x100 to 0 and -1 to
    // 0xFF; values are not clamped to 255.
    EXPECT_EQ(byteAt(first, 5), 0xFF);
    EXPECT_EQ(byteAt(first, 6), 0x00);
    EXPECT_EQ(byteAt(first, 7), 0xFF);
}

TEST_F(TarsisFixture, WithoutAHandleOrWithAnUnknownLayoutNoBogusReportGoesOut)
{
    cmd->send_cmd_to_keyboard();
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(pauses.isEmpty());

    connectWriter();
    session.set_layout(7);
    handContext(*cmd, session);
    cmd->send_cmd_to_keyboard();
    // Only the side bar and the edge: 45 entries.
    EXPECT_EQ(entriesOf(reports()).size(), 45);
    // An unknown layout contributes no key slots. The 45 entries left, 11 for the side bar and 34
    // for the edge, fill exactly three reports, so this also shows that no empty fourth one
    // follows.
    EXPECT_EQ(reports().size(), 3);
}

TEST_F(TarsisFixture, SendFlagWithNothingPendingWritesNothing)
{
    connectWriter();
    cmd->set_send_cmd_flag(true);
    cmd->set_send_cmd_flag(false);
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(TarsisFixture, ColourSlotsDropIndicesOutsideTheFrame)
{
    cmd->cmd_change_signle_color_function(-1, 9, 9, 9);
    cmd->cmd_change_signle_color_function(181, 9, 9, 9);
    cmd->outside_cmd_change_signle_color_function(100000, 9, 9, 9);
    // Slot 180 is the last valid one. The loop below checks the other slots as well, so an index
    // of -1 that ended up on slot 0 would be noticed.
    cmd->cmd_change_signle_color_function(180, 7, 7, 7);
    const auto f = cmd->frame_snapshot();
    ASSERT_EQ(f.size(), 181);
    for (int s = 0; s < 180; ++s)
        ASSERT_EQ(f.red(s), 0);
    EXPECT_EQ(f.red(180), 7);
}

TEST_F(TarsisFixture, FullColourPaintsTheLayoutsKeysAndSideBarButNotTheEdge)
{
    session.set_layout(0);
    handContext(*cmd, session);
    cmd->set_full_color(10, 20, 30);
    auto f = cmd->frame_snapshot();
    // In layout 0 the keys end at slot 110 and the side bar covers 125..135. The checks sit on
    // both sides of these borders; the edge from 141 on keeps its own colour.
    EXPECT_EQ(f.red(110), 10);
    EXPECT_EQ(f.red(111), 0);
    EXPECT_EQ(f.red(115), 0);
    EXPECT_EQ(f.red(125), 10);
    EXPECT_EQ(f.blue(135), 30);
    EXPECT_EQ(f.red(136), 0);
    EXPECT_EQ(f.red(141), 0);

    session.set_layout(2);

    handContext(*cmd, session);
    cmd->set_full_color(1, 2, 3);
    f = cmd->frame_snapshot();
    // Layout 2 has keys up to slot 115, five more than layout 0.
    EXPECT_EQ(f.red(115), 1);
    EXPECT_EQ(f.red(116), 0);
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(TarsisFixture, OutsidePaintingSendsAndOutsideStopBlackensTheEdgeWithoutSending)
{
    connectWriter();
    cmd->set_full_outside_color(5, 6, 7);
    EXPECT_EQ(reports().size(), 11);
    auto f = cmd->frame_snapshot();
    EXPECT_EQ(f.red(141), 5);
    EXPECT_EQ(f.blue(174), 7);
    // Slot 140 lies just before the edge range 141..174 and must stay dark.
    EXPECT_EQ(f.red(140), 0);

    cmd->set_full_static_color(9, 9, 9);
    // On this keyboard the static colour is sent at once, whereas the premium desk holds it back
    // until the next tick.
    EXPECT_EQ(reports().size(), 22);
    cmd->outside_all_timer_stop();
    f = cmd->frame_snapshot();
    EXPECT_EQ(f.red(141), 0);
    EXPECT_EQ(f.blue(174), 0);
    EXPECT_EQ(f.red(0), 9);
    // The edge is black in the stored frame, but the report count has not moved, so the change
    // waits for a later send.
    EXPECT_EQ(reports().size(), 22);
}

TEST_F(TarsisFixture, StaticCustomisedApplyLandsInTheFrameAndIsSent)
{
    connectWriter();
    // The effect objects are checked right after test_init(), before effect_call() and
    // customized_apply() need them.
    cmd->test_init();
    ASSERT_NE(cmd->effects().statics(), nullptr);
    ASSERT_NE(cmd->effects().pulse(), nullptr);
    ASSERT_NE(cmd->effects().flash(), nullptr);
    cmd->effect_call(kv::effects::effect_colours(kv::effects::EffectZone::Main, kv::effects::StaticColours{kv::effects::LedColours::filled(181, 40, 80, 120), 4}));
    cmd->customized_apply();
    const auto f = cmd->frame_snapshot();
    // The exact colour is left open and only required not to be black. The entries are then
    // compared with the frame itself, which ties the reports to whatever was painted.
    EXPECT_GT(f.red(0) + f.green(0) + f.blue(0), 0);
    const auto entries = entriesOf(reports());
    ASSERT_EQ(entries.size(), 156);
    EXPECT_EQ(entries[0].r, f.red(0) & 0xFF);
    EXPECT_EQ(entries[0].g, f.green(0) & 0xFF);
}

TEST_F(TarsisFixture, EffectStartsRunTheFrameTimerAtFortyAndStopsLeaveItRunning)
{
    connectWriter();
    cmd->test_init();
    EXPECT_FALSE(cmd->frames().active());
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 60));
    // The frame timer runs at 40 although the effect was started with 60, so the effect's own
    // value does not set the sending period.
    EXPECT_EQ(cmd->frames().period(), 40);
    cmd->inside_timer_stop();
    cmd->outside_all_timer_stop();
    cmd->all_timer_stop();
    // The three stop calls end effects but leave the frame timer going; only stop_timer() ends it.
    EXPECT_TRUE(cmd->frames().active());
    cmd->stop_timer();
    EXPECT_FALSE(cmd->frames().active());
}

TEST(LedFrameReport, WholeDeviceFormPaintsEveryLed)
{
    const auto r = led_frame_report::wholeDevice(0x12, 0x134, 0x56);
    EXPECT_EQ(r[0], 0xC0);
    // Byte 1 is 0 in this form and 1 in a report made of entries. The colour follows the header
    // directly with no LED id, and 0x134 is cut to 0x34.
    EXPECT_EQ(r[1], 0x00);
    EXPECT_EQ(r[2], 0x00);
    EXPECT_EQ(r[3], 0x00);
    EXPECT_EQ(r[4], 0x12);
    EXPECT_EQ(r[5], 0x34);
    EXPECT_EQ(r[6], 0x56);
    for (int i = 7; i < 64; ++i)
        ASSERT_EQ(r[i], 0) << i;
}

TEST(LedFrameReport, FifteenthEntryAsksForTheCloseAndTheCountStartsAgain)
{
    led_frame_report rep;
    for (int i = 0; i < 14; ++i)
        EXPECT_FALSE(rep.place(i, 1, 2, 3));
    // A true result tells the caller to close and send the report before placing more. The
    // fifteenth entry starts at byte 4 * 15 = 60, the last place in 64 bytes.
    EXPECT_TRUE(rep.place(14, 1, 2, 3));
    EXPECT_EQ(rep.bytes()[2], 15);
    EXPECT_EQ(rep.bytes()[60], 14);
    const auto &closed = rep.close();
    EXPECT_EQ(closed[0], 0xC0);
    EXPECT_EQ(closed[1], 0x01);
    EXPECT_EQ(rep.pending(), 0);
}

TEST(LedFrameReport, EntryPlacedIntoAFullReportIsDroppedNotWrittenPastTheEnd)
{
    led_frame_report rep;
    for (int i = 0; i < 15; ++i)
        rep.place(i, 1, 2, 3);
    // This must be a copy and not a reference, otherwise the comparison at the end would compare
    // the report with itself. A sixteenth entry would start at byte 64, just past the end.
    const led_frame_report::Bytes before = rep.bytes();
    EXPECT_TRUE(rep.place(99, 9, 9, 9));
    EXPECT_EQ(rep.pending(), 15);
    EXPECT_EQ(rep.bytes(), before);
}

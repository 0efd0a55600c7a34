// The motorised desk on the recording transport: its 600-byte LED frames, the
// height reports and their guards, the limits pause, the read-backs and the
// reader's answers.
#include "desk_fixture.h"

#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/commands/wave_columns.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"

#include "transport/usb_drive_read_CalderDesk.h"
#include "transport/usb_reader_thread.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

constexpr uint16_t kCalderDeskPid = 0x8025;

// The tests compare whole reports, so the bytes behind the head count as well.
QByteArray heightReport(std::initializer_list<int> head) { return reportOf(600, head); }

// The third byte picks the command: 0x01 moves, with 0x02 for up or 0x01 for down behind it, and
// 0x04 stops. The tests below also build 0x03, go to a height, and 0x05, set the upper and then
// the lower limit.
const QByteArray kUp = heightReport({0x32, 0x56, 0x01, 0x02});
const QByteArray kDown = heightReport({0x32, 0x56, 0x01, 0x01});
const QByteArray kStop = heightReport({0x32, 0x56, 0x04});
const QByteArray kReadBack = heightReport({0x33, 0x56, 0x01});
const QByteArray kHello = heightReport({0xFE, 0x33});

// Holds the two limit flags and builds desks that point at them. The loops below make a new desk
// for each case and compare the full list of reports, so they rely on make starting with an empty
// one.
class CalderDesk : public DeskFixture {
protected:
    // The desk page's limit flags, as the port hands them.
    light_control_cmd_CalderDesk *makeDesk()
    {
        light_control_cmd_CalderDesk *d = make<light_control_cmd_CalderDesk>(kCalderDeskPid);
        SharedFlags flags;
        // Only the address is handed over, so the flag has to live as long as the desk may read
        // it. It is atomic because the desk can run on a thread of its own.
        flags.deskUpLimitChanged = &desk_up_limit_changed;
        flags.deskDownLimitChanged = &desk_down_limit_changed;
        d->set_shared_flags(flags);
        return d;
    }
    std::atomic<bool> desk_up_limit_changed{false};
    std::atomic<bool> desk_down_limit_changed{false};
    // Returns a copy, so a test on a running desk must ask again to see newer reports.
    QVector<QByteArray> sent() const { return usb.writes(0x02); }
    // Sets by hand the three values that otherwise arrive with the reader's answer; the moves are
    // checked against them.
    static void setHeights(light_control_cmd_CalderDesk *d, int now, int upper, int lower)
    {
        d->setCalderDeskNowHeight(now);
        d->setCalderDeskUpLimit(upper);
        d->setCalderDeskDownLimit(lower);
    }
};

TEST_F(CalderDesk, FrameSendsLedsZeroToTwentyNineFromByteFive)
{
    light_control_cmd_CalderDesk *d = makeDesk();
    QSignalSpy reads(d, &light_control_cmd_CalderDesk::emitreadback);
    d->cmd_change_signle_color_function(0, 255, 0, 0);
    d->cmd_change_signle_color_function(29, 0, 0, 255);
    d->cmd_change_signle_color_function(30, 9, 9, 9);    // in the frame, never sent
    d->cmd_change_signle_color_function(599, 9, 9, 9);
    d->send_cmd_to_keyboard();

    ASSERT_EQ(sent().size(), 1);
    // Colours go out as green, red, blue from byte 5, so red 255 on LED 0 lands in byte 6.
    QByteArray expected = heightReport({0x32, 0x52, 0x01, 0x00, 0x1E, 0x00, 0xFF, 0x00});
    // LED 29 starts at 5 + 3 * 29 = 92, which puts its blue in byte 94, the last colour byte sent.
    expected[94] = static_cast<char>(0xFF);
    EXPECT_EQ(sent()[0], expected);
    // A frame is followed by one pause; the height commands record none, as the next test checks.
    EXPECT_EQ(pauses, QVector<int>{1500});
    EXPECT_EQ(reads.count(), 1);
    EXPECT_EQ(d->frame_snapshot().red(599), 9);

    // The whole-desk colour paints the 30 sent LEDs only; nothing goes out
    // until the frame timer's tick.
    d->set_full_static_color(1, 2, 3);
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(d->frames().period(), 40);
    EXPECT_EQ(d->frame_snapshot().red(30), 9);
    // Called by hand in place of the timer's tick, so the test needs no event loop.
    d->send_cmd_timer_function();
    ASSERT_EQ(sent().size(), 2);
    for (int led = 0; led < 30; ++led) {
        EXPECT_EQ(byteAt(sent()[1], 5 + 3 * led), 2) << led;
        EXPECT_EQ(byteAt(sent()[1], 6 + 3 * led), 1) << led;
        EXPECT_EQ(byteAt(sent()[1], 7 + 3 * led), 3) << led;
    }
}

TEST_F(CalderDesk, MovesStayWithinTheLimitsAndTheDesksRange)
{
    struct Case {
        int now, upper, lower;
        QByteArray up, down;
    };
    // A refused move sends a stop report, not silence. The desk's own range wins over wider
    // limits: at 110 with an upper limit of 120, up still stops. In the last row the limits are
    // crossed and each is checked alone: 100 is past the upper 90, so up stops, but above the
    // lower 95, so down may go.
    const Case cases[] = {
        {0, 0, 0, kStop, kStop},        // before the desk's first answer
        {90, 105, 75, kUp, kDown},
        {110, 120, 60, kStop, kDown},   // the desk's top
        {70, 120, 60, kUp, kStop},      // the desk's bottom
        {105, 105, 75, kStop, kDown},   // at the upper limit
        {75, 105, 75, kUp, kStop},      // at the lower limit
        {100, 90, 95, kStop, kDown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.upper << " " << c.lower);
        light_control_cmd_CalderDesk *d = makeDesk();
        setHeights(d, c.now, c.upper, c.lower);
        d->setCalderDeskMoveUp();
        d->setCalderDeskMoveDown();
        d->setCalderDeskMoveStop();
        EXPECT_EQ(sent(), (QVector<QByteArray>{c.up, c.down, kStop}));
        EXPECT_TRUE(pauses.isEmpty());
    }
}

TEST_F(CalderDesk, ValueSendsLimitsOnlyWithAFlagAndTheGoToAfterThePause)
{
    // 0x5A is the target 90; in the limits report 0x69 is 105 and 0x4B is 75.
    const QByteArray goTo = heightReport({0x32, 0x56, 0x03, 0x5A});
    const QByteArray limits = heightReport({0x32, 0x56, 0x05, 0x69, 0x4B});

    light_control_cmd_CalderDesk *d = makeDesk();
    d->setCalderDeskValue(90, 105, 75);
    EXPECT_EQ(sent(), QVector<QByteArray>{goTo});
    EXPECT_FALSE(d->limits_pause_running());
    EXPECT_EQ(d->target_height(), 90);
    // The desk keeps the new limits even when no flag is set and no limits report goes out.
    EXPECT_EQ(d->up_limit(), 105);
    EXPECT_EQ(d->down_limit(), 75);

    // Either flag alone is enough to send both limits. Each round takes a new desk, so no pause
    // carries over from the one before.
    for (std::atomic<bool> *flag : {&desk_up_limit_changed, &desk_down_limit_changed}) {
        *flag = true;
        d = makeDesk();
        d->setCalderDeskValue(90, 105, 75);
        EXPECT_EQ(sent(), QVector<QByteArray>{limits});
        ASSERT_TRUE(d->limits_pause_running());
        // During the pause: no frame, no read-back; a stop waits.
        d->send_cmd_timer_function();
        d->UpdateTimer();
        d->setCalderDeskMoveStop();
        EXPECT_EQ(sent(), QVector<QByteArray>{limits});
        // Ends the pause by hand. The go-to leaves first and then the stop that waited; the frame
        // and the read-back asked for meanwhile are dropped, not sent late.
        d->finishCalderDeskValue();
        EXPECT_EQ(sent(), (QVector<QByteArray>{limits, goTo, kStop}));
        EXPECT_FALSE(d->limits_pause_running());
        // The flags stay as the page set them.
        EXPECT_TRUE(*flag);
        *flag = false;
    }
}

TEST_F(CalderDesk, ThePauseOnTheDesksThreadLeavesTheWindowFree)
{
    const QByteArray goTo = heightReport({0x32, 0x56, 0x03, 0x5A});
    const QByteArray limits = heightReport({0x32, 0x56, 0x05, 0x69, 0x4B});
    desk_down_limit_changed = true;
    light_control_cmd_CalderDesk *d = makeDesk();
    // Replaced before the thread starts, because the pause function would then be called on the
    // desk's thread while the fixture's list belongs to the test's.
    d->frames().set_report_pause([](int) {});
    d->start_thread();
    d->set_full_static_color(1, 2, 3);
    QTRY_VERIFY(!sent().isEmpty());  // frames every 40 ms

    d->setCalderDeskValue(90, 105, 75);
    d->setCalderDeskMoveStop();
    // The window's thread handles its events while the desk waits.
    bool handled = false;
    // Runs on the test's thread. Had the two calls above blocked until the pause was over, the
    // go-to would already be among the reports when this fires.
    QTimer::singleShot(50, [&] { handled = true; });
    QTRY_VERIFY(handled);
    EXPECT_TRUE(sent().contains(limits));
    EXPECT_FALSE(sent().contains(goTo));

    QTRY_VERIFY_WITH_TIMEOUT(sent().contains(kStop), 5000);
    QTRY_VERIFY(sent().size() > sent().indexOf(kStop) + 1);  // frames again
    // One copy for all positions: the desk keeps sending, and indexes from separate calls could
    // refer to different lists.
    const QVector<QByteArray> all = sent();
    const int l = all.indexOf(limits);
    // Directly behind the limits, so no frame slipped in during the pause.
    EXPECT_EQ(all.indexOf(goTo), l + 1);
    EXPECT_EQ(all.indexOf(kStop), l + 2);
    EXPECT_EQ(all.count(limits), 1);
}

TEST_F(CalderDesk, CommandsDuringThePauseGoOutInOrderUntilTheNextPause)
{
    desk_up_limit_changed = true;
    light_control_cmd_CalderDesk *d = makeDesk();
    // Without a known height the waiting moves would turn into stops, as at height 0 in the limits
    // test.
    setHeights(d, 90, 105, 75);
    d->setCalderDeskValue(90, 105, 75);
    d->setCalderDeskMoveUp();
    d->setCalderDeskValue(80, 100, 72);  // a second pause
    d->setCalderDeskMoveDown();
    // Works through the waiting commands until one starts a pause of its own: go to 90, up, then
    // the limits 100 and 72. The down behind them has to wait for the next finish.
    d->finishCalderDeskValue();
    EXPECT_EQ(sent(), (QVector<QByteArray>{heightReport({0x32, 0x56, 0x05, 105, 75}),
                                           heightReport({0x32, 0x56, 0x03, 90}), kUp,
                                           heightReport({0x32, 0x56, 0x05, 100, 72})}));
    EXPECT_TRUE(d->limits_pause_running());
    d->finishCalderDeskValue();
    EXPECT_EQ(sent().mid(4), (QVector<QByteArray>{heightReport({0x32, 0x56, 0x03, 80}), kDown}));
    // A finish with no pause sends nothing.
    d->finishCalderDeskValue();
    EXPECT_EQ(sent().size(), 6);
}

TEST_F(CalderDesk, ShutdownDuringThePauseStillSendsWhatWaited)
{
    desk_up_limit_changed = true;
    light_control_cmd_CalderDesk *d = makeDesk();
    d->setCalderDeskValue(90, 105, 75);
    d->setCalderDeskMoveStop();
    // Destroying the desk sends the go-to and the waiting stop, so a stop is not lost at exit.
    // From here d dangles; only the transport's record is read.
    desk.reset();
    EXPECT_EQ(sent(), (QVector<QByteArray>{heightReport({0x32, 0x56, 0x05, 105, 75}),
                                           heightReport({0x32, 0x56, 0x03, 90}), kStop}));
}

TEST_F(CalderDesk, ReadBackRequestAskAfterEveryReport)
{
    light_control_cmd_CalderDesk *d = makeDesk();
    QSignalSpy reads(d, &light_control_cmd_CalderDesk::emitreadback);
    d->UpdateTimer();
    // Sends the same read-back report as the update timer.
    d->ResetUpdateValue();
    d->setCalderDeskMoveStop();
    EXPECT_EQ(sent(), (QVector<QByteArray>{kReadBack, kReadBack, kStop}));
    // Each report written asks for one read, the stop included.
    EXPECT_EQ(reads.count(), 3);
    // Without a handle nothing is written and nothing is read.
    d->release_usb_dev_handle();
    d->UpdateTimer();
    d->setCalderDeskMoveStop();
    EXPECT_EQ(sent().size(), 3);
    EXPECT_EQ(reads.count(), 3);
}

TEST_F(CalderDesk, TheReadersAnswerReachesTheDesksSignals)
{
    light_control_cmd_CalderDesk *d = makeDesk();
    d->test_init();
    QSignalSpy height(d, &light_control_cmd_CalderDesk::emitCalderDeskNowHeight);
    QSignalSpy up(d, &light_control_cmd_CalderDesk::emitCalderDeskUpLimit);
    QSignalSpy down(d, &light_control_cmd_CalderDesk::emitCalderDeskDownLimit);
    // Queued before the handle is set, since the desk may read as soon as it has one. 0x46 is 70,
    // expected for both the height and the lower limit, and 0x6E is 110, the upper limit. The 8
    // bytes and 592 zeros make up a 600-byte report.
    usb.queueIn(0x81, QByteArray::fromHex("33560100 46016E46") + QByteArray(592, '\0'));
    d->set_usb_dev_handle(usb.openFor(kCalderDeskPid));
    EXPECT_EQ(sent(), QVector<QByteArray>{kHello});
    EXPECT_TRUE(d->update_timer_active());

    // The answer comes in later through the event loop. Only the lower limit is waited for, so the
    // height and the upper limit must have been signalled by then.
    QTRY_COMPARE(down.count(), 1);
    ASSERT_EQ(height.count(), 1);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(height[0][0].toInt(), 70);
    EXPECT_EQ(up[0][0].toInt(), 110);
    EXPECT_EQ(down[0][0].toInt(), 70);
    EXPECT_EQ(d->now_height(), 70);

    // The answer put the desk at its lower limit, 70, so down becomes a stop while up is still
    // free to go to 110.
    d->setCalderDeskMoveDown();
    d->setCalderDeskMoveUp();
    QVector<QByteArray> moves = sent().mid(1);
    moves.removeAll(kReadBack);  // the update timer's, should it have fired
    EXPECT_EQ(moves, (QVector<QByteArray>{kStop, kUp}));
}

TEST(CalderDeskReader, ReadsAskedForWhileOneIsPendingJoinIt)
{
    kv::test::FakeUsbTransport usb;
    auto *reader = new usb_drive_read_CalderDesk(&usb);
    reader->set_usb_handle(usb.openFor(kCalderDeskPid));
    UsbReaderThread holder(reader);
    // All ten requests are made before the thread starts, so they are pending together and must
    // end in a single read.
    for (int i = 0; i < 10; ++i)
        reader->request_readback();
    holder.start();
    QTRY_COMPARE(usb.callsOf(kv::test::FakeUsbTransport::Kind::Interrupt).size(), 1);
    // Longer than the 100 ms timeout of one read, so a second read queued behind the first would
    // have shown up.
    QTest::qWait(150);
    EXPECT_EQ(usb.callsOf(kv::test::FakeUsbTransport::Kind::Interrupt).size(), 1);
    const auto call = usb.callsOf(kv::test::FakeUsbTransport::Kind::Interrupt)[0];
    EXPECT_EQ(call.endpoint, 0x81);
    EXPECT_EQ(call.number, 600);
    EXPECT_EQ(call.timeoutMs, 100u);
}

TEST_F(CalderDesk, MusicDrawsTheLongDeskAndSendsItsFirstThirtyLeds)
{
    light_control_cmd_CalderDesk *d = makeDesk();
    d->setMusicMode(0);
    d->runMusicMode({0, 0, 0, 0, 0, 100});
    // The music fills LEDs 0 to 277 of the frame, far more than the 30 that are sent.
    EXPECT_EQ(d->frame_snapshot().red(277), 255);
    EXPECT_EQ(d->frame_snapshot().red(278), 0);
    d->send_cmd_timer_function();
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(byteAt(sent()[0], 5), 0);     // fuchsia: green 0
    EXPECT_EQ(byteAt(sent()[0], 6), 255);
    // Byte 94 is the blue of LED 29; byte 95 would be the green of LED 30 and stays 0.
    EXPECT_EQ(byteAt(sent()[0], 94), 255);
    EXPECT_EQ(byteAt(sent()[0], 95), 0);
}

TEST_F(CalderDesk, SyncColumnsPaintMap1900AndOnlyThirtyLedsGoOut)
{
    light_control_cmd_CalderDesk *d = makeDesk();
    QVector<int> red;
    for (int c = 0; c < 11; ++c)
        red << 10 * (c + 1);
    d->receiveSyncRGB(red, QVector<int>(11, 1), QVector<int>(11, 2));
    EXPECT_TRUE(sent().isEmpty());
    // The expected colours come from the same expansion and map as the desk's, so this checks the
    // painting and not the expansion itself.
    const auto r = expandWaveColumns(red);
    light_gyrate_map map;
    map.set_gyrate_map(1900);
    const FrameSnapshot f = d->frame_snapshot();
    int highest = -1;
    for (int column = 0; column < kExpandedColumns; ++column) {
        for (int led : map.get_map_group(column)) {
            EXPECT_EQ(f.red(led), r[column]) << led;
            highest = std::max(highest, led);
        }
    }
    // The map reaches LED 30, one past the last LED sent, so the frame holds a painted LED that
    // must not go out.
    EXPECT_EQ(highest, 30);
    d->send_cmd_timer_function();
    ASSERT_EQ(sent().size(), 1);
    // LED 30 would start at 5 + 3 * 30 = 95; from there to the end of the 600 bytes all 505 must
    // be zero.
    EXPECT_EQ(sent()[0].mid(95), QByteArray(505, '\0'));
}

} // namespace

// The premium LED desk on the recording transport: its 838-byte frames, the
// hello, the picture colours, the sync slots and the timer rules of its
// colour operations.
#include "desk_fixture.h"

#include "lighting/commands/light_control_cmd_kvrdisk.h"
#include "lighting/commands/wave_columns.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "transport/usb_drive_write.h"

#include <QSignalSpy>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// The tests drive one desk object through its public calls and compare the bytes that reach the
// recording transport. Colour calls change a stored frame; a frame is written by an explicit send,
// by a timer tick that the test triggers by hand, or by applying customised colours. Each test
// starts with a fresh desk whose hello has already been cleared from the record, so frame counts
// start at 0.
constexpr uint16_t kPremiumDeskPid = 0x07D1;

// Binds the shared fixture to the premium desk. The type passed to makeDesk() is the one the
// session shows, which decides whether picture colours are made.
class PremiumDesk : public DeskFixture {
protected:
    light_control_cmd_kvrdisk *makeDesk(int currentType = -1)
    {
        return make<light_control_cmd_kvrdisk>(kPremiumDeskPid, currentType);
    }
    QVector<QByteArray> frames() const { return usb.writes(0x01); }
};

TEST_F(PremiumDesk, FrameIsHeaderThenGreenRedBluePerLed)
{
    light_control_cmd_kvrdisk *d = makeDesk();
    d->cmd_change_signle_color_function(0, 255, 0, 0);
    d->cmd_change_signle_color_function(277, 0, 0, 255);
    d->send_cmd_to_keyboard();

    ASSERT_EQ(frames().size(), 1);
    // The length is 4 header bytes plus 278 * 3 colour bytes = 838. LED 0 is pure red, and its red
    // byte comes second, at offset 5. LED 277 starts at 4 + 3 * 277 = 835, so its blue byte is the
    // last one, 837.
    QByteArray expected = reportOf(838, {0x32, 0x52, 0x04, 0x24, 0x00, 0xFF, 0x00});
    expected[837] = static_cast<char>(0xFF);
    EXPECT_EQ(frames()[0], expected);
    EXPECT_EQ(pauses, QVector<int>{1500});

    // Every LED at its place; values go out as their low byte.
    for (int led = 0; led < 278; ++led)
        d->cmd_change_signle_color_function(led, led, 256 + 2 * led, 3 * led);
    // For LED 200 the values are red 200, green 656 and blue 600, which go out as 200, 144 and 88.
    d->send_cmd_to_keyboard();
    ASSERT_EQ(frames().size(), 2);
    const QByteArray f = frames()[1];
    ASSERT_EQ(f.size(), 838);
    for (int led = 0; led < 278; ++led) {
        EXPECT_EQ(byteAt(f, 4 + 3 * led), (2 * led) & 0xFF) << led;
        EXPECT_EQ(byteAt(f, 5 + 3 * led), led & 0xFF) << led;
        EXPECT_EQ(byteAt(f, 6 + 3 * led), (3 * led) & 0xFF) << led;
    }
    // Colours for slots outside the desk are dropped.
    d->cmd_change_signle_color_function(278, 1, 1, 1);
    // By the offset formula slot -1 would fall on bytes 1..3 of the header, and slot 278 would
    // start at 838, one past the end. The frame must therefore equal the one before it.
    d->cmd_change_signle_color_function(-1, 1, 1, 1);
    d->send_cmd_to_keyboard();
    EXPECT_EQ(frames()[2], frames()[1]);
}

TEST_F(PremiumDesk, HandleBringsTheHelloAndNullIsIgnored)
{
    light_control_cmd_kvrdisk *d = makeDesk();
    // The desk already had a handle from make(). After the release a send must write nothing, and
    // the null handle that follows brings no hello either.
    d->release_usb_dev_handle();
    d->send_cmd_to_keyboard();
    EXPECT_TRUE(usb.callsOf(kv::test::FakeUsbTransport::Kind::Interrupt).isEmpty());

    d->set_usb_dev_handle(nullptr);
    EXPECT_TRUE(frames().isEmpty());
    d->set_usb_dev_handle(usb.openFor(kPremiumDeskPid));
    d->send_cmd_to_keyboard();
    // The two writes are the hello, sent when the handle arrives, and then the frame. The frame
    // has only its header set because no colour was given to this desk.
    ASSERT_EQ(frames().size(), 2);
    EXPECT_EQ(frames()[0], reportOf(838, {0xFE, 0x33}));
    EXPECT_EQ(frames()[1], reportOf(838, {0x32, 0x52, 0x04, 0x24}));
}

TEST_F(PremiumDesk, PictureColoursOnlyWhileTheDeskIsShown)
{
    // The desk's picture is made when the session shows type 2 and not when it shows type 1. The
    // spy is connected before the send, as it records only signals raised after its creation.
    for (int current : {2, 1}) {
        SCOPED_TRACE(current);
        light_control_cmd_kvrdisk *d = makeDesk(current);
        QSignalSpy spy(&d->picture(), &kv::commands::PictureReports::sand_to_keyboard_view_colors);
        d->cmd_change_signle_color_function(277, 7, 8, 9);
        d->send_cmd_to_keyboard();
        if (current != 2) {
            EXPECT_EQ(spy.count(), 0);
            continue;
        }
        ASSERT_EQ(spy.count(), 1);
        const auto picture = spy[0][0].value<kv::effects::PictureFrame>();
        ASSERT_EQ(picture.leds.size(), 278);
        EXPECT_EQ(picture.leds[277].slot, 277);
        EXPECT_EQ(picture.leds[277].r, 7);
        EXPECT_EQ(picture.leds[277].g, 8);
        EXPECT_EQ(picture.leds[277].b, 9);
    }
}

TEST_F(PremiumDesk, StaticColourWaitsForTheTimerAndCustomisedColoursGoAtOnce)
{
    light_control_cmd_kvrdisk *d = makeDesk();
    d->set_full_static_color(10, 20, 30);
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(d->frames().period(), 40);
    // The tick is called by hand, so the test does not wait for the 40 ms period.
    d->send_cmd_timer_function();
    ASSERT_EQ(frames().size(), 1);
    for (int led = 0; led < 278; ++led) {
        EXPECT_EQ(byteAt(frames()[0], 4 + 3 * led), 20) << led;
        EXPECT_EQ(byteAt(frames()[0], 5 + 3 * led), 10) << led;
        EXPECT_EQ(byteAt(frames()[0], 6 + 3 * led), 30) << led;
    }

    d->stop_timer();
    d->test_init();
    d->customized_apply();
    // No tick is called after the first frame, so the second one was written by the calls
    // themselves.
    EXPECT_EQ(frames().size(), 2);
    EXPECT_EQ(d->frames().period(), 40);
}

TEST_F(PremiumDesk, SyncColoursGoOutWithTheNextTickOnly)
{
    light_control_cmd_kvrdisk *d = makeDesk();
    d->receiveSyncSingleRGB(1, 2, 3);
    EXPECT_TRUE(frames().isEmpty());
    d->send_cmd_timer_function();
    ASSERT_EQ(frames().size(), 1);
    // Byte 4 is the green of LED 0 and byte 837 the blue of LED 277, so the two checks cover both
    // ends of the frame.
    EXPECT_EQ(byteAt(frames()[0], 4), 2);
    EXPECT_EQ(byteAt(frames()[0], 837), 3);

    // Eleven columns widened to 23, column c painting group c of map 200.
    QVector<int> red, green, blue;
    for (int c = 0; c < 11; ++c) {
        // The addition binds tighter than the stream operator, so this appends 10 + c: red runs
        // from 10 to 20, green from 100 to 110 and blue from 200 down to 190.
        red << 10 + c;
        green << 100 + c;
        blue << 200 - c;
    }
    d->receiveSyncRGB(red, green, blue);
    EXPECT_EQ(frames().size(), 1);
    // The widened columns hold halfway values too. Column 22 lies between input 0 and input 10, so
    // its red is 10 + (20 - 10) / 2 = 15.
    const auto r = expandWaveColumns(red), g = expandWaveColumns(green), b = expandWaveColumns(blue);
    light_gyrate_map map;
    map.set_gyrate_map(200);
    const FrameSnapshot f = d->frame_snapshot();
    int painted = 0;
    for (int column = 0; column < kExpandedColumns; ++column) {
        for (int led : map.get_map_group(column)) {
            EXPECT_EQ(f.red(led), r[column]) << led;
            EXPECT_EQ(f.green(led), g[column]) << led;
            EXPECT_EQ(f.blue(led), b[column]) << led;
            ++painted;
        }
    }
    // Guards against an empty map, with which the loops above would check nothing and still pass.
    EXPECT_GT(painted, 0);
    d->send_cmd_timer_function();
    ASSERT_EQ(frames().size(), 2);
    // Byte 5 is the red of LED 0. It can be compared without a mask because red stays at 20 or
    // below here.
    EXPECT_EQ(byteAt(frames()[1], 5), f.red(0));
}

} // namespace

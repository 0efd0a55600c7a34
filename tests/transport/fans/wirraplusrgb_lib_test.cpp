// The colour sync forwarder: switches, fan-out to the fans, the ring, the
// headset and the older library's mice, music levels, and rescans.
#include "transport/fans/wirraplusrgb_lib.h"

#include "core/sync_switches.h"
#include "transport/fans/wirra_cmd_thread.h"

#include "fan_test_support.h"
#include "tests/support/hidfake/fake_hid_transport.h"
#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using fantest::grbAt;
using fantest::Rgb;
using kv::test::FakeHidTransport;
using kv::test::FakeUsbTransport;
using HidKind = FakeHidTransport::Kind;
using UsbKind = FakeUsbTransport::Kind;

namespace {

// The tests build a WirraPlusRGB_Lib on fake HID and USB transports and a recording mouse library,
// turn the sync switches on, call one of its three update methods and compare what each target
// received. Constructing the forwarder scans for devices and rescan_sync_devices() scans again, so
// devices must be plugged in before one of the two. The fans are written by their own thread, so
// results are read only after it has become idle. The switches are shared by the whole process and
// are cleared around each test.
constexpr uint16_t kWirra0 = 0x1FA5;
constexpr uint16_t kRing = 0x2329;

void allSwitches(bool on)
{
    sync_switch::isOpenSyncWirra = on;
    sync_switch::isOpenSyncVoltra = on;
    sync_switch::isOpenSyncHeadset = on;
    sync_switch::isOpenSyncLUMO = on;
    sync_switch::isOpenSyncTAVRIN = on;
}

// Mouse data is plain red, green, blue with no header, unlike the fan and ring reports with green
// first.
QByteArray rgbBytes(const QVector<Rgb> &leds)
{
    QByteArray out;
    for (const Rgb &led : leds)
        out.append(char(led.r)).append(char(led.g)).append(char(led.b));
    return out;
}

class Forwarder : public ::testing::Test {
protected:
    // A switch left on by another test would let updates through where a test expects silence, so
    // they are cleared both before and after.
    void SetUp() override { sync_switch::clear_all(); }
    void TearDown() override { sync_switch::clear_all(); }

    // Call this before createForwarder(), whose construction does the scan.
    void plugEverything()
    {
        hid.addDevice(kWirra0);
        hid.addDevice(kRing);
        usb.addDevice(0x5003);
    }
    // Clearing the calls removes the traffic of the scan and the headset's init transfers, so each
    // test counts only its own updates. Replies for the ring must be queued before this is called.
    void createForwarder()
    {
        forwarder = std::make_unique<WirraPlusRGB_Lib>(hid, usb, mice);
        hid.clearCalls();
        usb.clearCalls();
    }
    // False means that the fan thread was still busy after 10 seconds, and reports read then could
    // be incomplete.
    bool settle() { return forwarder->fanThread()->waitForIdle(10000); }
    // The first 7 bytes hold the command and, for a colour, its red, green and blue at bytes 4 to
    // 6.
    QVector<QByteArray> headsetReports() const
    {
        QVector<QByteArray> out;
        for (const auto &call : usb.callsOf(UsbKind::Control))
            out << call.data.left(7);
        return out;
    }
    // Returns only the colour data, and checks on the way that an activation of device 1 stands
    // directly before each send. An activation with no send after it is accepted, as happens when
    // the device is not there.
    QVector<QByteArray> mouseSends() const
    {
        QVector<QByteArray> out;
        const auto calls = mice.calls();
        for (int n = 0; n < calls.size(); ++n) {
            if (calls.at(n).activate) {
                EXPECT_EQ(calls.at(n).index, 1);
                continue;
            }
            EXPECT_TRUE(n > 0 && calls.at(n - 1).activate) << "every send makes device 1 active first";
            out << calls.at(n).bytes;
        }
        return out;
    }

    FakeHidTransport hid;
    FakeUsbTransport usb;
    fantest::RecordingVantyxLibrary mice;
    // Declared last so that it is destroyed first, while the transports and the library it was
    // given still exist.
    std::unique_ptr<WirraPlusRGB_Lib> forwarder;
};

TEST_F(Forwarder, CreationFindsFansRingAndHeadset)
{
    plugEverything();
    // Queued in the order they are read: the first answers the init report, the second carries the
    // model.
    hid.queueReply(kRing, fantest::reply({}));
    hid.queueReply(kRing, fantest::reply({0x31, 0x3D, 'N', 'R', 'O', '1', '0', '0', '0', 'X', 'N'}));
    // Built directly, because createForwarder() would clear the two init transfers counted below.
    forwarder = std::make_unique<WirraPlusRGB_Lib>(hid, usb, mice);
    EXPECT_TRUE(forwarder->fanThread()->isConnected(kv::fans::fan_family::wirra, 0));
    EXPECT_TRUE(forwarder->ringSupported());
    EXPECT_TRUE(forwarder->headset().isOpen());
    EXPECT_EQ(usb.callsOf(UsbKind::Control).size(), 2) << "the headset's two init transfers";
}

TEST_F(Forwarder, AllSwitchesOffReachesNoDeviceNotEvenTheFans)
{
    plugEverything();
    createForwarder();
    // Watches the start signal as well, since a quiet transport alone would not show that the fan
    // thread was never started.
    QSignalSpy starts(forwarder.get(), &WirraPlusRGB_Lib::sendStartToWirra);

    forwarder->full_all_sendCommandCustomSingle(1, 2, 3, 4);
    forwarder->cmd_set_color({1}, {2}, {3}, {1.0f});
    forwarder->cmd_music_sendCommandCustomMusic(0, {50, 50, 50, 50, 50, 50});
    ASSERT_TRUE(settle());

    EXPECT_EQ(starts.count(), 0);
    EXPECT_TRUE(hid.callsOf(HidKind::Write).isEmpty());
    EXPECT_TRUE(usb.callsOf(UsbKind::Control).isEmpty());
    EXPECT_TRUE(mice.calls().isEmpty());
}

TEST_F(Forwarder, SingleColourReachesEveryTargetInOrder)
{
    plugEverything();
    createForwarder();
    allSwitches(true);
    // The last argument, 99, appears in none of the expected data.
    forwarder->full_all_sendCommandCustomSingle(10, 20, 30, 99);
    ASSERT_TRUE(settle());

    const auto fans = hid.writes(kWirra0);
    ASSERT_EQ(fans.size(), 5);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(grbAt(fans.at(4), 4 + 3 * k), (Rgb{10, 20, 30}));
    const auto ring = hid.writes(kRing);
    ASSERT_EQ(ring.size(), 1);
    // Data byte 36 is the green of the twelfth and last LED, so the colour has filled the whole
    // ring.
    EXPECT_EQ(grbAt(ring.at(0), 3 + 3 * 11), (Rgb{10, 20, 30}));
    // The mice get two sends for each update, one of 8 LEDs (24 bytes) and one of 10 LEDs (30
    // bytes).
    EXPECT_EQ(mouseSends(), (QVector<QByteArray>{rgbBytes(QVector<Rgb>(8, {10, 20, 30})),
                                                 rgbBytes(QVector<Rgb>(10, {10, 20, 30}))}));
    EXPECT_EQ(headsetReports(), (QVector<QByteArray>{QByteArray::fromHex("ff0400000a141e"),
                                                     QByteArray::fromHex("ff010000000000")}));
}

TEST_F(Forwarder, FanFrameGoesToEachTargetAndItsFirstColourToTheHeadset)
{
    plugEverything();
    createForwarder();
    allSwitches(true);
    QVector<int> r, g, b;
    for (int k = 0; k < 12; ++k) {
        r << 100 + k;
        g << 50 + k;
        b << k;
    }
    // The factors of 0.5 do not dim anything: the expected colours below are the full values.
    forwarder->cmd_set_color(r, g, b, QVector<float>(12, 0.5f));
    ASSERT_TRUE(settle());

    const auto fans = hid.writes(kWirra0);
    ASSERT_EQ(fans.size(), 5);
    const auto ring = hid.writes(kRing);
    ASSERT_EQ(ring.size(), 1);
    QVector<Rgb> leds;
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(grbAt(fans.at(0), 4 + 3 * k), (Rgb{100 + k, 50 + k, k}));
        EXPECT_EQ(grbAt(ring.at(0), 3 + 3 * k), (Rgb{100 + k, 50 + k, k}));
        leds << Rgb{100 + k, 50 + k, k};
    }
    // The mice take the first 8 and the first 10 of the twelve colours, and the rest is dropped
    // for them.
    EXPECT_EQ(mouseSends(), (QVector<QByteArray>{rgbBytes(leds.mid(0, 8)), rgbBytes(leds.mid(0, 10))}));
    ASSERT_EQ(headsetReports().size(), 2);
    // The first colour is 100, 50, 0, which is 64 32 00 in hex.
    EXPECT_EQ(headsetReports().at(0), QByteArray::fromHex("ff040000643200"));
}

TEST_F(Forwarder, MusicUsesBandFiveAndBandThreeForTheRing)
{
    plugEverything();
    createForwarder();
    allSwitches(true);
    // Bands count from 0. Only bands 3 and 5 are above zero and their levels differ, so a target
    // reading the wrong band gets a wrong brightness or stays dark.
    forwarder->cmd_music_sendCommandCustomMusic(0, {0, 0, 0, 100, 0, 50, 0, 0, 0, 0, 0});
    ASSERT_TRUE(settle());

    // Level 50 gives a peak of 50 x 255 / 100 = 127. Green climbs in sixths of it, rounded: 21.17
    // gives 21 and 63.5 gives 64. At the seventh LED red and green are both 127, and from there
    // red falls through 106, 85 and 64.
    const QVector<Rgb> eight = {{127, 0, 0},  {127, 21, 0}, {127, 42, 0},  {127, 64, 0},
                                {127, 85, 0}, {127, 106, 0}, {127, 127, 0}, {106, 127, 0}};
    QVector<Rgb> ten = eight;
    ten << Rgb{85, 127, 0} << Rgb{64, 127, 0};
    EXPECT_EQ(mouseSends(), (QVector<QByteArray>{rgbBytes(eight), rgbBytes(ten)}));
    ASSERT_EQ(headsetReports().size(), 2);
    EXPECT_EQ(headsetReports().at(0), QByteArray::fromHex("ff0400007f0000")) << "red only, 50 x 255 / 100";

    const auto ring = hid.writes(kRing);
    ASSERT_EQ(ring.size(), 1);
    EXPECT_EQ(grbAt(ring.at(0), 3), (Rgb{255, 0, 0})) << "the ring at band 3's level 100";
    const auto fans = hid.writes(kWirra0);
    ASSERT_EQ(fans.size(), 5);
    EXPECT_EQ(grbAt(fans.at(0), 4), (Rgb{127, 0, 0})) << "the fans at band 5's level 50";
}

TEST_F(Forwarder, ShortOrOutOfRangeLevelsAreSafe)
{
    plugEverything();
    createForwarder();
    allSwitches(true);
    forwarder->cmd_music_sendCommandCustomMusic(0, {1, 2});  // bands 3 and 5 missing: level 0
    // Without the limit, 250 x 255 / 100 would be 637, which does not fit in a colour byte.
    forwarder->cmd_music_sendCommandCustomMusic(0, {0, 0, 0, 0, 0, 250});  // at most 100
    ASSERT_TRUE(settle());
    const auto sends = mouseSends();
    // Two updates with two sends each. Sends 0 and 1 belong to the short list, 2 and 3 to the
    // level of 250.
    ASSERT_EQ(sends.size(), 4);
    // Level 0 still sends, as 8 dark LEDs of 3 bytes each.
    EXPECT_EQ(sends.at(0), QByteArray(24, '\0'));
    EXPECT_EQ(sends.at(2).left(3), QByteArray::fromHex("ff0000"));
    // Reports 0 and 1 are the first update's colour and apply, so the second update's colour is
    // report 2.
    EXPECT_EQ(headsetReports().at(2), QByteArray::fromHex("ff040000ff0000"));
}

TEST_F(Forwarder, NothingConnectedSendsNothing)
{
    mice.activateResult = 0;  // the library has no device 1
    createForwarder();
    allSwitches(true);
    forwarder->full_all_sendCommandCustomSingle(1, 2, 3, 0);
    forwarder->cmd_set_color({1}, {2}, {3}, {});
    forwarder->cmd_music_sendCommandCustomMusic(2, {50, 50, 50, 50, 50, 50});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(hid.callsOf(HidKind::Write).isEmpty());
    EXPECT_TRUE(usb.callsOf(UsbKind::Control).isEmpty());
    // Activation is still tried, and its answer of 0 is what holds the colours back.
    for (const auto &call : mice.calls())
        EXPECT_TRUE(call.activate) << "no colours for a device that is not there";
}

TEST_F(Forwarder, EachUpdateStartsTheFanThreadAndTheLastColourGoesOut)
{
    hid.addDevice(kWirra0);  // never answers: every read times out
    createForwarder();
    sync_switch::isOpenSyncWirra = true;
    for (int n = 1; n <= 20; ++n)
        forwarder->full_all_sendCommandCustomSingle(n, 0, 0, 0);
    ASSERT_TRUE(settle()) << "a controller that never answers does not stall the thread";
    // How many starts are merged depends on timing, so only the range is fixed: at least one send,
    // and no more than one for each of the 20 updates.
    const int sends = forwarder->fanThread()->sendCount();
    EXPECT_GE(sends, 1);
    EXPECT_LE(sends, 20);
    const auto fans = hid.writes(kWirra0);
    // Each send writes all five ports, so no frame is left half sent.
    EXPECT_EQ(fans.size(), 5 * sends);
    EXPECT_EQ(grbAt(fans.back(), 4), (Rgb{20, 0, 0}));
}

TEST_F(Forwarder, RunsInItsOwnThreadWithQueuedUpdatesAndRescans)
{
    // Nothing is plugged in yet, so whatever is found later is found by the rescan.
    createForwarder();
    QThread thread;
    // Qt lets an object be moved only from the thread it currently lives in, which here is still
    // the test's.
    forwarder->moveToThread(&thread);
    thread.start();
    allSwitches(true);

    hid.addDevice(kWirra0);
    hid.addDevice(kRing);
    usb.addDevice(0x5003);
    forwarder->rescan_sync_devices();  // from the GUI thread: runs on the forwarder's
    QVector<int> r(12, 9), g(12, 8), b(12, 7);
    // A queued call copies its arguments, and it runs in the forwarder's thread after the rescan,
    // so the frame finds the devices open.
    QMetaObject::invokeMethod(forwarder.get(), "cmd_set_color", Qt::QueuedConnection, Q_ARG(QVector<int>, r),
                              Q_ARG(QVector<int>, g), Q_ARG(QVector<int>, b), Q_ARG(QVector<float>, {}));
    // Two init transfers from the rescan plus colour and apply from the frame make 4. This wait
    // must come before settle(), because the fan thread is also idle while the frame is still in
    // the queue.
    QTRY_COMPARE_WITH_TIMEOUT(usb.callsOf(UsbKind::Control).size(), 4, 10000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(hid.writes(kWirra0).size(), 5 + 2) << "init and firmware query, then one frame";
    EXPECT_EQ(grbAt(hid.writes(kWirra0).back(), 4), (Rgb{9, 8, 7}));

    // The move back must run in the forwarder's current thread. Blocking makes sure it is done
    // before that thread quits, so the fixture can destroy the forwarder from the test's own
    // thread.
    QMetaObject::invokeMethod(forwarder.get(), [this] { forwarder->moveToThread(QCoreApplication::instance()->thread()); },
                              Qt::BlockingQueuedConnection);
    thread.quit();
    // A QThread must not be destroyed while it is still running.
    thread.wait();
}

} // namespace

namespace {

TEST(ForwarderProgramForm, UsesTheProcessWideTransports)
{
    FakeHidTransport hid;
    FakeUsbTransport usb;
    hid.addDevice(0x2199 + 7);
    usb.addDevice(0x5003);
    // The scopes are entered before the forwarder is built, and the forwarder, declared after
    // them, is destroyed before they end.
    kv::test::ScopedHidTransport scopedHid(hid);
    kv::test::ScopedUsbTransport scopedUsb(usb);
    WirraPlusRGB_Lib forwarder;
    EXPECT_TRUE(forwarder.fanThread()->isConnected(kv::fans::fan_family::vendrik, 7));
    EXPECT_TRUE(forwarder.headset().isOpen());
    // No ring was plugged into the fake, so it has to stay closed.
    EXPECT_FALSE(forwarder.ring().isOpen());
}

} // namespace

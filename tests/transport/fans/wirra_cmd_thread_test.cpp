// The fan-controller thread: scans, frames to every connected port, music steps
// per family, and the folding of starts that arrive during a send.
#include "transport/fans/wirra_cmd_thread.h"

#include "fan_test_support.h"
#include "tests/support/hidfake/fake_hid_transport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using fantest::grbAt;
using fantest::Rgb;
using kv::fans::fan_family;
using kv::test::FakeHidTransport;
using Kind = FakeHidTransport::Kind;

namespace {

// The tests put controllers on a fake HID transport, let wirra_cmd_thread scan for them, hand it a
// colour or music step and look at the reports written. Scans come first, because frames go only
// to controllers a scan has found. A receive call stores what to show, and sendOnce() or
// requestSend() then sends it. sendOnce() has written everything when it returns, while
// requestSend() leaves the work to the thread and needs waitForIdle() before results are read. A
// controller's product id is its family's base value plus its index.
constexpr uint16_t kWirra0 = 0x1FA5;
constexpr uint16_t kMelko0 = 0x2135;
constexpr uint16_t kVendrik0 = 0x2199;

// Each family has its own scan, so all three are needed before every kind of controller can be
// connected.
void scanAll(wirra_cmd_thread &fans)
{
    fans.scan_sync_wirra();
    fans.scan_sync_wirra_108();
    fans.scan_sync_wirra_Vendrik();
}

QVector<int> values(int base)
{
    QVector<int> out;
    for (int n = 0; n < 12; ++n)
        out << base + n;
    return out;
}

TEST(WirraCmdThread, ScansFindControllersByProductId)
{
    FakeHidTransport hid;
    // Index 15 on the base 0x1FA5 gives product id 0x1FB4, which the scan must turn back into
    // index 15.
    hid.addDevice(kWirra0 + 15);
    hid.addDevice(kMelko0 + 2);
    hid.addDevice(kVendrik0);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    EXPECT_EQ(hid.callsOf(Kind::Enumerate).size(), 3) << "one enumeration per family";
    EXPECT_EQ(hid.callsOf(Kind::Open).size(), 3) << "only listed controllers are opened";
    EXPECT_TRUE(fans.isConnected(fan_family::wirra, 15));
    EXPECT_TRUE(fans.isConnected(fan_family::wirra108, 2));
    EXPECT_TRUE(fans.isConnected(fan_family::vendrik, 0));
    EXPECT_EQ(fans.connectedCount(), 3);

    hid.removeDevice(kMelko0 + 2);
    fans.scan_sync_wirra_108();
    EXPECT_FALSE(fans.isConnected(fan_family::wirra108, 2)) << "a rescan overwrites the flags";
    EXPECT_EQ(hid.openHandles(kMelko0 + 2), 0) << "the handle of a controller gone is closed";
}

TEST(WirraCmdThread, TwelveColoursAreShownOnAllThreeFansOfEachPort)
{
    FakeHidTransport hid;
    hid.addDevice(kWirra0);
    hid.addDevice(kMelko0);
    hid.addDevice(kVendrik0 + 1);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    // Drops the traffic of the scans, so that the counts below hold frames only.
    hid.clearCalls();

    fans.receiveSyncRGB(0, 12, values(0), values(20), values(40));
    fans.sendOnce();

    const auto wirra = hid.writes(kWirra0);
    // One report for each of the five ports; data byte 2 numbers the ports from 1.
    ASSERT_EQ(wirra.size(), 5);
    for (int port = 0; port < 5; ++port) {
        EXPECT_EQ(fantest::dataByte(wirra.at(port), 2), port + 1);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(grbAt(wirra.at(port), 4 + 3 * k), (Rgb{k, 20 + k, 40 + k}));
    }
    // The cast is needed because the sum is an int, and a braced list in a range-for must hold one
    // single type.
    for (uint16_t productId : {kMelko0, uint16_t(kVendrik0 + 1)}) {
        const auto writes = hid.writes(productId);
        ASSERT_EQ(writes.size(), 10) << "two reports per port";
        for (int port = 0; port < 5; ++port) {
            // A port's 36 LEDs are split over two reports with room for 19 each. LED 19 is
            // therefore the first of the second report and belongs to the middle fan, as its LED
            // 7. The last two of the 38 places are left unchecked.
            std::array<Rgb, 38> leds{};
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 19; ++k)
                    leds[std::size_t(19 * j + k)] = grbAt(writes.at(2 * port + j), 7 + 3 * k);
            for (int n = 0; n < 12; ++n) {
                EXPECT_EQ(leds[std::size_t(n)], (Rgb{n, 20 + n, 40 + n}));
                EXPECT_EQ(leds[std::size_t(n + 12)], leds[std::size_t(n)]);
                EXPECT_EQ(leds[std::size_t(n + 24)], leds[std::size_t(n)]);
            }
        }
    }
    // Controller order: per controller index wirra, wirra108, vendrik.
    const auto all = hid.allWrites();
    // The first controller's five reports fill places 0 to 4, so report 5 is the first one of the
    // next controller. Data byte 3 differs between the two report forms and shows which is which.
    EXPECT_EQ(fantest::dataByte(all.at(0), 3), 0x18);
    EXPECT_EQ(fantest::dataByte(all.at(5), 3), 0x24);
}

TEST(WirraCmdThread, ShortOrLongColourArraysStayInsideTheFrame)
{
    FakeHidTransport hid;
    hid.addDevice(kWirra0);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    fans.receiveSyncSingleRGB(0, 9, 9, 9);
    // Each receive call replaces the one before it, so the single send below shows only the last
    // of these four.
    fans.receiveSyncRGB(0, 12, {1, 2}, {3}, {});  // the rest of the 12 is dark
    fans.receiveSyncRGB(0, 40, {}, {}, {});        // count beyond one fan: 12
    // The count says 40 but the arrays hold 12 values, so the count must not be used to read from
    // them.
    fans.receiveSyncRGB(0, 40, values(100), values(100), values(100));
    hid.clearCalls();
    fans.sendOnce();
    const auto writes = hid.writes(kWirra0);
    ASSERT_EQ(writes.size(), 5);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(grbAt(writes.at(0), 4 + 3 * k), (Rgb{100 + k, 100 + k, 100 + k}));

    fans.receiveSyncRGB(0, 12, {1, 2}, {3}, {});
    hid.clearCalls();
    fans.sendOnce();
    // LED 0 takes 1 and 3 with no blue, LED 1 takes only the red 2, and LED 2 is dark. Nothing of
    // the earlier 100 to 111 may remain.
    EXPECT_EQ(grbAt(hid.writes(kWirra0).at(0), 4), (Rgb{1, 3, 0}));
    EXPECT_EQ(grbAt(hid.writes(kWirra0).at(0), 7), (Rgb{2, 0, 0}));
    EXPECT_EQ(grbAt(hid.writes(kWirra0).at(0), 10), (Rgb{0, 0, 0}));
}

TEST(WirraCmdThread, SingleColourFillsAllThirtySixLeds)
{
    FakeHidTransport hid;
    hid.addDevice(kVendrik0);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    hid.clearCalls();
    fans.receiveSyncSingleRGB(0, 1, 2, 3);
    fans.sendOnce();
    const auto writes = hid.writes(kVendrik0);
    ASSERT_EQ(writes.size(), 10);
    for (int k = 0; k < 19; ++k)
        EXPECT_EQ(grbAt(writes.at(0), 7 + 3 * k), (Rgb{1, 2, 3}));
    // 19 LEDs fit in the first report, which leaves 17 of the 36 for the second.
    for (int k = 0; k < 17; ++k)
        EXPECT_EQ(grbAt(writes.at(1), 7 + 3 * k), (Rgb{1, 2, 3}));
}

TEST(WirraCmdThread, NothingConnectedSendsNothingInAnyMode)
{
    FakeHidTransport hid;
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    hid.clearCalls();
    for (int mode : {0, 1, 2}) {
        fans.receiveSyncMusicRGB(mode, 0, 50);
        fans.sendOnce();
    }
    // The check is on all calls, so not even a read or an opening may happen.
    EXPECT_TRUE(hid.calls().isEmpty());
}

TEST(WirraCmdThread, MusicStepReachesOnlyTheConnectedFamily)
{
    FakeHidTransport hid;
    hid.addDevice(kVendrik0 + 4);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    hid.clearCalls();
    fans.receiveSyncMusicRGB(1, 0, 100);
    fans.sendOnce();
    const auto writes = hid.allWrites();
    ASSERT_EQ(writes.size(), 10);
    EXPECT_EQ(hid.writes(kVendrik0 + 4).size(), 10);
    EXPECT_EQ(grbAt(writes.at(0), 7), (Rgb{255, 0, 0})) << "type 0 at full level";

    hid.clearCalls();
    // The earlier music step must not be sent again in its place.
    fans.receiveSyncMusicRGB(3, 0, 100);  // mode 3 is nothing
    fans.sendOnce();
    EXPECT_TRUE(hid.calls().isEmpty());
}

// Holds the first frame reply until released, so that starts arrive mid-send.
struct Gate {
    // Guards both flags, which are shared by the sending thread and the test.
    std::mutex mutex;
    // Serves both directions, the sender announcing its entry and the test its release, so each
    // wait needs its own predicate.
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
};

TEST(WirraCmdThread, StartsDuringASendAreFoldedIntoOneMoreSend)
{
    FakeHidTransport hid;
    hid.addDevice(kWirra0);
    // Declared before fans, so it is destroyed after the object whose sends use it.
    Gate gate;
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    // Set only after the scans, since they run in the test's own thread and would wait there for a
    // release that never comes.
    hid.setResponder([&gate](uint16_t, const QByteArray &) {
        std::unique_lock<std::mutex> lock(gate.mutex);
        if (!gate.entered) {
            gate.entered = true;
            gate.changed.notify_all();
            // Waiting gives up the mutex, which lets the test see the entry and set the release.
            // Later replies find entered already set and pass straight through.
            gate.changed.wait(lock, [&] { return gate.released; });
        }
        return QByteArray();
    });
    hid.clearCalls();

    fans.receiveSyncSingleRGB(0, 10, 10, 10);
    fans.requestSend();
    {
        std::unique_lock<std::mutex> lock(gate.mutex);
        // Without this wait the starts below could arrive before the first send is under way and
        // be merged into it. The predicate also covers an entry announced before the wait began.
        gate.changed.wait(lock, [&] { return gate.entered; });
    }
    for (int n = 0; n < 5; ++n) {
        fans.receiveSyncSingleRGB(0, 20 + n, 0, 0);
        fans.requestSend();
    }
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.released = true;
    }
    gate.changed.notify_all();
    ASSERT_TRUE(fans.waitForIdle(10000));

    // One send was held at the gate, and the five starts behind it became a single second one. At
    // five ports each, that makes ten reports.
    EXPECT_EQ(fans.sendCount(), 2);
    const auto writes = hid.writes(kWirra0);
    ASSERT_EQ(writes.size(), 10);
    EXPECT_EQ(grbAt(writes.back(), 4), (Rgb{24, 0, 0})) << "the last colour goes out";
}

TEST(WirraCmdThread, ControllerThatNeverAnswersDoesNotStallTheSend)
{
    FakeHidTransport hid;
    hid.addDevice(kMelko0);
    hid.addDevice(kWirra0);
    wirra_cmd_thread fans(hid);
    scanAll(fans);
    hid.clearCalls();
    fans.receiveSyncSingleRGB(0, 5, 5, 5);
    fans.requestSend();
    // The fake must be read only when the thread is idle, or the counts could be taken in
    // mid-send.
    ASSERT_TRUE(fans.waitForIdle(10000));
    EXPECT_EQ(hid.writes(kMelko0).size(), 10);
    EXPECT_EQ(hid.writes(kWirra0).size(), 5);
    for (const auto &read : hid.callsOf(Kind::Read)) {
        EXPECT_GT(read.timeoutMs, 0);
        // A bounded read is what lets the send move on to the next report when no answer comes.
        EXPECT_LE(read.timeoutMs, 100);
    }
}

} // namespace

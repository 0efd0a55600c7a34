// The premium headset stand on the real libusb path: the emulated stand is
// found by the scan, handed to its command object, taken over, and receives
// two reports a frame.
#include "tests/core/common/store_root_scope.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"

#include "transport/sand_cmd.h"

#include "tests/support/umockdev/emulated_usb_device.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

using namespace kv::test;

namespace {

// Polls until the condition holds or the time-out passes, and runs this thread's Qt events between
// polls so that queued signals and timers still get through. The condition is tested first, so one
// that already holds returns true without running an event.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// The cast keeps bytes from 0x80 up positive: where char is signed, 0xC0 would otherwise read as
// -64.
int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

// Fills the other 62 bytes with zeros, so comparing a report with the result checks its length and
// padding too.
QByteArray command(unsigned char a, unsigned char b)
{
    QByteArray out(64, '\0');
    out[0] = static_cast<char>(a);
    out[1] = static_cast<char>(b);
    return out;
}

TEST(HeadsetStandUmockdev, ScannedStandIsTakenOverAndReceivesTwoReportsAFrame)
{
    UmockdevBed bed;  // the testbed first: it sets up the mock environment
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const StoreRootScope rootScope(root.path());
    std::unique_ptr<EmulatedUsbDevice> stand = bed.addUsbDevice(headsetStandSpec(), 1, 2);
    ASSERT_TRUE(stand);

    sand_cmd manager;
    libusb_device_handle *handle = nullptr;
    // The handle must arrive during set_usb_init(), since it is asserted right after; other types
    // are ignored.
    QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [&](int type, libusb_device_handle *h) {
        if (type == 3)
            handle = h;
    });
    manager.set_usb_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(stand->claimedInterfaces().contains(1));

    constexpr int kTakeOver = 2;
    constexpr int kFrames = 3;
    {
        light_control_cmd_headsetstand cmd;
        cmd.start_thread();
        cmd.test_init();
        cmd.set_usb_dev_handle(handle);
        // Both take-over reports must be in before the frame timer starts, because the checks
        // below take got[0] and got[1] for them and count frames from index 2.
        ASSERT_TRUE(stand->waitForReceived(0x04, kTakeOver, 3000));
        cmd.receiveSyncSingleRGB(0, 255, 0);
        cmd.start_cmd_timer();
        ASSERT_TRUE(waitUntil([&] { return stand->received(0x04).size() >= kTakeOver + 2 * kFrames; }));
        cmd.shutdown();
    }

    const QVector<QByteArray> got = stand->received(0x04);
    EXPECT_EQ(got[0], command(0x41, 0x03));
    EXPECT_EQ(got[1], command(0x12, 0x22));
    // The 25 ids in sending order: the first 15 go into a frame's first report, the other 10 into
    // its second.
    const QVector<int> ids{0, 8, 16, 24, 1, 9, 17, 25, 33, 2, 10, 18, 26, 32, 34, 3, 11, 19, 27, 35, 4, 12, 20, 28, 36};
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        int entry = 0;
        for (int k = 0; k < 2; ++k) {
            const QByteArray &r = got[kTakeOver + 2 * frame + k];
            ASSERT_EQ(r.size(), 64);
            EXPECT_EQ(byteAt(r, 0), 0xC0);
            EXPECT_EQ(byteAt(r, 1), 0x01);
            ASSERT_EQ(byteAt(r, 2), k == 0 ? 15 : 10);
            // Entry e takes four bytes from 4 * e, the id and then r, g, b. Entry 15 fills bytes
            // 60 to 63, the end of the report.
            for (int e = 1; e <= byteAt(r, 2); ++e, ++entry) {
                EXPECT_EQ(byteAt(r, 4 * e), ids[entry]);
                EXPECT_EQ(byteAt(r, 4 * e + 1), 0);
                EXPECT_EQ(byteAt(r, 4 * e + 2), 255);
                EXPECT_EQ(byteAt(r, 4 * e + 3), 0);
            }
        }
        EXPECT_EQ(entry, 25);
    }
}

} // namespace

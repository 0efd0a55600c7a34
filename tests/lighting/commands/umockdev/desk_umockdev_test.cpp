// The desks on the real libusb path: the emulated desk is found by the scan,
// handed to its command object, greeted, and receives its frames; the
// motorised desk's reader reads on its own thread.
#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/commands/light_control_cmd_kvrdisk.h"

#include "tests/lighting/commands/umockdev/scanned_device.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

using namespace kv::test;

namespace {

int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

QByteArray headOf(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(static_cast<unsigned char>(b)));
    return out;
}

class DeskUmockdev : public ScannedDeviceTest {
protected:
    // The desk on its own thread, as the page starts it, with the handle.
    static void startDesk(light_control_cmd_base &desk, libusb_device_handle *handle)
    {
        desk.start_thread();
        desk.test_init();
        desk.set_usb_dev_handle(handle);
    }
};

TEST_F(DeskUmockdev, PremiumDeskIsGreetedThenReceivesFramesOnItsOwnPace)
{
    const Scanned s = addAndScan(premiumDeskSpec());
    ASSERT_EQ(s.type, 2);
    ASSERT_NE(s.handle, nullptr);

    {
        light_control_cmd_kvrdisk desk;
        startDesk(desk, s.handle);
        ASSERT_TRUE(device->waitForReceived(0x01, 1, 3000));
        desk.set_full_static_color(0, 0, 255);
        ASSERT_TRUE(waitUntil([&] { return device->received(0x01).size() >= 6; }));
        desk.shutdown();
    }

    const QVector<QByteArray> got = device->received(0x01);
    EXPECT_EQ(got[0], headOf({0xFE, 0x33}) + QByteArray(836, '\0'));
    for (int i = 1; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(got[i].size(), 838);
        EXPECT_EQ(got[i].left(4), headOf({0x32, 0x52, 0x04, 0x24}));
        EXPECT_EQ(byteAt(got[i], 6), 255);
        EXPECT_EQ(byteAt(got[i], 837), 255);
    }
    // Paced by the frame timer, not sent back to back.
    const QVector<qint64> at = device->receivedAtNs(0x01);
    const double meanGapMs = double(at.last() - at[1]) / 1e6 / double(at.size() - 2);
    std::printf("premium desk: %d frames, mean gap %.1f ms\n", at.size() - 1, meanGapMs);
    EXPECT_GT(meanGapMs, 20.0);
}

TEST_F(DeskUmockdev, MotorisedDeskThatAnswersReportsItsHeight)
{
    const Scanned s = addAndScan(calderDeskSpec());
    ASSERT_EQ(s.type, 19);
    ASSERT_NE(s.handle, nullptr);

    light_control_cmd_CalderDesk desk;
    int height = -1, up = -1, down = -1;
    QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskNowHeight, [&](int v) { height = v; });
    QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskUpLimit, [&](int v) { up = v; });
    QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskDownLimit, [&](int v) { down = v; });
    startDesk(desk, s.handle);
    ASSERT_TRUE(device->waitForReceived(0x02, 1, 3000));
    EXPECT_EQ(device->received(0x02)[0], headOf({0xFE, 0x33}) + QByteArray(598, '\0'));

    device->sendIn(0x81, headOf({0x33, 0x56, 0x01, 0x00, 0x52, 0x01, 0x6E, 0x46}) + QByteArray(592, '\0'));
    ASSERT_TRUE(waitUntil([&] { return down >= 0; }));
    EXPECT_EQ(height, 0x52);
    EXPECT_EQ(up, 110);
    EXPECT_EQ(down, 70);
    // Every 500 ms the desk asks where it is.
    ASSERT_TRUE(waitUntil([&] {
        return device->received(0x02).contains(headOf({0x33, 0x56, 0x01}) + QByteArray(597, '\0'));
    }));
    desk.setCalderDeskMoveUp();
    ASSERT_TRUE(waitUntil([&] {
        return device->received(0x02).contains(headOf({0x32, 0x56, 0x01, 0x02}) + QByteArray(596, '\0'));
    }));
    desk.shutdown();
}

TEST_F(DeskUmockdev, SilentMotorisedDeskKeepsItsFramesAndTheWindowResponsive)
{
    const Scanned s = addAndScan(calderDeskSpec());
    ASSERT_EQ(s.type, 19);

    light_control_cmd_CalderDesk desk;
    startDesk(desk, s.handle);
    desk.set_full_static_color(255, 0, 0);

    // The window's thread: a 10 ms timer that must keep ticking.
    int ticks = 0;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] { ++ticks; });
    window.start(10);
    const QByteArray frameHead = headOf({0x32, 0x52, 0x01, 0x00, 0x1E});
    auto frames = [&] {
        int n = 0;
        for (const QByteArray &r : device->received(0x02))
            n += r.startsWith(frameHead) ? 1 : 0;
        return n;
    };
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitUntil([&] { return frames() >= 20; }, 10000));
    const qint64 ms = elapsed.elapsed();
    desk.shutdown();

    for (const QByteArray &r : device->received(0x02)) {
        if (r.startsWith(frameHead)) {
            ASSERT_EQ(r.size(), 600);
            EXPECT_EQ(byteAt(r, 6), 255);
        }
    }
    std::printf("silent desk: %d frames and %d window ticks in %lld ms, %d reads asked\n", frames(), ticks,
                static_cast<long long>(ms), device->submittedUrbs(0x81));
    // The window's timer ran all along: at least a tick per 50 ms.
    EXPECT_GE(ticks, static_cast<int>(ms / 50));
    // Reads are not queued behind each other: at most one per read time-out
    // (and one more pending).
    EXPECT_LE(device->submittedUrbs(0x81), static_cast<int>(ms / 100) + 3);
}

} // namespace

// The Calder keyboard on the real libusb path: the emulated keyboard is found
// by the scan, handed to its command object, taken over, and receives its
// frames byte for byte, each report paced after the one before it.
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/light_control_cmd_CalderKeyboard.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"
#include "platform/usb_transport.h"

#include "tests/lighting/commands/umockdev/scanned_device.h"
#include "tests/support/umockdev/thread_starts.h"
#include "tests/support/umockdev/time_slice.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>

#include <functional>
#include <thread>

using namespace kv::test;

namespace {

int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

// The slice of each task of this process with that name.
QVector<long long> slicesOfTasksNamed(const QString &name)
{
    QVector<long long> slices;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            slices << timeSliceOf(tid.toLong());
    }
    return slices;
}

// The emulated Calder keyboard on the bus, found by the scan and handed over.
class CalderUmockdev : public ScannedDeviceTest {
protected:
    void SetUp() override
    {
        ScannedDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        before_scan();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(addAndScan(calderKeyboardSpec()).type, 12);
        ASSERT_NE(scanned.handle, nullptr);
    }
    // What else is on the bus before the scan.
    virtual void before_scan() {}

    // Takes the keyboard over and starts the frame timer on a red frame.
    void stream_red(light_control_cmd_CalderKeyboard &calder)
    {
        calder.start_thread();
        calder.test_init();
        calder.set_usb_dev_handle(scanned.handle);
        ASSERT_TRUE(device->waitForReceived(0x04, kv::commands::kTakeOverCount, 3000));
        calder.set_full_static_color(255, 0, 0);
        // The keys' full colour leaves the edge; the edge has its own painter.
        calder.set_full_outside_color(255, 0, 0);
        calder.start_timer();
    }

    int frame_reports() const { return device->received(0x04).size() - kv::commands::kTakeOverCount; }
};

constexpr int kFrameReports = 11;

TEST_F(CalderUmockdev, ScannedKeyboardIsTakenOverAndReceivesWholeRedFrames)
{
    {
        light_control_cmd_CalderKeyboard calder;
        stream_red(calder);
        ASSERT_TRUE(waitUntil([&] { return frame_reports() >= 3 * kFrameReports; }));
        calder.shutdown();
    }

    const QVector<QByteArray> got = device->received(0x04);
    for (int i = 0; i < kv::commands::kTakeOverCount; ++i)
        EXPECT_EQ(got[i], kv::commands::takeOverReport(i)) << i;

    QSet<int> usIds;
    for (const kv::commands::SendStep &s :
         kv::commands::buildSendPlan(kv::commands::calderKeyboardDescriptor().command.frame, 12, 0))
        if (s.ledId >= 0)
            usIds.insert(s.ledId);
    ASSERT_EQ(usIds.size(), 160);

    // Every frame: eleven reports, 160 entries, each LED once and red.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        QSet<int> seen;
        int entries = 0;
        for (int k = 0; k < 11; ++k) {
            const QByteArray &r = got[kv::commands::kTakeOverCount + 11 * frame + k];
            ASSERT_EQ(r.size(), 64);
            EXPECT_EQ(byteAt(r, 0), 0xC0);
            EXPECT_EQ(byteAt(r, 1), 0x01);
            const int n = byteAt(r, 2);
            EXPECT_EQ(n, k < 10 ? 15 : 10);
            for (int e = 1; e <= n && e <= 15; ++e) {
                ++entries;
                seen.insert(byteAt(r, 4 * e));
                EXPECT_EQ(byteAt(r, 4 * e + 1), 255);
                EXPECT_EQ(byteAt(r, 4 * e + 2), 0);
                EXPECT_EQ(byteAt(r, 4 * e + 3), 0);
            }
        }
        EXPECT_EQ(entries, 160);
        EXPECT_EQ(seen, usIds);
    }
}

// The frame's reports are sequenced on the transport's event thread: each is
// submitted no sooner than the pause after the completion of the one before
// it (which came after its arrival), every frame is the same eleven reports in
// the plan's order, and streaming starts no thread.
TEST_F(CalderUmockdev, FramesGoOutPacedReportByReportAndStartNoThread)
{
    constexpr qint64 kPauseNs = 1'500'000;
    const int takeOver = kv::commands::kTakeOverCount;
    int startsWhileStreaming = -1;
    {
        light_control_cmd_CalderKeyboard calder;
        stream_red(calder);
        // Settled: a few frames out, every thread of the stream running.
        ASSERT_TRUE(waitUntil([&] { return frame_reports() >= 3 * kFrameReports; }));
        const int before = threadStarts();
        const int from = frame_reports();
        ASSERT_TRUE(waitUntil([&] { return frame_reports() >= from + 10 * kFrameReports; }));
        startsWhileStreaming = threadStarts() - before;
        calder.shutdown();
    }
    EXPECT_EQ(startsWhileStreaming, 0) << "threads started while ten frames streamed";

    const QVector<QByteArray> got = device->received(0x04);
    const QVector<qint64> at = device->receivedAtNs(0x04);
    ASSERT_EQ(got.size(), at.size());
    int checked = 0;
    for (int i = takeOver + 1; i < got.size(); ++i) {
        if (uchar(got[i][0]) != 0xC0 || uchar(got[i - 1][0]) != 0xC0)
            continue;
        EXPECT_GE(at[i] - at[i - 1], kPauseNs) << "report " << i;
        ++checked;
    }
    EXPECT_GT(checked, 10 * kFrameReports);
    for (int i = takeOver; i + kFrameReports <= got.size(); i += kFrameReports) {
        for (int k = 0; k < kFrameReports; ++k)
            ASSERT_EQ(got[i + k], got[takeOver + k]) << "frame at " << i << " report " << k;
    }
}

// The threads that pace the frames (the command object's, whose timer starts
// each frame, and the transport's event thread, which submits each report
// after its pause) run on a shorter time slice than an ordinary thread, so a
// busy machine does not hold each of their wakes back by a whole slice.
TEST_F(CalderUmockdev, TheThreadsThatPaceTheFramesRunOnAShortTimeSlice)
{
    long long ordinary = -1;
    bool shortened = false;
    std::thread probe([&] {
        ordinary = timeSliceOf(0);
        shortened = kv::askShortTimeSlice();
    });
    probe.join();
    if (!shortened || ordinary <= 0)
        GTEST_SKIP() << "the scheduler sets no time slice of an ordinary thread";

    light_control_cmd_CalderKeyboard calder;
    stream_red(calder);
    ASSERT_TRUE(waitUntil([&] { return frame_reports() >= 2 * kFrameReports; }));
    const QVector<long long> device = slicesOfTasksNamed(QStringLiteral("device 12"));
    const QVector<long long> events = slicesOfTasksNamed(QStringLiteral("usb events"));
    calder.shutdown();
    ASSERT_EQ(device.size(), 1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_GT(device.front(), 0);
    EXPECT_LT(device.front(), ordinary) << "the command object's thread";
    EXPECT_GT(events.front(), 0);
    EXPECT_LT(events.front(), ordinary) << "the transport's event thread";
}

// The Calder keyboard and the headset stand on the bus at once, both found by
// one scan.
class TwoStreamsUmockdev : public CalderUmockdev {
protected:
    void before_scan() override
    {
        other = bed.addUsbDevice(headsetStandSpec(), 2, 3);
        ASSERT_TRUE(other);
        stand = other.get();
        QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [this](int type, libusb_device_handle *h) {
            if (type == 3)
                standHandle = h;
        });
    }
    void SetUp() override
    {
        CalderUmockdev::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_NE(standHandle, nullptr);
        }
    }

    // Each two reports of a frame that follow each other on the device: the
    // later one arrived no sooner than the pause after the earlier one.
    static int pacedPairs(const EmulatedUsbDevice &d, int from, qint64 pauseNs)
    {
        const QVector<QByteArray> got = d.received(0x04);
        const QVector<qint64> at = d.receivedAtNs(0x04);
        int paced = 0;
        for (int i = from + 1; i < got.size() && i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], pauseNs) << "report " << i;
            paced += at[i] - at[i - 1] >= pauseNs;
        }
        return paced;
    }

    EmulatedUsbDevice *stand = nullptr;
    libusb_device_handle *standHandle = nullptr;
};

// Two devices streaming at once share the transport's event thread, their
// pauses overlapping: each device's reports still go out one by one, each no
// sooner than its pause after the one before, and every frame is whole.
TEST_F(TwoStreamsUmockdev, EachDevicesReportsKeepTheirPausesWhileTheOtherStreams)
{
    constexpr qint64 kPauseNs = 1'500'000;
    constexpr int kStandTakeOver = 2;
    constexpr int kStandFrame = 2;
    const int takeOver = kv::commands::kTakeOverCount;
    {
        light_control_cmd_CalderKeyboard calder;
        light_control_cmd_headsetstand cmd;
        calder.start_thread();
        calder.test_init();
        calder.set_usb_dev_handle(scanned.handle);
        cmd.start_thread();
        cmd.test_init();
        cmd.set_usb_dev_handle(standHandle);
        ASSERT_TRUE(device->waitForReceived(0x04, takeOver, 3000));
        ASSERT_TRUE(stand->waitForReceived(0x04, kStandTakeOver, 3000));
        calder.set_full_static_color(255, 0, 0);
        calder.set_full_outside_color(255, 0, 0);
        calder.start_timer();
        cmd.receiveSyncSingleRGB(0, 255, 0);
        cmd.start_cmd_timer();
        ASSERT_TRUE(waitUntil([&] {
            return device->received(0x04).size() >= takeOver + 20 * kFrameReports
                   && stand->received(0x04).size() >= kStandTakeOver + 20 * kStandFrame;
        }));
        cmd.shutdown();
        calder.shutdown();
    }
    // The first frame follows the take-over's commands, which have no pause.
    EXPECT_GT(pacedPairs(*device, takeOver, kPauseNs), 19 * kFrameReports);
    EXPECT_GT(pacedPairs(*stand, kStandTakeOver, kPauseNs), 19 * kStandFrame);
    const QVector<QByteArray> keys = device->received(0x04);
    for (int i = takeOver; i + kFrameReports <= keys.size(); i += kFrameReports) {
        for (int k = 0; k < kFrameReports; ++k)
            ASSERT_EQ(keys[i + k], keys[takeOver + k]) << "keyboard frame at " << i << " report " << k;
    }
    const QVector<QByteArray> ring = stand->received(0x04);
    for (int i = kStandTakeOver; i + kStandFrame <= ring.size(); i += kStandFrame) {
        for (int k = 0; k < kStandFrame; ++k)
            ASSERT_EQ(ring[i + k], ring[kStandTakeOver + k]) << "stand frame at " << i << " report " << k;
    }
}

} // namespace

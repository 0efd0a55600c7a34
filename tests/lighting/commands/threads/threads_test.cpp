// The command object on its own thread: colours written from several threads
// while frames and commands go out produce only whole reports, frames are
// never split by a command, shutdown joins everything, and a frame goes out by
// the device context the object was handed, whatever the process says.
#include "common/picture_spy.h"
#include "common/tarsis_fixture.h"

#include "lighting/commands/frame_layout.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <thread>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

class ThreadedTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        cmd->frames().set_report_pause([](int) {});
        cmd->start_thread();
        cmd->test_init();
        connectWriter();
    }

    // Waits until everything queued into the object's thread so far has run,
    // the frames that the GUI thread's paints asked for included.
    void drain()
    {
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        std::atomic<bool> done{false};
        QMetaObject::invokeMethod(cmd.get(), [&done] { done = true; }, Qt::QueuedConnection);
        while (!done && t.elapsed() < 10000)
            QThread::msleep(1);
        ASSERT_TRUE(done);
    }
};

} // namespace

TEST_F(ThreadedTarsis, ConcurrentColoursFramesAndCommandsGiveOnlyWholeWellFormedReports)
{
    const SendPlan plan = buildSendPlan(tarsisDescriptor().command.frame, 1, 0);
    QVector<int> ids;
    for (const SendStep &s : plan)
        if (s.ledId >= 0)
            ids.append(s.ledId);
    ASSERT_EQ(ids.size(), 156);

    std::atomic<bool> stop{false};
    auto painter = [this, &stop](int base) {
        int n = 0;
        while (!stop) {
            const int v = base + (n++ % 50);
            for (int s = 0; s < 181; ++s)
                cmd->cmd_change_signle_color_function(s, v, v, v);
        }
    };
    std::thread a(painter, 0), b(painter, 100);
    std::thread sender([this] {
        for (int i = 0; i < 40; ++i)
            cmd->send_cmd_to_keyboard();
    });
    std::thread keys([this] {
        for (int i = 0; i < 20; ++i)
            cmd->read_game_type_function(0x73);
    });
    for (int i = 0; i < 20; ++i)
        cmd->set_full_static_color(i, i, i);
    cmd->start_timer();
    sender.join();
    keys.join();
    drain();
    stop = true;
    a.join();
    b.join();
    // No tick may start a frame while the wire is read.
    cmd->stop_timer();
    drain();

    const auto out = reports();
    int pos = 0;  // entries of the current frame seen so far
    int frames = 0, commands = 0;
    for (const QByteArray &r : out) {
        ASSERT_EQ(r.size(), 64);
        if (byteAt(r, 0) == 0x51) {
            ASSERT_EQ(pos, 0) << "a command split a frame";
            ++commands;
            continue;
        }
        ASSERT_EQ(byteAt(r, 0), 0xC0);
        ASSERT_EQ(byteAt(r, 1), 0x01);
        const int n = byteAt(r, 2);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 15);
        for (int k = 1; k <= n; ++k) {
            ASSERT_EQ(byteAt(r, 4 * k), ids[pos]) << "entry " << pos;
            // Each slot's colour is one writer's triple, never a mix.
            ASSERT_EQ(byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2));
            ASSERT_EQ(byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3));
            ++pos;
        }
        if (pos == ids.size()) {
            pos = 0;
            ++frames;
        } else {
            ASSERT_EQ(n, 15) << "only a frame's last report is partial";
        }
    }
    EXPECT_EQ(pos, 0);
    // One frame per send of the sender thread; the GUI thread's twenty paints
    // of one step go out together.
    EXPECT_GE(frames, 41);
    EXPECT_EQ(commands, 40);
}

TEST_F(ThreadedTarsis, ThePaintsOfOneGuiStepGoOutAsOneWholeFrame)
{
    const int before = reports().size();
    // A restored profile: the edge first, then the keys, each asking for a send.
    cmd->set_full_outside_color(255, 0, 0);
    cmd->set_full_static_color(255, 0, 0);
    drain();
    const auto out = reports().mid(before);
    const SendPlan plan = buildSendPlan(tarsisDescriptor().command.frame, 1, 0);
    ASSERT_EQ(out.size(), (entryCount(plan) + 14) / 15) << "one frame";
    for (const QByteArray &r : out)
        for (int k = 1; k <= byteAt(r, 2); ++k)
            ASSERT_EQ(r.mid(4 * k + 1, 3), QByteArray("\xFF\x00\x00", 3)) << "LED " << byteAt(r, 4 * k);

    // The next step is a frame of its own.
    cmd->set_full_static_color(0, 0, 255);
    drain();
    EXPECT_EQ(reports().size() - before, 2 * out.size());
}

TEST_F(ThreadedTarsis, ShutdownSendsWhatWasQueuedStopsTheTimerAndBringsTheObjectHome)
{
    cmd->start_timer();
    cmd->send_usb_cmd(QByteArray::fromHex("41"));
    cmd->shutdown();
    EXPECT_EQ(cmd->thread(), QThread::currentThread());
    EXPECT_FALSE(cmd->frames().active());
    const auto before = reports();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(byteAt(before.last(), 0), 0x41);

    // Calls after shutdown change nothing on the wire.
    cmd->send_cmd_to_keyboard();
    cmd->start_timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports().size(), before.size());
    EXPECT_EQ(cmd->effects().pulse(), nullptr);
}

TEST_F(ThreadedTarsis, ArrivalOnTheThreadStartsTheReaderAndItsKeysReachThePage)
{
    cmd->set_usb_dev_handle(handle);
    QByteArray fw(64, '\0');
    fw[0] = 0x12;
    fw[1] = 0x22;
    fw[8] = 5;
    fw[9] = 3;
    std::atomic<int> version{-1};
    QObject ctx;
    QObject::connect(cmd.get(), &light_control_cmd_keyboard::cmd_usb_fw_version, &ctx,
                     [&version](int, int v) { version = v; }, Qt::DirectConnection);
    usb.queueIn(0x83, fw);
    QElapsedTimer t;
    t.start();
    while (version < 0 && t.elapsed() < 5000)
        QThread::msleep(2);
    drain();
    EXPECT_EQ(reports().size(), 8);
    EXPECT_EQ(version.load(), 305);
}

TEST_F(ThreadedTarsis, RemovalDropsTheHandleAndJoinsTheReaderAndARearrivalStartsAgain)
{
    cmd->set_usb_dev_handle(handle);
    cmd->start_timer();
    cmd->release_usb_dev_handle();
    EXPECT_EQ(cmd->writer()->usb_handle(), nullptr);
    EXPECT_FALSE(cmd->frames().active());
    ASSERT_NE(cmd->reader(), nullptr);
    const int afterRemoval = reports().size();
    cmd->send_cmd_to_keyboard();
    drain();
    EXPECT_EQ(reports().size(), afterRemoval);

    libusb_device_handle *again = usb.openFor(0x1020);
    cmd->set_usb_dev_handle(again);
    drain();
    EXPECT_EQ(reports().size(), afterRemoval + 8);
    EXPECT_EQ(byteAt(reports().last(), 0), 0x40);
}

// The shown type, the layout and the picture flag the object was handed hold on
// its thread while the process-wide record, layout and flag say otherwise.
TEST_F(ThreadedTarsis, AFrameGoesOutByTheHandedContextWhateverTheProcessSays)
{
    struct Case {
        const char *what;
        DeviceContext handed;
        // What the process says meanwhile, never handed in.
        int recordType;
        int layout;
        bool onScreen;
        int lastEntries;  // of the 11 reports: 6 for the US layout's 156 entries, 10 for the JP's 160
        int pictureFrames;
    };
    const Case cases[] = {
        {"shown, US, seen; the process: the GT shown, JP, hidden", {1, 0, true}, 5, 2, false, 6, 1},
        {"the GT shown, JP; the process: this one shown, US, seen", {5, 2, true}, 1, 0, true, 10, 0},
        {"shown, JP, hidden; the process: shown, US, seen", {1, 2, false}, 1, 0, true, 10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cmd->set_device_context(c.handed);
        session.set_shown_type(c.recordType);
        session.set_layout(c.layout);
        drain();
        usb.clearCalls();
        PictureSpy picture(cmd.get());
        for (int s = 0; s < 181; ++s)
            cmd->cmd_change_signle_color_function(s, s, 1, 2);
        QMetaObject::invokeMethod(cmd.get(), [this] { cmd->send_cmd_to_keyboard(); }, Qt::QueuedConnection);
        drain();
        const QVector<QByteArray> out = reports();
        ASSERT_EQ(out.size(), 11);
        EXPECT_EQ(byteAt(out.last(), 2), c.lastEntries);
        EXPECT_EQ(picture.frames, c.pictureFrames);
        EXPECT_EQ(cmd->device_context(), c.handed);
    }
}

// A moving effect streamed as the program runs it: the command object on its
// own thread with its frame timer, the pulse's frames computed there before
// each send and the reports written to the recording USB transport. In the
// steady state no thread is created or started, and a frame wakes no thread
// but the object's own.
#include "common/tarsis_fixture.h"

#include "lighting/effects/framework/frame_worker.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QSet>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

QSet<QString> taskIds()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

class StreamingTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        cmd->frames().set_report_pause([](int) {});
        cmd->start_thread();
        cmd->test_init();
    }

    // The pulse on the keys, set and started as a restored profile does.
    void applyPulse()
    {
        cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
        cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    }

    // Runs the GUI thread's events until `frames` more frames (11 reports
    // each) reached the wire, noting every task seen meanwhile.
    bool streamFrames(int frames, QSet<QString> &seen)
    {
        const int target = reports().size() + 11 * frames;
        QElapsedTimer t;
        t.start();
        while (reports().size() < target && t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            seen += taskIds();
            QThread::msleep(2);
        }
        return reports().size() >= target;
    }
};

} // namespace

TEST_F(StreamingTarsis, APulseStreamsTwoHundredFramesWithoutCreatingAThread)
{
    connectWriter();
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    QSet<QString> warmUp;
    ASSERT_TRUE(streamFrames(5, warmUp)) << "the effect streams";

    const QSet<QString> before = taskIds();
    const int workersBefore = kv::effects::FrameWorker::threadsStarted();
    const quint64 droppedBefore = cmd->effects().pulse()->compute()->droppedTicks();
    std::atomic<int> computed{0};
    QObject counter;
    QObject::connect(cmd->effects().pulse(), &kv::effects::EffectController::frame_ready, &counter,
                     [&computed] { ++computed; }, Qt::DirectConnection);
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(200, seen));
    EXPECT_GT(computed.load(), 100) << "the pulse computed its frames all along";

    EXPECT_EQ(kv::effects::FrameWorker::threadsStarted(), workersBefore);
    EXPECT_EQ(seen - before, QSet<QString>()) << "tasks that appeared while the effect streamed";
    EXPECT_EQ(taskIds(), before);
    EXPECT_LE(cmd->effects().pulse()->compute()->droppedTicks() - droppedBefore, 10u);
}

// A restored profile applies every device's effect again whenever a device
// arrives, while the effect's frames go out: the frames keep their beat. Each
// apply restarting the frame timer would push the next frame out by up to a
// period; applied again faster than that, the stream would stop.
TEST_F(StreamingTarsis, APulseAppliedAgainWhileItStreamsKeepsItsFramesComing)
{
    connectWriter();
    applyPulse();
    QSet<QString> warmUp;
    ASSERT_TRUE(streamFrames(3, warmUp)) << "the effect streams";

    // For a second, the same effect again every 5 ms: some 25 frames are due.
    const int before = reports().size();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000) {
        applyPulse();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(5);
    }
    int frameReports = 0;
    const QVector<QByteArray> sent = reports();
    for (int i = before; i < sent.size(); ++i)
        frameReports += uchar(sent[i].at(0)) == 0xC0 && uchar(sent[i].at(1)) == 0x01 ? 1 : 0;
    const int frames = frameReports / 11;
    EXPECT_GE(frames, 10) << "frames while the effect was applied again and again";
    EXPECT_TRUE(cmd->frames().active());
}

// What a restored profile does again on every streaming device whenever
// another device arrives (every zone stopped, the pulse set and started
// again, the edge painted), done again and again while the pulse falls from
// its top: every frame on the wire is the pulse's next step, none a repeat of
// the one before and none beside the beat. A pulse started afresh by the
// re-apply has no frame due by the next tick, which then sends the last
// frame again.
TEST_F(StreamingTarsis, APulseRestoredAgainWhileItStreamsRepeatsNoFrame)
{
    connectWriter();
    cmd->set_full_outside_color(7, 8, 9);
    applyPulse();
    QSet<QString> seen;
    // The pulse shows its top twice, then falls for twenty frames.
    ASSERT_TRUE(streamFrames(3, seen)) << "the effect streams";
    const int from = reports().size() - 11;
    for (int round = 0; round < 6; ++round) {
        cmd->all_timer_stop();
        cmd->inside_timer_stop();
        cmd->outside_all_timer_stop();
        applyPulse();
        cmd->set_full_outside_color(7, 8, 9);
        ASSERT_TRUE(streamFrames(2, seen));
    }
    const QVector<QByteArray> sent = reports().mid(from);
    QVector<QByteArray> frames;
    for (int i = 0; i < sent.size(); ++i) {
        ASSERT_TRUE(byteAt(sent[i], 0) == 0xC0 && byteAt(sent[i], 1) == 0x01) << "report " << i << " is no LED report";
        if (i % 11 == 0)
            frames.append(QByteArray());
        frames.last() += sent[i];
    }
    ASSERT_GE(frames.size(), 13);
    for (int k = 1; k < frames.size(); ++k)
        EXPECT_NE(frames[k], frames[k - 1]) << "frame " << k << " of " << frames.size() << " repeats the one before";
}

namespace {

// Counts the events delivered to objects of the GUI thread (timers, queued
// calls), noting each object's class.
class GuiEventCount : public QObject {
public:
    GuiEventCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~GuiEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall) {
            ++count;
            const QObject *o = watched;
            while (o->parent())
                o = o->parent();
            classes.insert(QString::fromLatin1(watched->metaObject()->className()) + QStringLiteral(" in ") +
                           QString::fromLatin1(o->metaObject()->className()));
        }
        return false;
    }
    int count = 0;
    QSet<QString> classes;
};

} // namespace

// A streamed frame costs one wake of the object's thread: the pulse's frames
// are computed where they are sent, each before its send, and neither the
// effect's timer in the GUI thread nor the frame worker takes part.
TEST_F(StreamingTarsis, AStreamedFrameIsComputedOnTheSendingThreadAndWakesNoOther)
{
    connectWriter();
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(3, seen)) << "the effect streams";

    std::mutex m;
    QSet<QThread *> computedOn;
    QObject counter;
    QObject::connect(cmd->effects().pulse(), &kv::effects::EffectController::frame_ready, &counter,
                     [&] {
                         std::lock_guard<std::mutex> lock(m);
                         computedOn.insert(QThread::currentThread());
                     },
                     Qt::DirectConnection);
    const int workers = kv::effects::FrameWorker::threadsStarted();
    const int first = reports().size();
    GuiEventCount gui;
    ASSERT_TRUE(streamFrames(25, seen));
    const QVector<QByteArray> sent = reports().mid(first, 11 * 25);

    EXPECT_EQ(gui.count, 0) << "GUI-thread events while the pulse streamed: " << gui.classes.values().join(", ").toStdString();
    EXPECT_FALSE(cmd->effects().pulse()->zoneTimer(kv::effects::EffectZone::Main)->isActive());
    EXPECT_FALSE(cmd->effects().pulse()->compute()->frameInFlight());
    EXPECT_EQ(kv::effects::FrameWorker::threadsStarted(), workers) << "the frame worker never ran";
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(computedOn, QSet<QThread *>{cmd->thread()});
    }
    // The frames keep moving on the wire.
    EXPECT_GT(QSet<QByteArray>(sent.begin(), sent.end()).size(), 11 * 10);
}

// A stop from the GUI thread while the object's thread computes: once the stop
// returned no frame of the stopped pulse lands in the frame, whatever the
// object's thread does meanwhile.
TEST_F(StreamingTarsis, AStopFromTheGuiThreadLeavesNoFrameOfThePulseBehind)
{
    connectWriter();
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(3, seen)) << "the effect streams";
    std::atomic<int> after{0};
    std::atomic<bool> stopped{false};
    QObject counter;
    QObject::connect(cmd->effects().pulse(), &kv::effects::EffectController::frame_ready, &counter,
                     [&] { after += stopped.load(); }, Qt::DirectConnection);
    cmd->effects().pulse()->mode_plus_stop();
    stopped = true;
    cmd->set_full_color(0, 0, 0);
    const FrameSnapshot painted = cmd->frame_snapshot();
    ASSERT_TRUE(streamFrames(5, seen)) << "the frame timer keeps sending";
    EXPECT_EQ(after.load(), 0) << "frames of the stopped pulse";
    const FrameSnapshot now = cmd->frame_snapshot();
    ASSERT_EQ(now.size(), painted.size());
    int changed = 0;
    for (int slot = 0; slot < now.size(); ++slot)
        changed += now.red(slot) != painted.red(slot) || now.green(slot) != painted.green(slot)
                   || now.blue(slot) != painted.blue(slot);
    EXPECT_EQ(changed, 0) << "slots repainted after the stop";
    const QVector<QByteArray> last = reports().mid(reports().size() - 11);
    EXPECT_EQ(QSet<QByteArray>(last.begin(), last.end()).size(), 11) << "the frame goes out";
}

TEST_F(StreamingTarsis, AnUnpluggedKeyboardComputesNothingAndARePlugGetsTheTakeOverAndTheEffectAgain)
{
    cmd->set_usb_dev_handle(handle);
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(3, seen));
    const QVector<QByteArray> takeOver = reports().mid(0, 8);

    std::atomic<int> computed{0};
    QObject counter;
    QObject::connect(cmd->effects().pulse(), &kv::effects::EffectController::frame_ready, &counter,
                     [&computed] { ++computed; }, Qt::DirectConnection);
    cmd->release_usb_dev_handle();
    QCoreApplication::processEvents();
    ASSERT_TRUE(cmd->effects().pulse()->compute()->wait(5000));
    computed = 0;
    const int afterRemoval = reports().size();
    const QSet<QString> tasks = taskIds();
    const int workers = kv::effects::FrameWorker::threadsStarted();
    QElapsedTimer t;
    t.start();
    seen.clear();
    while (t.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        seen += taskIds();
        QThread::msleep(2);
    }
    EXPECT_EQ(computed.load(), 0) << "frames computed with no device";
    EXPECT_FALSE(cmd->effects().pulse()->zoneTimer(kv::effects::EffectZone::Main)->isActive());
    EXPECT_FALSE(cmd->frames().active());
    EXPECT_EQ(reports().size(), afterRemoval);
    EXPECT_EQ(seen - tasks, QSet<QString>());
    EXPECT_EQ(kv::effects::FrameWorker::threadsStarted(), workers);

    // A start while the device is gone runs nothing either.
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    cmd->start_timer();
    QCoreApplication::processEvents();
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(computed.load(), 0);
    EXPECT_EQ(reports().size(), afterRemoval);

    cmd->set_usb_dev_handle(usb.openFor(0x1020));
    ASSERT_TRUE(streamFrames(3, seen)) << "the effect runs again";
    EXPECT_EQ(reports().mid(afterRemoval, 8), takeOver) << "the take-over first";
    EXPECT_GT(computed.load(), 0);
    EXPECT_TRUE(cmd->frames().active());
}

// The frame timer keeps deadlines: a send held up by more than a whole period
// goes out once when the thread is free again, and the next one a period
// later; the frames missed meanwhile are not sent in a burst.
TEST_F(StreamingTarsis, AFrameLateByPeriodsGoesOutOnceAndNothingQueues)
{
    using Clock = std::chrono::steady_clock;
    std::mutex m;
    std::vector<Clock::time_point> writes;
    cmd->frames().set_report_pause([&](int) {
        std::lock_guard<std::mutex> lock(m);
        writes.push_back(Clock::now());
    });
    connectWriter();
    const auto frameTimes = [&] {
        std::lock_guard<std::mutex> lock(m);
        std::vector<Clock::time_point> out;
        for (std::size_t i = 0; i < writes.size(); i += 11)
            out.push_back(writes[i]);
        return out;
    };
    cmd->start_timer();
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(3, seen));

    std::atomic<bool> held{false};
    Clock::time_point freed;
    QMetaObject::invokeMethod(cmd.get(), [&] {
        QThread::msleep(130);
        freed = Clock::now();
        held = true;
    }, Qt::QueuedConnection);
    ASSERT_TRUE(streamFrames(4, seen));
    ASSERT_TRUE(held);
    const auto times = frameTimes();
    std::vector<Clock::time_point> after;
    for (const auto &t : times)
        if (t >= freed)
            after.push_back(t);
    ASSERT_GE(after.size(), 2u);
    const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    EXPECT_LT(ms(after[0] - freed), 25) << "the late frame goes out at once";
    EXPECT_GE(ms(after[1] - after[0]), 25) << "and only once: the next waits for its deadline";
}

// The exit report is the device's last report while a pulse streams: the
// frames stop before it, and whatever asks for a frame or a command after it
// (the frame timer, a paint, a raw command) writes nothing.
TEST_F(StreamingTarsis, TheExitReportIsTheLastReportWhileAPulseStreams)
{
    connectWriter();
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(3, seen)) << "the effect streams";

    QByteArray exitReport(64, '\0');
    exitReport[0] = char(0x41);
    cmd->send_exit_report(exitReport.left(1));
    QElapsedTimer waited;
    waited.start();
    while (!reports().contains(exitReport) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(reports().contains(exitReport));
    // Several frame periods go by; then a paint and a command are asked for.
    const auto spin = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const int after = reports().size();
    spin(250);
    cmd->set_full_static_color(0, 0, 255);
    cmd->send_usb_cmd(QByteArray("\x41\x03", 2));
    spin(100);
    cmd->shutdown();
    EXPECT_EQ(reports().size(), after);
    EXPECT_EQ(reports().last(), exitReport);
    EXPECT_FALSE(cmd->frames().active());
}

// A moving effect streamed as the program runs it: the command object on its
// own thread with its frame timer, the pulse controller's zone timer in the
// test's (GUI) thread, the frames computed on the object's frame worker and
// the reports written to the recording USB transport. In the steady state no
// thread is created or started.
#include "common/tarsis_fixture.h"

#include "lighting/effects/framework/frame_worker.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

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
        cmd->set_report_pause([](int) {});
        cmd->start_thread();
        cmd->test_init();
        connectWriter();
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
    cmd->apply_plus_function(1, 0, 200, 100, 0, false);
    cmd->start_pluse(4000);
    QSet<QString> warmUp;
    ASSERT_TRUE(streamFrames(5, warmUp)) << "the effect streams";

    const QSet<QString> before = taskIds();
    const int workersBefore = kv::effects::FrameWorker::threadsStarted();
    const quint64 droppedBefore = cmd->pulse()->compute()->droppedTicks();
    QSet<QString> seen;
    ASSERT_TRUE(streamFrames(200, seen));

    EXPECT_EQ(kv::effects::FrameWorker::threadsStarted(), workersBefore);
    EXPECT_EQ(seen - before, QSet<QString>()) << "tasks that appeared while the effect streamed";
    EXPECT_EQ(taskIds(), before);
    EXPECT_LE(cmd->pulse()->compute()->droppedTicks() - droppedBefore, 10u);
}

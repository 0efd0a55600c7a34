/*
 * Launches an executable file as a detached process and, when asked, waits a limited time for its
 * end. The result is filled step by step, so an early return still tells how far the start got.
 * The wait prefers a process descriptor and falls back to probing the pid.
 */
#include "platform/program_start.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kv {

namespace {

// Waits for a process that is not our child (a detached start) to end.
bool wait_for_end(qint64 pid, int waitMs)
{
#ifdef SYS_pidfd_open
    // A pidfd polls readable once its process ends, so no parent relationship is needed.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd >= 0) {
        pollfd entry{fd, POLLIN, 0};
        int ready = 0;
        QDeadlineTimer deadline(waitMs);
        do {
            ready = ::poll(&entry, 1, static_cast<int>(qMax<qint64>(0, deadline.remainingTime())));
        } while (ready < 0 && errno == EINTR);
        ::close(fd);
        return ready > 0;
    }
    // ESRCH means the process was already gone; other errors, such as a kernel lacking the call,
    // go on to the probing loop.
    if (errno == ESRCH)
        return true;
#endif
    QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        // Signal 0 only tests existence; EPERM still means alive.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

ProgramStart QProcessProgramStarter::start_detached_and_wait(const QString &absolutePath, const QStringList &arguments, int waitMs)
{
    ProgramStart result;
    const QFileInfo info(absolutePath);
    result.present = info.isAbsolute() && info.exists();
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) {
        qDebug() << "start_detached_and_wait() no program at" << absolutePath;
        return result;
    }
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(info.absolutePath());
    if (!process.startDetached(&result.pid))
        return result;
    result.started = true;
    if (waitMs > 0)
        result.finished = wait_for_end(result.pid, waitMs);
    return result;
}

} // namespace kv

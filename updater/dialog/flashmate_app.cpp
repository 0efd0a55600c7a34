#include "updater/dialog/flashmate_app.h"

#include "updater/hid/hid_device_access.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcUpdaterRun)

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Removes what would keep the lock from being taken although nobody holds it:
// a file that is not a regular one (a FIFO there would block the lock's own
// reader for ever), or a regular file that no process holds, whatever it names
// (a process of this machine that has ended, or one of another machine whose
// home or runtime folder was shared or copied). A lock file being held carries
// a file lock of its owner, so "nobody holds it" is a question the file itself
// answers. False, logged, when such a thing is there and cannot be removed.
bool clearUnusableLock(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return true; // nothing there, or the lock itself reports what is wrong
    if (!S_ISREG(st.st_mode)) {
        qCWarning(lcUpdaterRun).noquote() << "the updater lock" << path << "is not a regular file; taken as stale";
        if ((S_ISDIR(st.st_mode) ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0) {
            qCWarning(lcUpdaterRun).noquote() << "cannot remove" << path << ":" << std::strerror(errno);
            return false;
        }
        return true;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat opened;
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && sameFile(opened, st);
    const auto unheld = [fd] {
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
            return false;
        ::flock(fd, LOCK_UN);
        return true;
    };
    // An updater that has just created its lock takes the file lock right after
    // writing it, so a second look a moment later tells a lock being made from a
    // stale one.
    bool stale = same && unheld();
    if (stale) {
        ::usleep(50 * 1000);
        stale = unheld();
    }
    bool removed = true;
    // Removed while this process holds the stale file's lock itself and only if
    // the name still leads to it: two updaters starting at once never remove the
    // fresh lock the first of them has made in its place.
    if (stale && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now;
        if (::lstat(native.constData(), &now) == 0 && sameFile(now, opened)) {
            qCWarning(lcUpdaterRun).noquote() << "the updater lock" << path << "is held by no process; taken as stale";
            removed = ::unlink(native.constData()) == 0 || errno == ENOENT;
            if (!removed)
                qCWarning(lcUpdaterRun).noquote() << "cannot remove" << path << ":" << std::strerror(errno);
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return removed;
}

} // namespace

InstanceLock::~InstanceLock()
{
    release();
}

QString InstanceLock::lockPathFor(const QString &name)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QDir folder(runtime.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(runtime));
    if (!folder.exists())
        folder = QDir(QDir::tempPath());
    return folder.filePath(name + QStringLiteral(".lock"));
}

InstanceLock::Result InstanceLock::acquire(const QString &name)
{
    const QString path = lockPathFor(name);
    if (!clearUnusableLock(path))
        return Result::Failed;
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // a parsable lock is stale only when its owner is gone
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return Result::HeldByAnother;
        qCWarning(lcUpdaterRun).noquote() << "cannot create the updater lock" << path;
        return Result::Failed;
    }
    m_lock = std::move(lock);
    return Result::Taken;
}

void InstanceLock::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void CFlashMateApp::PrintHelp(bool olderBuild)
{
    if (fcntl(STDOUT_FILENO, F_GETFL) == -1)
        return; // no console: nothing is written
    const QByteArray text = HelpText(olderBuild);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

void CFlashMateApp::ExitInstance()
{
    m_lock.release();
}

int CFlashMateApp::InitInstance(const QStringList &arguments, const FlashMateEnvironment &env)
{
    HidDevice_SetSlotCount(m_profile.hidSlots);
    HidDevice_SetReaderPause(m_profile.readerPauseMs);
    switch (m_lock.acquire(QString::fromLatin1(kUpdaterMutexName))) {
    case InstanceLock::Result::Taken:
        break;
    case InstanceLock::Result::HeldByAnother:
        // A second instance ends at once. Interactively nothing is shown; a
        // silent caller reads the exit code and must not take it for "done".
        if (ParseOptions(arguments, m_profile.older).silent) {
            writeToStandardError(QStringLiteral("another update is running"), QString());
            return kExitFailed;
        }
        return kExitDone;
    case InstanceLock::Result::Failed:
        // Not a second instance: the caller must not read this as done.
        writeToStandardError(QStringLiteral("The updater lock cannot be taken."), QString());
        return kExitFailed;
    }
    if (arguments.size() > 1 && HelpRequested(arguments)) {
        PrintHelp(m_profile.older);
        ExitInstance();
        return kExitDone;
    }
    int code;
    {
        CFlashMateDlg dialog(m_profile, env);
        if (arguments.size() > 1)
            dialog.options() = ParseOptions(arguments, m_profile.older);
        code = dialog.runModal();
    }
    ExitInstance();
    return code;
}

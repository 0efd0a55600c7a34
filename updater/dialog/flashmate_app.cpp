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

// A lock file as QLockFile writes it starts with the decimal id of its process.
bool namesAProcess(const QByteArray &content)
{
    bool ok = false;
    const qint64 pid = content.left(content.indexOf('\n')).trimmed().toLongLong(&ok);
    return ok && pid > 0;
}

// Removes what would keep the lock from being taken although nobody holds it:
// a file that is not a regular one (a FIFO there would block the lock's own
// reader for ever), or a regular file that no process holds and whose content
// names no process. A lock file being held carries a file lock of its owner.
// False, logged, when such a thing is there and cannot be removed.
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
    // Nobody holds it and it names no process. An updater that has just
    // created its lock writes the content at once, so a second look a moment
    // later tells a lock being made from a stale one.
    const auto unheldAndNamesNoProcess = [fd] {
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
            return false;
        char buffer[256];
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
        ::flock(fd, LOCK_UN);
        return !namesAProcess(QByteArray(buffer, n > 0 ? int(n) : 0));
    };
    struct stat opened;
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == st.st_ino &&
                      opened.st_dev == st.st_dev;
    bool stale = same && unheldAndNamesNoProcess();
    if (stale) {
        ::usleep(50 * 1000);
        stale = unheldAndNamesNoProcess();
    }
    bool removed = true;
    if (stale) {
        qCWarning(lcUpdaterRun).noquote() << "the updater lock" << path << "names no process; taken as stale";
        removed = ::unlink(native.constData()) == 0 || errno == ENOENT;
        if (!removed)
            qCWarning(lcUpdaterRun).noquote() << "cannot remove" << path << ":" << std::strerror(errno);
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
        return kExitDone; // a second instance ends at once, silently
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

/*
 * Reads, creates and replaces files through POSIX calls, so that what is opened can be checked on
 * its descriptor. A replacement runs through a scratch file: it is created exclusively, read back
 * and compared, then renamed over the target, and the outcome goes to the two report functions.
 * These share a process-wide record of paths whose lack of space was already said, and tell
 * WriteFailureWatch when saving starts to fail and when it works again. Scratch files and private
 * folders carry the process id in their names, by which the cleanup functions find those of ended
 * processes.
 */
#include "core/regular_file.h"

#include "core/write_failure_watch.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <limits>

namespace kv_files {

namespace {

// Closes the descriptor on whichever return leaves the scope. It cannot be copied, as two owners
// would close the same number twice; a negative value from a failed open is left alone.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }

private:
    int fd;
};

FileKind kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}

// write() may take fewer bytes than offered, so the loop goes on from what was done. An
// interrupted call is repeated, and a result of 0 counts as failure because the loop would
// otherwise never end. Empty input succeeds without a call.
bool write_all(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

namespace {
// What a stat of the file says of its kind, mode and size.
void take_stat(FileRead &result, const struct stat &st)
{
    result.kind = kind_of(st.st_mode);
    // Keeps the permission, set-id and sticky bits and drops the file type, which `kind` already
    // holds.
    result.mode = st.st_mode & 07777;
    result.size = st.st_size;
}
} // namespace

// A file of exactly maxBytes is still read. A larger one keeps the kind Regular with tooLarge set
// and no bytes, so a caller has to test both before using `bytes`.
FileRead read_regular_file(const QString &path, qint64 maxBytes, Links links)
{
    FileRead result;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        // ENOTDIR means that a part of the path before the last is not a folder, so nothing can
        // exist at the path.
        result.kind = errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unreadable;
        return result;
    }
    if (S_ISLNK(st.st_mode)) {
        if (links == Links::Refuse) {
            result.kind = FileKind::Link;
            return result;
        }
        // stat() goes through the link and overwrites `st` with its target. A link that leads
        // nowhere gives ENOENT and counts as missing; a circle of links counts as unreadable.
        if (::stat(name.constData(), &st) != 0) {
            result.kind = errno == ENOENT ? FileKind::Missing : FileKind::Unreadable;
            return result;
        }
    }
    take_stat(result, st);
    if (result.kind != FileKind::Regular)
        return result;
    // What was looked at may be swapped before the open: the open itself never
    // waits (O_NONBLOCK) and what it opened is checked again.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const Descriptor fd(::open(name.constData(), flags));
    if (fd.get() < 0) {
        // With O_NOFOLLOW, ELOOP tells that a link took the file's place after the lstat() above.
        result.kind = errno == ENOENT ? FileKind::Missing : errno == ELOOP ? FileKind::Link : FileKind::Unreadable;
        return result;
    }
    if (::fstat(fd.get(), &st) != 0) {
        result.kind = FileKind::Unreadable;
        return result;
    }
    take_stat(result, st);
    if (result.kind != FileKind::Regular)
        return result;
    // Turns a large file away before a byte is read. The size is a snapshot, so the loop below
    // counts again.
    if (result.size > maxBytes) {
        result.tooLarge = true;
        return result;
    }
    QByteArray bytes;
    char chunk[16384];
    // Reads until the end of the file instead of trusting the size from fstat(), so a file that
    // shrank or grew within the cap is returned as it was really read.
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.kind = FileKind::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        bytes.append(chunk, int(n));
        if (bytes.size() > maxBytes) {
            // Grew while being read.
            result.tooLarge = true;
            result.size = bytes.size();
            return result;
        }
    }
    result.size = bytes.size();
    result.bytes = bytes;
    return result;
}

QString kind_text(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing: return QStringLiteral("missing");
    case FileKind::Regular: return QStringLiteral("a regular file");
    case FileKind::Folder: return QStringLiteral("a folder");
    case FileKind::Link: return QStringLiteral("a symbolic link");
    case FileKind::Other: return QStringLiteral("a FIFO, socket or device node");
    case FileKind::Unreadable: return QStringLiteral("unreadable");
    }
    return QString();
}

namespace {

// Lets below_full_folder() answer without the lock while no folder is set, which is the usual case
// for create_file().
std::atomic<bool> g_full_folder_set{false};

QMutex &full_folder_lock()
{
    static QMutex lock;
    return lock;
}

QString &full_folder()
{
    static QString folder;
    return folder;
}

bool below_full_folder(const QString &path)
{
    if (!g_full_folder_set.load())
        return false;
    const QMutexLocker locker(&full_folder_lock());
    // This compares plain text, which is why the folder has to end in '/': "/a/b/" covers "/a/b/c"
    // but not "/a/bc".
    return !full_folder().isEmpty() && path.startsWith(full_folder());
}

} // namespace

void set_full_folder_for_tests(const QString &folder)
{
    const QMutexLocker locker(&full_folder_lock());
    full_folder() = folder;
    g_full_folder_set.store(!folder.isEmpty());
}

// The warning is given once per `who`, whatever the path, but the refusal itself happens each
// time.
bool is_rooted(const QString &path, const char *who)
{
    if (!path.isEmpty() && QDir::isAbsolutePath(path))
        return true;
    static QMutex lock;
    static QSet<QByteArray> said;
    {
        const QMutexLocker locker(&lock);
        if (!said.contains(QByteArray(who))) {
            said.insert(QByteArray(who));
            qWarning() << who << "refused to write" << path << "- not below an absolute folder (no profile root set?)";
        }
    }
    // Set after the logging, which could change errno, so that the caller finds this value.
    errno = EINVAL;
    return false;
}

bool make_folders_for(const QString &path, const char *who)
{
    return is_rooted(path, who) && QDir().mkpath(QFileInfo(path).absolutePath());
}

bool create_file(const QString &path, const QByteArray &bytes, mode_t mode, Sync sync)
{
    if (!is_rooted(path, "create_file():"))
        return false;
    if (below_full_folder(path)) {
        errno = ENOSPC;
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    const bool fromUmask = mode == kModeFromUmask;
    // A file with an explicit mode starts as 0600, so others cannot open it before fchmod() gives
    // the final mode. With kModeFromUmask the umask trims 0666, for example to 0644 under umask
    // 022.
    const Descriptor fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fromUmask ? 0666 : 0600));
    if (fd.get() < 0)
        return false;
    // The order matters: content and mode come first, so that the flush covers both. fchmod() is
    // not subject to the umask, so the mode is set exactly.
    const bool ok = write_all(fd.get(), bytes) && (fromUmask || ::fchmod(fd.get(), mode) == 0)
        && (sync == Sync::Later || ::fsync(fd.get()) == 0);
    // An existing file at the path makes O_EXCL fail earlier, so what is removed here is the file
    // this call created.
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

// Gives names such as "a.ini.4711.k3f9.tmp"; remove_dead_scratch() reads the process id back out
// of them, so both have to change together. lstat() also sees a link that leads nowhere as taken.
// The name is not reserved: the O_EXCL in create_file() settles a race.
QString scratch_name_beside(const QString &path)
{
    for (;;) {
        const QString candidate = path + QLatin1Char('.') + QString::number(::getpid()) + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        struct stat st {};
        if (::lstat(QFile::encodeName(candidate).constData(), &st) != 0)
            return candidate;
    }
}

bool is_space_error(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int write_error_at(const QString &path, int error)
{
    struct statvfs fs {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // f_bavail counts the blocks open to ordinary users, without the reserve for root. A file
    // system that reports no inode total has f_files at 0, and its free count then says nothing.
    if (::statvfs(folder.constData(), &fs) == 0 && (fs.f_bavail == 0 || (fs.f_files > 0 && fs.f_favail == 0)))
        return ENOSPC;
    return error;
}

namespace {

// A count and not a flag, so that the end of an inner holder does not end the outer one.
thread_local int t_said_together = 0;

// The paths whose failure for want of space was said, in a batch and outside
// one, and whether a save failed for want of space since the last success.
struct SpaceFailures {
    QMutex lock;
    QSet<QString> saidTogether;
    QSet<QString> said;
    std::atomic<bool> failing{false};
    // Mirrors said.size(), updated under the lock, so that report_write_success() can skip the
    // lock when no path is waiting.
    std::atomic<int> saidCount{0};
};

SpaceFailures &space_failures()
{
    static SpaceFailures *failures = new SpaceFailures; // never destroyed: saves may come late
    return *failures;
}

} // namespace

SpaceFailuresSaidTogether::SpaceFailuresSaidTogether() { ++t_said_together; }

SpaceFailuresSaidTogether::~SpaceFailuresSaidTogether() { --t_said_together; }

void report_write_failure(const char *who, const QString &path, int error, const char *detail)
{
    const QString line = QStringLiteral("%1cannot write \"%2\" - %3")
                             .arg(who && *who ? QLatin1String(who) + QLatin1Char(' ') : QString(), path,
                                  QString::fromLocal8Bit(detail ? detail : std::strerror(error)));
    if (!is_space_error(error)) {
        qWarning().noquote() << line;
        return;
    }
    SpaceFailures &failures = space_failures();
    const bool together = t_said_together > 0;
    {
        const QMutexLocker locker(&failures.lock);
        // Two sets, so that a path said within a batch still gets its warning when a later single
        // save fails. Nothing takes paths out of saidTogether, so a batch says each path once per
        // process.
        QSet<QString> &said = together ? failures.saidTogether : failures.said;
        if (said.contains(path))
            return;
        said.insert(path);
        failures.saidCount.store(failures.said.size());
    }
    if (together) {
        qInfo().noquote() << line;
        return;
    }
    failures.failing.store(true);
    qWarning().noquote() << line;
    // Emitted after the lock is released: a directly connected slot may save a file and come back
    // into these functions, which would deadlock under the lock.
    emit WriteFailureWatch::instance().space_failed(path, error);
}

void report_write_success(const QString &path)
{
    SpaceFailures &failures = space_failures();
    if (failures.saidCount.load() > 0) {
        const QMutexLocker locker(&failures.lock);
        failures.said.remove(path);
        failures.saidCount.store(failures.said.size());
    }
    // Success on whichever path ends the failing state, not just on the one that failed.
    // exchange() lets one thread alone announce it when several succeed together.
    if (failures.failing.exchange(false))
        emit WriteFailureWatch::instance().saved_again();
}

WriteFailureWatch &WriteFailureWatch::instance()
{
    static WriteFailureWatch *watch = new WriteFailureWatch; // never destroyed, as the saves it hears of
    return *watch;
}

bool holds_bytes(const QString &path, const QByteArray &bytes)
{
    // The expected length serves as the cap, so a longer file is turned away without being read
    // whole.
    const FileRead written = read_regular_file(path, qMax<qint64>(bytes.size(), 1), Links::Refuse);
    return written.kind == FileKind::Regular && !written.tooLarge && written.bytes == bytes;
}

// The scratch lies in the target's own folder, so the rename stays within one file system and is
// atomic: a reader finds the old content or the new, not a part. The success is reported last,
// when the target really has the bytes.
bool replace_file(const QString &path, const QByteArray &bytes, mode_t mode)
{
    const QString scratch = scratch_name_beside(path);
    if (!create_file(scratch, bytes, mode, Sync::Durable)) {
        report_write_failure("", path, errno);
        return false;
    }
    if (!holds_bytes(scratch, bytes)) {
        // No call failed here, so errno holds no reason. ENOSPC is passed to have this handled as
        // want of space.
        report_write_failure("", path, ENOSPC, "the written copy does not hold what was written (disk full?)");
        ::unlink(QFile::encodeName(scratch).constData());
        return false;
    }
    if (::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is read for the report before unlink() can overwrite it.
        report_write_failure("", path, errno);
        ::unlink(QFile::encodeName(scratch).constData());
        return false;
    }
    report_write_success(path);
    return true;
}

// Signal 0 delivers nothing and just tests whether the process exists; EPERM means that it does,
// under another user. Zero and negative ids address process groups, and an id beyond pid_t would
// be changed by the cast, so both are refused first.
bool process_runs(qint64 pid)
{
    return pid > 0 && pid <= qint64(std::numeric_limits<pid_t>::max())
        && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QStringList remove_dead_scratch(const QString &root)
{
    // Matches "a.ini.4711.k3f9.tmp" and "a.ini.4711.k3f9.tmp.lock", with 4711 captured. Ten digits
    // fit into a qint64, and process_runs() deals with those too large for a process id.
    static const QRegularExpression scratch(QStringLiteral("\\.([0-9]{1,10})\\.[0-9a-z]+\\.tmp(\\.[^/]*)?$"));
    QStringList removed;
    // Links are not followed: only what lies below the root itself is looked at.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch match = scratch.match(it.fileName());
        if (!match.hasMatch() || process_runs(match.captured(1).toLongLong()))
            continue;
        struct stat st {};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (::unlink(name.constData()) == 0)
            removed.append(path);
        else
            qWarning() << "cannot remove the scratch file" << path << "of an ended process:" << std::strerror(errno);
    }
    if (!removed.isEmpty())
        qInfo() << "removed" << removed.size() << "scratch files of ended processes below" << root;
    return removed;
}

// The six X are the part that a maker of temporary folders fills in; the pattern in
// remove_dead_private_folders() expects six letters or digits there.
QString private_folder_template(const QString &parent, const QString &prefix)
{
    return parent + QLatin1Char('/') + prefix + QLatin1Char('-') + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
}

QStringList remove_dead_private_folders(const QString &parent, const QString &prefix)
{
    // The prefix is escaped so that a dot in it matches just a dot, and both ends are anchored so
    // that longer names are left alone.
    const QRegularExpression own(QLatin1Char('^') + QRegularExpression::escape(prefix)
                                 + QStringLiteral("-([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QStringList names = QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = own.match(name);
        if (!match.hasMatch() || process_runs(match.captured(1).toLongLong()))
            continue;
        const QString path = parent + QLatin1Char('/') + name;
        struct stat st {};
        // The parent may be shared with other users, so before the recursive removal the entry has
        // to be a real folder, not a link, and belong to this process's user.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (QDir(path).removeRecursively())
            removed.append(path);
        else
            qWarning() << "cannot remove the temporary folder" << path << "of an ended process";
    }
    return removed;
}

} // namespace kv_files

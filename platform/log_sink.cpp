#include "platform/log_sink.h"

#include "platform/profile_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QMutex &log_lock()
{
    static QMutex lock;
    return lock;
}

std::atomic<LogSink *> g_sink{nullptr};
std::atomic<LogSink *> g_terminal_sink{nullptr};
std::atomic<bool> g_rules_set{false};

// The log file of the default sink, held open between lines (under the log lock).
FileLogSink &program_log();

void read_logging_rules()
{
    g_rules_set.store(!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
}

void to_terminal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!terminal_shows(type, g_rules_set.load()))
        return;
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    if (LogSink *sink = g_terminal_sink.load()) {
        sink->append_line(line);
        return;
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

FileLogSink::FileLogSink(const QString &path)
    : filePath(path), encodedPath(QFile::encodeName(path))
{
}

FileLogSink::~FileLogSink()
{
    close();
}

void FileLogSink::set_path(const QString &path)
{
    if (path == filePath)
        return;
    close();
    filePath = path;
    encodedPath = QFile::encodeName(path);
}

void FileLogSink::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

namespace {

// Opens the log for appending only when it is a regular file (it may be a
// link to one): a FIFO would make the open wait for a reader for ever.
int open_log(const QByteArray &name, struct stat &st)
{
    static std::atomic<bool> told{false};
    const auto not_regular = [&name] {
        if (!told.exchange(true))
            std::fprintf(stderr, "log: %s is not a regular file - lines are not written\n", name.constData());
        return -1;
    };
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ENXIO ? not_regular() : -1; // ENXIO: a FIFO nobody reads
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return not_regular();
    }
    return fd;
}

} // namespace

QString earlier_log_path(const QString &path)
{
    static const QLatin1String kText(".txt");
    return path.endsWith(kText) ? path.left(path.size() - kText.size()) + QStringLiteral(".old.txt")
                                : path + QStringLiteral(".old");
}

qint64 FileLogSink::heldSize() const
{
    // The path (through a link, if it is one) still leads to the file held.
    struct stat st {};
    if (::stat(encodedPath.constData(), &st) == 0 && st.st_dev == dev_t(heldDevice) && st.st_ino == ino_t(heldInode))
        return st.st_size;
    return -1;
}

bool FileLogSink::moveAside()
{
    struct stat st {};
    if (::lstat(encodedPath.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::rename(encodedPath.constData(), QFile::encodeName(earlier_log_path(filePath)).constData()) == 0;
}

void FileLogSink::append_line(const QByteArray &line)
{
    qint64 size = fd >= 0 ? heldSize() : -1;
    if (fd >= 0 && size < 0)
        close();
    if (fd >= 0 && size > 0 && size + line.size() > kLogFileLimit && moveAside())
        close();
    if (fd < 0) {
        struct stat st {};
        fd = open_log(encodedPath, st);
        if (fd < 0 && errno == ENOENT) {
            // First run: the profile root may not exist yet.
            if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
                return;
            fd = open_log(encodedPath, st);
        }
        if (fd < 0)
            return;
        // A log left full by an earlier start.
        if (st.st_size > 0 && st.st_size + line.size() > kLogFileLimit && moveAside()) {
            ::close(fd);
            fd = open_log(encodedPath, st);
            if (fd < 0)
                return;
        }
        heldDevice = st.st_dev;
        heldInode = st.st_ino;
    }
    qint64 done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
}

namespace {

FileLogSink &program_log()
{
    // Never destroyed: a message logged while the process ends still finds it.
    static FileLogSink *file = new FileLogSink(QString());
    return *file;
}

} // namespace

QString log_file_path()
{
    return profile_root() + QStringLiteral("/KV Pellix Engine_Log.txt");
}

QString log_level_label(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("Debug:");
    case QtInfoMsg: return QStringLiteral("Info:");
    case QtWarningMsg: return QStringLiteral("Warning:");
    case QtCriticalMsg: return QStringLiteral("Critical:");
    case QtFatalMsg: return QStringLiteral("Fatal:");
    }
    return QString();
}

QString format_log_line(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time)
{
    const QString where = QStringLiteral("File:(%1) Line:(%2)")
                              .arg(QString::fromUtf8(context.file ? context.file : ""))
                              .arg(context.line);
    // One substitution pass, so a "%1" inside the message stays as it is.
    return QStringLiteral("\u3010%1\u3011%2 %3 %4")
        .arg(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), log_level_label(type), message, where);
}

void app_message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&log_lock());
    const QByteArray line = format_log_line(type, context, message, QDateTime::currentDateTime()).toUtf8() + "\r\n";
    if (LogSink *sink = g_sink.load()) {
        sink->append_line(line);
    } else {
        // The path is taken anew for each line: the profile root follows the
        // environment the moment the line is logged.
        FileLogSink &file = program_log();
        file.set_path(log_file_path());
        file.append_line(line);
    }
    to_terminal(type, context, message);
}

bool terminal_shows(QtMsgType type, bool loggingRulesSet)
{
    return loggingRulesSet || (type != QtDebugMsg && type != QtInfoMsg);
}

void terminal_message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&log_lock());
    to_terminal(type, context, message);
}

void set_log_sink(LogSink *sink)
{
    QMutexLocker lock(&log_lock());
    g_sink.store(sink);
}

void set_terminal_sink(LogSink *sink)
{
    QMutexLocker lock(&log_lock());
    g_terminal_sink.store(sink);
}

void install_app_message_handler()
{
    read_logging_rules();
    qInstallMessageHandler(app_message_handler);
}

void restore_default_message_handler()
{
    read_logging_rules();
    qInstallMessageHandler(terminal_message_handler);
    QMutexLocker lock(&log_lock());
    program_log().close();
}

} // namespace kv

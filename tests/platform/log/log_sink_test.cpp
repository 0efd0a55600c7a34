#include "platform/log_sink.h"
#include "platform/profile_root.h"

#include <QTextCodec>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

class RecordingSink : public kv::LogSink
{
public:
    void append_line(const QByteArray &line) override
    {
        // The handler's lock guards this; a second lock would hide a missing one.
        lines.append(line);
    }
    QList<QByteArray> lines;
};

const QDateTime kTime(QDate(2026, 3, 7), QTime(9, 5, 2));

} // namespace

TEST(LogFormat, LineIsByteExact)
{
    const QMessageLogContext context("light_control_view.cpp", 123, "void f()", "default");
    const QByteArray line = kv::format_log_line(QtDebugMsg, context, QStringLiteral("return_usb_dev_handle_function() device_type :  6"), kTime).toUtf8();
    EXPECT_EQ(line, QByteArray("\xE3\x80\x90" "2026-03-07 09:05:02" "\xE3\x80\x91" "Debug: return_usb_dev_handle_function() device_type :  6 "
                               "File:(light_control_view.cpp) Line:(123)"));
}

TEST(LogFormat, LevelLabelsAndMissingContext)
{
    const struct { QtMsgType type; const char *label; } rows[] = {
        {QtDebugMsg, "Debug:"}, {QtInfoMsg, "Info:"}, {QtWarningMsg, "Warning:"},
        {QtCriticalMsg, "Critical:"}, {QtFatalMsg, "Fatal:"}, {static_cast<QtMsgType>(5), ""},
    };
    const QMessageLogContext none;
    for (const auto &row : rows) {
        EXPECT_EQ(kv::format_log_line(row.type, none, QStringLiteral("m"), kTime),
                  QStringLiteral("\u30102026-03-07 09:05:02\u3011%1 m File:() Line:(0)").arg(QLatin1String(row.label)));
    }
}

TEST(LogFormat, PlaceholdersInTheMessageStayAsTheyAre)
{
    const QMessageLogContext none;
    EXPECT_EQ(kv::format_log_line(QtWarningMsg, none, QStringLiteral("100% %1 %4 done"), kTime),
              QStringLiteral("\u30102026-03-07 09:05:02\u3011Warning: 100% %1 %4 done File:() Line:(0)"));
}

TEST(LogHandler, WholeLinesFromSeveralThreads)
{
    RecordingSink sink;
    kv::set_log_sink(&sink);
    kv::install_app_message_handler();
    constexpr int kThreads = 6, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                qDebug() << "worker" << t << "line" << i << QString(40, QLatin1Char('a' + t));
        });
    for (auto &thread : threads)
        thread.join();
    kv::restore_default_message_handler();
    kv::set_log_sink(nullptr);

    ASSERT_EQ(sink.lines.size(), kThreads * kLines);
    for (const QByteArray &line : sink.lines) {
        ASSERT_TRUE(line.startsWith("\xE3\x80\x90")) << line.constData();
        ASSERT_TRUE(line.endsWith("\r\n")) << line.constData();
        EXPECT_EQ(line.count('\n'), 1);
        EXPECT_TRUE(line.contains("Debug: worker")) << line.constData();
        EXPECT_TRUE(line.contains("File:(")) << line.constData();
        EXPECT_TRUE(line.contains("log_sink_test.cpp")) << line.constData();
    }
}

TEST(LogHandler, AppendsToTheLogFileInTheProfileRoot)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(kv::profile_root(), dir.path() + "/Kv/KV_PREMIUM_Z7");
    const QString file = kv::log_file_path();
    EXPECT_EQ(file, dir.path() + "/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt");

    // An earlier run's lines stay; each message adds one line.
    kv::FileLogSink(file).append_line("earlier run\r\n");
    kv::install_app_message_handler();
    qWarning("first");
    qInfo("second");
    kv::restore_default_message_handler();
    qDebug("not logged after the default handler is back");

    QFile log(file);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QByteArray("earlier run\r"));
    EXPECT_TRUE(lines[1].contains("Warning: first File:(")) << lines[1].constData();
    EXPECT_TRUE(lines[2].contains("Info: second File:(")) << lines[2].constData();
    EXPECT_TRUE(lines[3].isEmpty());
    qunsetenv("XDG_DATA_HOME");
}

namespace {

// The opens of one file name in a folder, as the kernel reports them.
class OpenWatch
{
public:
    OpenWatch(const QString &folder, const QString &name)
        : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name(QFile::encodeName(name))
    {
        // Closes, moves and removals are watched too: the kernel folds an
        // event into the one before it when the two are the same.
        if (fd >= 0)
            ::inotify_add_watch(fd, QFile::encodeName(folder).constData(),
                                IN_OPEN | IN_CLOSE | IN_MOVE | IN_CREATE | IN_DELETE);
    }
    ~OpenWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool valid() const { return fd >= 0; }
    // The opens seen since the last call.
    int opens()
    {
        int count = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if ((event->mask & IN_OPEN) && event->len > 0 && name == event->name)
                    ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd;
    QByteArray name;
};

QList<QByteArray> lines_of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines [from, to) of the loop below, each whole, in order.
void expect_lines(const QList<QByteArray> &lines, int from, int to, const char *where)
{
    ASSERT_EQ(lines.size(), to - from) << where;
    for (int i = from; i < to; ++i) {
        const QByteArray &line = lines[i - from];
        EXPECT_TRUE(line.startsWith("\xE3\x80\x90")) << where << ": " << line.constData();
        EXPECT_TRUE(line.contains("Info: line " + QByteArray::number(i) + " of the run File:(")) << where << ": "
                                                                                                   << line.constData();
        EXPECT_TRUE(line.endsWith("\r")) << where << ": " << line.constData();
    }
}

} // namespace

// The log file is held open between lines. When another program moves it away
// or removes it, the next line goes to the path again: no line is lost, cut or
// written to the old file after the move, and the file that stands at the path
// is opened once for all the lines it takes.
TEST(LogHandler, LinesStayWholeAndInOrderWhenTheLogIsMovedOrRemoved)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString folder = kv::profile_root();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = kv::log_file_path();
    OpenWatch watch(folder, QFileInfo(file).fileName());
    ASSERT_TRUE(watch.valid());

    constexpr int kEach = 100;
    int next = 0;
    const auto log_some = [&next] {
        for (const int end = next + kEach; next < end; ++next)
            qInfo("line %d of the run", next);
    };
    kv::install_app_message_handler();
    log_some();
    ASSERT_TRUE(QFile::rename(file, folder + "/moved.txt"));
    log_some();
    // Removed from the path; a second name keeps its lines for the check.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(folder + "/kept.txt").constData()), 0);
    ASSERT_TRUE(QFile::remove(file));
    log_some();
    kv::restore_default_message_handler();
    qInfo("not logged after the default handler is back");

    EXPECT_EQ(watch.opens(), 3) << "one open of the log per file that stood at its path";
    expect_lines(lines_of(folder + "/moved.txt"), 0, kEach, "moved away");
    expect_lines(lines_of(folder + "/kept.txt"), kEach, 2 * kEach, "removed");
    expect_lines(lines_of(file), 2 * kEach, 3 * kEach, "at the path");

    // A later start appends to the file and holds it open again.
    kv::install_app_message_handler();
    qInfo("line %d of the run", 3 * kEach);
    kv::restore_default_message_handler();
    expect_lines(lines_of(file), 2 * kEach, 3 * kEach + 1, "after a later start");
    qunsetenv("XDG_DATA_HOME");
}

// The log does not grow for ever: a line that would take it past its limit
// starts a new file and the full one is kept as the one earlier file. Every
// line stays whole, in one of the two files, in order across them; later
// starts keep to the same bound.
TEST(LogHandler, StartsANewFilePastItsLimitAndKeepsOneEarlierFile)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString folder = kv::profile_root();
    const QString file = kv::log_file_path();
    const QString earlier = kv::earlier_log_path(file);
    EXPECT_EQ(earlier, folder + "/KV Pellix Engine_Log.old.txt");
    const QByteArray padding(180, 'x');
    int next = 0;
    // Two and a half times the limit, over three starts.
    const int perStart = int(kv::kLogFileLimit * 5 / 2 / 3 / (padding.size() + 80));
    for (int start = 0; start < 3; ++start) {
        kv::install_app_message_handler();
        for (const int end = next + perStart; next < end; ++next)
            qInfo("line %d of the run %s", next, padding.constData());
        kv::restore_default_message_handler();
    }

    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"KV Pellix Engine_Log.old.txt", "KV Pellix Engine_Log.txt"}));
    EXPECT_LE(QFileInfo(file).size(), kv::kLogFileLimit);
    EXPECT_LE(QFileInfo(earlier).size(), kv::kLogFileLimit);
    EXPECT_GT(QFileInfo(earlier).size(), kv::kLogFileLimit - 1024) << "a file is full before the next one starts";
    const QList<QByteArray> lines = lines_of(earlier) + lines_of(file);
    ASSERT_FALSE(lines.isEmpty());
    const int first = next - lines.size();
    EXPECT_GT(first, 0) << "the lines before the earlier file are gone";
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        ASSERT_TRUE(line.startsWith("\xE3\x80\x90") && line.endsWith("\r")) << i << ": " << line.constData();
        ASSERT_TRUE(line.contains("Info: line " + QByteArray::number(first + i) + " of the run " + padding + " File:("))
            << i << ": " << line.constData();
    }
    qunsetenv("XDG_DATA_HOME");
}

// The terminal keeps to warnings and worse while the file takes everything;
// QT_LOGGING_RULES opens the terminal to what Qt's rules let through.
TEST(LogHandler, TerminalShowsWarningsAndWorseUnlessLoggingRulesAreSet)
{
    const struct { QtMsgType type; bool plain; } rows[] = {
        {QtDebugMsg, false}, {QtInfoMsg, false}, {QtWarningMsg, true}, {QtCriticalMsg, true}, {QtFatalMsg, true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(kv::terminal_shows(row.type, false), row.plain) << row.type;
        EXPECT_TRUE(kv::terminal_shows(row.type, true)) << row.type;
    }

    const QByteArray savedRules = qgetenv("QT_LOGGING_RULES");
    for (const bool rulesSet : {false, true}) {
        if (rulesSet)
            qputenv("QT_LOGGING_RULES", "default.debug=true");
        else
            qunsetenv("QT_LOGGING_RULES");
        RecordingSink file, terminal;
        kv::set_log_sink(&file);
        kv::set_terminal_sink(&terminal);
        kv::install_app_message_handler();
        qDebug("Dunvale.exe FFFFFFFFFFF");
        qWarning("a warning");
        kv::restore_default_message_handler();
        qDebug("after the start-up");
        qCritical("a failure");
        kv::set_terminal_sink(nullptr);
        kv::set_log_sink(nullptr);

        ASSERT_EQ(file.lines.size(), 2);
        EXPECT_TRUE(file.lines[0].contains("Debug: Dunvale.exe FFFFFFFFFFF"));
        const QByteArray shown = terminal.lines.join();
        EXPECT_EQ(terminal.lines.size(), rulesSet ? 4 : 2) << shown.constData();
        EXPECT_EQ(shown.contains("Dunvale.exe FFFFFFFFFFF"), rulesSet) << shown.constData();
        EXPECT_EQ(shown.contains("after the start-up"), rulesSet) << shown.constData();
        EXPECT_TRUE(shown.contains("a warning")) << shown.constData();
        EXPECT_TRUE(shown.contains("a failure")) << shown.constData();
    }
    if (savedRules.isNull())
        qunsetenv("QT_LOGGING_RULES");
    else
        qputenv("QT_LOGGING_RULES", savedRules);
}

TEST(LogHandler, UnwritableLogLosesTheLineQuietly)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    kv::FileLogSink(dir.path() + "/blocker/sub/log.txt").append_line("x\r\n"); // must not crash
    EXPECT_FALSE(QFile::exists(dir.path() + "/blocker/sub/log.txt"));
}

TEST(LogHandler, LogThatIsAFifoIsNeverWaitedOnAndALinkedLogIsWritten)
{
    // Opening a FIFO for writing waits for a reader for ever.
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/fifo.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    kv::FileLogSink(fifo).append_line("x\r\n");
    // A log kept elsewhere through a link is written where the link leads.
    const QString real = dir.path() + "/real.txt";
    ASSERT_TRUE(QFile::link(real, dir.path() + "/linked.txt"));
    kv::FileLogSink(dir.path() + "/linked.txt").append_line("y\r\n");
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("y\r\n"));
}

TEST(ProfileRoot, FollowsQtTestModeAndTheDataHome)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString testRoot = kv::StandardProfileRoot().path();
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_TRUE(testRoot.endsWith("/Kv/KV_PREMIUM_Z7"));
    EXPECT_TRUE(testRoot.contains("qttest")) << testRoot.toStdString();
    qputenv("XDG_DATA_HOME", "/nonexistent/data");
    EXPECT_EQ(kv::profile_root(), QStringLiteral("/nonexistent/data/Kv/KV_PREMIUM_Z7"));
    qunsetenv("XDG_DATA_HOME");
}

TEST(ProfileRoot, TakesTheDataHomeByteForByteAndIgnoresARelativeOne)
{
    QTemporaryDir dir;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    QTextCodec *savedCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QByteArray base = QFile::encodeName(dir.path());

    qputenv("HOME", base);
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(kv::profile_root(), dir.path() + "/.local/share/Kv/KV_PREMIUM_Z7") << "a relative data home is ignored";

    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", base + "/caf\xc3\xa9");
    EXPECT_EQ(QFile::encodeName(kv::profile_root()), base + "/caf\xc3\xa9/.local/share/Kv/KV_PREMIUM_Z7");

    // A byte that is no UTF-8: nothing below another folder of that home.
    for (const QByteArray &odd : {base + "/caf\xe9", base + "/caf\xe9/"}) {
        qputenv("HOME", odd);
        const QString root = kv::profile_root();
        EXPECT_FALSE(QFile::encodeName(root).startsWith(base)) << root.toStdString();
        EXPECT_TRUE(root.startsWith("/tmp/kv-pellix-unsaved-")) << root.toStdString();
        EXPECT_EQ(kv::profile_root(), root) << "one folder for the run";
    }
    qputenv("XDG_DATA_HOME", base + "/d\xff");
    EXPECT_TRUE(kv::profile_root().startsWith("/tmp/kv-pellix-unsaved-"));

    QTextCodec::setCodecForLocale(savedCodec);
    qputenv("HOME", savedHome);
    if (savedXdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedXdg);
}

#include "app/program_entry.h"
#include "app/program_files.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

// Answers tryBecomeFirst() and sendShowRequest() from its lists, in turn; the
// last answer repeats.
class FakeInstance : public kv::SingleInstance
{
public:
    FakeInstance(QVector<bool> first, QVector<bool> answers = {true}) : firsts(first), answered(answers) {}
    explicit FakeInstance(bool first) : firsts{first}, answered{true} {}
    bool tryBecomeFirst() override { return next(firsts, tries++); }
    bool sendShowRequest() override { return next(answered, showRequests++); }
    QString failureReason() const override { return QStringLiteral("the name is held by process 4242"); }
    static bool next(const QVector<bool> &list, int i) { return list.value(i, list.last()); }
    QVector<bool> firsts;
    QVector<bool> answered;
    int tries = 0;
    int showRequests = 0;
};

class FakeStarter : public kv::ProgramStarter
{
public:
    explicit FakeStarter(bool ok, bool there = true) : succeeds(ok), present(there) {}
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &args, int waitMs) override
    {
        calls << path;
        arguments = args;
        wait = waitMs;
        kv::ProgramStart result;
        result.present = present;
        result.started = succeeds;
        return result;
    }
    bool succeeds;
    bool present;
    QStringList calls;
    QStringList arguments;
    int wait = -1;
};

class FakeBox : public kv::MessageBoxService
{
public:
    void information(QWidget *, const QString &title, const QString &text) override { shown << (title + "|" + text); }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        shown << (title + "|" + text);
        return false;
    }
    QStringList shown;
};

} // namespace

TEST(ProgramEntry, FirstCopyGoesOnSecondCopyAsksTheFirstAndEnds)
{
    FakeInstance first(true);
    EXPECT_EQ(hand_over_to_running_copy(first), StartRole::First);
    EXPECT_EQ(first.showRequests, 0);
    FakeInstance second(false);
    EXPECT_EQ(hand_over_to_running_copy(second), StartRole::HandedOver);
    EXPECT_EQ(second.showRequests, 1);
}

TEST(ProgramEntry, AnotherCopyRunsOnlyWhenOneAnswersTheShowRequest)
{
    // Nobody answers and the name stays taken: this copy cannot start.
    FakeInstance stuck({false}, {false});
    EXPECT_EQ(hand_over_to_running_copy(stuck, 3), StartRole::CannotStart);
    EXPECT_EQ(stuck.showRequests, 3);
    // The copy that held the name ended meanwhile: this one goes on.
    FakeInstance freed({false, false, true}, {false});
    EXPECT_EQ(hand_over_to_running_copy(freed, 3), StartRole::First);
    // A copy that was still starting answers the second request.
    FakeInstance starting({false}, {false, true});
    EXPECT_EQ(hand_over_to_running_copy(starting, 3), StartRole::HandedOver);
    EXPECT_EQ(starting.showRequests, 2);
}

TEST(ProgramEntry, SplashStartedFromTheProgramFolderWithABoundedWait)
{
    FakeStarter starter(true);
    FakeBox box;
    start_splash(starter, box, "/opt/kv/");
    EXPECT_EQ(starter.calls, QStringList{"/opt/kv/Tovrel"});
    EXPECT_TRUE(starter.arguments.isEmpty());
    EXPECT_EQ(starter.wait, 3000);
    EXPECT_TRUE(box.shown.isEmpty());
}

TEST(ProgramEntry, SplashThatFailsToStartShowsTheBoxOnceAndStartUpGoesOn)
{
    FakeStarter starter(false);
    FakeBox box;
    start_splash(starter, box, "/opt/kv/");
    EXPECT_EQ(box.shown, QStringList{"ERROR|Can not find Merrik.exe"});
    EXPECT_EQ(starter.calls.size(), 1);
}

TEST(ProgramEntry, NoSplashProgramIsTheNormalInstallAndShowsNoBox)
{
    FakeStarter starter(false, false);
    FakeBox box;
    start_splash(starter, box, "/opt/kv/");
    EXPECT_TRUE(box.shown.isEmpty());
    EXPECT_EQ(starter.calls.size(), 1);
}

namespace {

// A copy of the program alone in `dir`/bin: its path, "" when it cannot be made.
QString program_alone_in(const QTemporaryDir &dir)
{
    const QString program = dir.path() + "/bin/kv-pellix-engine";
    if (!QDir().mkpath(dir.path() + "/bin") || !QFile::copy(QStringLiteral(KV_PROGRAM), program))
        return QString();
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return program;
}

} // namespace

// The real program, started twice: the second start ends with 0 at once and the
// running copy receives the show request.
TEST(ProgramBinary, SecondStartExitsZeroAndTheFirstShowsItself)
{
    QTemporaryDir dir;
    // No splash program beside it: the start goes on without its box.
    const QString program = program_alone_in(dir);
    ASSERT_FALSE(program.isEmpty());
    const QString runtime = dir.path() + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, QStringList());
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString logFile = dir.path() + "/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt";
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(runtime + "/KV Pellix Engine") || !QFile::exists(logFile)) {
        ASSERT_LT(clock.elapsed(), 30000) << "first copy did not come up";
        QThread::msleep(20);
    }

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, QStringList());
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QByteArray log;
    clock.restart();
    while (!log.contains("MainView::8101 1") && clock.elapsed() < 10000) {
        QThread::msleep(20);
        QFile file(logFile);
        if (file.open(QIODevice::ReadOnly))
            log = file.readAll();
    }
    EXPECT_TRUE(log.contains("MainView::8101 1")) << log.constData();
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
    first.waitForFinished(5000);
}

// The real program where it cannot hold its name: it does not end with 0 as if
// another copy ran, but says why and ends with an error; where the claim on the
// name is stale, it takes it over and comes up.
TEST(ProgramBinary, StartWithAStaleClaimComesUpAndOneThatCannotHoldItsNameSaysWhy)
{
    const struct {
        const char *what;
        std::function<void(const QString &runtime)> plant;
        bool comesUp;
    } rows[] = {
        {"junk claim", [](const QString &runtime) {
             QFile claim(runtime + "/KV Pellix Engine.lock");
             ASSERT_TRUE(claim.open(QIODevice::WriteOnly));
             claim.write("\xfe\x01junk");
             claim.close();
             struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
             ::utimensat(AT_FDCWD, QFile::encodeName(claim.fileName()).constData(), times, 0);
         }, true},
        {"folder at the socket", [](const QString &runtime) {
             QDir().mkpath(runtime + "/KV Pellix Engine/inside");
         }, false},
    };
    for (const auto &row : rows) {
        QTemporaryDir dir;
        const QString runtime = dir.path() + "/run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        row.plant(runtime);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_DATA_HOME", dir.path() + "/data");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KV_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted(10000)) << row.what;
        if (row.comesUp) {
            QElapsedTimer clock;
            clock.start();
            while (!QFileInfo(runtime + "/KV Pellix Engine").exists() && program.state() == QProcess::Running
                   && clock.elapsed() < 30000)
                QThread::msleep(20);
            EXPECT_EQ(program.state(), QProcess::Running) << row.what;
            EXPECT_TRUE(QFileInfo(runtime + "/KV Pellix Engine").exists()) << row.what;
            program.terminate();
            if (!program.waitForFinished(5000))
                program.kill();
            program.waitForFinished(5000);
            continue;
        }
        ASSERT_TRUE(program.waitForFinished(30000)) << row.what;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << row.what;
        EXPECT_EQ(program.exitCode(), kCannotStartExitCode) << row.what;
        const QByteArray err = program.readAllStandardError();
        EXPECT_TRUE(err.contains("KV Pellix Engine cannot start")) << row.what << err.constData();
        // Said once: one line on the terminal, naming the folder in the way.
        const QList<QByteArray> lines = err.trimmed().split('\n');
        EXPECT_EQ(lines.size(), 1) << row.what << err.constData();
        EXPECT_TRUE(lines.first().contains(QFile::encodeName(runtime + "/KV Pellix Engine"))) << row.what << err.constData();
        QFile log(dir.path() + "/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << row.what;
        EXPECT_TRUE(log.readAll().contains("KV Pellix Engine cannot start")) << row.what;
    }
}

namespace {

// The real program from its build folder on the given platform with a home,
// runtime and data folder of its own under `dir`, up to its window's first
// timer (which logs once the window has been shown).
void start_program_fresh(QProcess &program, const QTemporaryDir &dir, const QString &platform,
                         const QString &display = QString(), const QString &binary = QStringLiteral(KV_PROGRAM))
{
    const QString runtime = dir.path() + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    env.insert("HOME", dir.path());
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(env);
    program.start(binary, QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString logFile = dir.path() + "/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt";
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (!log.contains("kk_time_function") && program.state() == QProcess::Running && clock.elapsed() < 60000) {
        QThread::msleep(50);
        QFile file(logFile);
        if (file.open(QIODevice::ReadOnly))
            log = file.readAll();
    }
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().constData();
    ASSERT_TRUE(log.contains("kk_time_function")) << "the window did not come up";
}

void end_program(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(5000);
}

} // namespace

// A normal start, run and end of the program say nothing on the terminal, here
// on a platform with no tray (the tray icon's watch for one stays off it).
TEST(ProgramBinary, AStartAndEndWithoutATraySayNothingOnTheTerminal)
{
    QTemporaryDir dir;
    QProcess program;
    start_program_fresh(program, dir, QStringLiteral("offscreen"));
    if (HasFatalFailure())
        return;
    end_program(program);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
}

// The program alone in a folder, without the files the build lays out beside
// it: one line on the terminal names the folder and everything it lacks, and
// nothing is said per picture or library; the window comes up all the same.
TEST(ProgramBinary, AProgramWithoutItsFilesSaysOnceWhatItsFolderLacks)
{
    QTemporaryDir dir;
    const QString alone = program_alone_in(dir);
    ASSERT_FALSE(alone.isEmpty());
    const QString bin = QFileInfo(alone).absolutePath() + "/";
    const QStringList lacks = program_files::missing(bin);
    EXPECT_EQ(lacks.size(), program_files::names().size() - 1) << "the folder stands for the pictures in it";
    QProcess program;
    start_program_fresh(program, dir, QStringLiteral("offscreen"), QString(), alone);
    if (HasFatalFailure())
        return;
    end_program(program);
    QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    // The offscreen platform's own line when the box is shown (no X server says it).
    lines.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.first().contains(bin)) << lines.first().toStdString();
    for (const QString &name : lacks)
        EXPECT_TRUE(lines.first().contains(name)) << name.toStdString() << ": " << lines.first().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");

    // The build's own folder lacks nothing.
    EXPECT_EQ(program_files::missing(QFileInfo(QStringLiteral(KV_PROGRAM)).absolutePath() + "/"), QStringList{});
}

// The real program in a real X window (a private Xvfb): the window is drawn in
// memory and handed to the server, so no OpenGL driver is loaded for it (a
// software one alone keeps some 50 MB resident). Skipped where no Xvfb is
// installed; where no driver is installed it has nothing to find.
TEST(ProgramBinary, UnderXTheWindowLoadsNoOpenGlDriver)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "needs Xvfb";
    QProcess server;
    // The server picks a free display and writes its number on the descriptor.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && server.state() == QProcess::Running && clock.elapsed() < 30000) {
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display";

    QTemporaryDir dir;
    QProcess program;
    start_program_fresh(program, dir, QStringLiteral("xcb"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    if (HasFatalFailure()) {
        server.terminate();
        server.waitForFinished(5000);
        return;
    }

    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = maps.readAll().split('\n');
    QSet<QByteArray> drivers;
    bool onX = false;
    for (const QByteArray &line : lines) {
        const QByteArray file = line.mid(line.lastIndexOf(' ') + 1);
        onX = onX || file.contains("libqxcb.so");
        if (file.endsWith("_dri.so") || file.contains("libGLX_mesa") || file.contains("libLLVM"))
            drivers.insert(file);
    }
    EXPECT_TRUE(onX) << "the program did not run on X";
    EXPECT_TRUE(drivers.isEmpty()) << QList<QByteArray>(drivers.begin(), drivers.end()).join(' ').constData();

    end_program(program);
    server.terminate();
    server.waitForFinished(5000);
}

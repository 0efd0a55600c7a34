// The system's requests to end the program: the real program, offscreen, gets
// SIGTERM while it holds the emulated Tarsis keyboard, or SIGINT with no device.
// Either way it takes the tray's exit path: the keyboard receives the exit
// report (0x41), the process ends with 0 and its runtime folder is left empty
// (no single-instance socket, no lock file).
#include "e2e_support.h"
#include "tests/support/umockdev/emulated_usb_device.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace kv::test;

namespace {

constexpr uint8_t kOut = 0x04;

class ExitSignal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        runtime = home.path() + "/run";
        e2e::make_private_dir(runtime);
        e2e::put_tarsis_red_profile(home.path() + "/data");
        logFile = home.path() + "/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt";
        ASSERT_TRUE(QDir().mkpath(tmp()));
    }

    QString tmp() const { return home.path() + "/tmp"; }
    QStringList tmp_entries() const
    {
        return QDir(tmp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The program with this test's profile root and runtime folder; under the
    // umockdev preload when it is to see the emulated device.
    void start_program(bool withPreload)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!withPreload)
            env.remove("LD_PRELOAD");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
        env.insert("TMPDIR", tmp());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KV_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    bool log_contains(const QByteArray &text) const
    {
        QFile file(logFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    }

    // Sends the signal and expects the clean exit.
    void end_with(int signalNumber)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
        ASSERT_TRUE(e2e::wait_until([&] { return program.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QTemporaryDir home;
    QString runtime;
    QString logFile;
    QProcess program;
};

TEST_F(ExitSignal, SigtermSendsTheExitReportToTheKeyboardAndEndsCleanly)
{
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
    ASSERT_TRUE(keyboard);
    start_program(true);

    // Up and driving the keyboard: its firmware version was asked for and the
    // single-instance socket listens.
    auto asked_for_version = [&] {
        for (const QByteArray &r : keyboard->received(kOut))
            if (uchar(r[0]) == 0x12 && uchar(r[1]) == 0x22)
                return true;
        return false;
    };
    ASSERT_TRUE(e2e::wait_until(asked_for_version, 30000));
    ASSERT_TRUE(e2e::wait_until([&] { return QFile::exists(runtime + "/KV Pellix Engine"); }, 10000));

    end_with(SIGTERM);
    const QByteArray exitReport = QByteArray(1, char(0x41)) + QByteArray(63, '\0');
    EXPECT_TRUE(keyboard->received(kOut).contains(exitReport));
}

// With an animated effect streaming, the exit report is still the keyboard's
// last report: the frames stop before it and none follows it.
TEST_F(ExitSignal, SigtermDuringAPulseEndsTheKeyboardWithTheExitReport)
{
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    e2e::put_tarsis_red_profile(home.path() + "/data", 1);
    std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
    ASSERT_TRUE(keyboard);
    start_program(true);

    auto frameReports = [&] {
        int n = 0;
        for (const QByteArray &r : keyboard->received(kOut))
            n += uchar(r[0]) == 0xC0 && uchar(r[1]) == 0x01;
        return n;
    };
    // Streaming: several frames of the pulse have arrived.
    ASSERT_TRUE(e2e::wait_until([&] { return frameReports() >= 5 * 11; }, 30000));
    ASSERT_TRUE(e2e::wait_until([&] { return QFile::exists(runtime + "/KV Pellix Engine"); }, 10000));

    end_with(SIGTERM);
    const QByteArray exitReport = QByteArray(1, char(0x41)) + QByteArray(63, '\0');
    const QVector<QByteArray> got = keyboard->received(kOut);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.last(), exitReport);
    EXPECT_EQ(got.count(exitReport), 1);
}

TEST_F(ExitSignal, SigintWithoutADeviceEndsCleanly)
{
    start_program(false);
    ASSERT_TRUE(e2e::wait_until([&] { return QFile::exists(runtime + "/KV Pellix Engine"); }, 30000));
    ASSERT_TRUE(e2e::wait_until([&] { return log_contains("START SOFTWARE"); }, 10000));
    end_with(SIGINT);
}

// A run that is killed cannot remove its private temporary folder; the next
// start removes it, keeps only its own, and removes that at its exit.
TEST_F(ExitSignal, TheNextStartRemovesTheTemporaryFolderOfAKilledRun)
{
    start_program(false);
    ASSERT_TRUE(e2e::wait_until([&] { return log_contains("START SOFTWARE"); }, 30000));
    ASSERT_TRUE(e2e::wait_until([&] { return !tmp_entries().isEmpty(); }, 30000));
    const QString killedPid = QString::number(program.processId());
    ASSERT_EQ(tmp_entries().size(), 1);
    EXPECT_TRUE(tmp_entries().first().startsWith("kv-pellix-engine-" + killedPid + "-")) << tmp_entries().first().toStdString();
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_EQ(tmp_entries().size(), 1);   // left behind

    // A name of another form and the folder of a process that still runs
    // (this test's id) are kept.
    ASSERT_TRUE(QDir().mkpath(tmp() + "/kv-pellix-engine-" + QString::number(::getpid()) + "-Ab12Cd"));
    ASSERT_TRUE(QDir().mkpath(tmp() + "/kv-pellix-engine-notes"));

    QFile::remove(logFile);
    start_program(false);
    ASSERT_TRUE(e2e::wait_until([&] { return log_contains("START SOFTWARE"); }, 30000));
    const QString own = "kv-pellix-engine-" + QString::number(program.processId()) + "-";
    const QStringList others{"kv-pellix-engine-" + QString::number(::getpid()) + "-Ab12Cd", "kv-pellix-engine-notes"};
    ASSERT_TRUE(e2e::wait_until([&] { return tmp_entries().filter(own).size() == 1; }, 30000));
    QStringList left = tmp_entries();
    left.erase(std::remove_if(left.begin(), left.end(), [&](const QString &n) { return n.startsWith(own); }), left.end());
    EXPECT_EQ(left, others);
    end_with(SIGINT);
    EXPECT_EQ(tmp_entries(), others);
}

} // namespace

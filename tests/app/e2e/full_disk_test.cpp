// A first start on a full disk: the home's data folder on a 256 KiB tmpfs
// (mounted by the test; skipped where it cannot mount). The program says on
// the terminal once how many files could not be written, where and why, says
// each file at most once in its log, and a later start with space completes
// the tree quietly.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>

namespace {

class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        data = home.path() + "/data";
        runtime = home.path() + "/run";
        e2e::make_private_dir(runtime);
        ASSERT_TRUE(QDir().mkpath(data));
        if (::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        if (mounted)
            ::umount2(QFile::encodeName(data).constData(), MNT_DETACH);
    }

    QString root() const { return data + "/Kv/KV_PREMIUM_Z7"; }

    // Starts the program, waits until its window is up and has settled, ends
    // it with SIGTERM and gives what it wrote on the terminal.
    QStringList run_once()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LD_PRELOAD");
        env.remove("QT_LOGGING_RULES");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_DATA_HOME", data);
        env.insert("HOME", home.path());
        env.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(KV_PROGRAM), QStringList());
        EXPECT_TRUE(program.waitForStarted(10000));
        EXPECT_TRUE(e2e::wait_until([&] { return QFile::exists(runtime + "/KV Pellix Engine"); }, 30000));
        e2e::wait_until([] { return false; }, 1500);
        ::kill(pid_t(program.processId()), SIGTERM);
        EXPECT_TRUE(e2e::wait_until([&] { return program.state() == QProcess::NotRunning; }, 30000));
        return QString::fromLocal8Bit(program.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir home;
    QString data, runtime;
    bool mounted = false;
    QProcess program;
};

TEST_F(FullDisk, TheFirstStartSaysItOnceAndTheNextWithSpaceCompletesTheTree)
{
    const QStringList full = run_once();
    ASSERT_EQ(full.size(), 1) << full.join('\n').toStdString();
    const QRegularExpression summary(QStringLiteral("^(\\d+) of the program's files could not be written below (.+) "
                                                    "\\((.+)\\): settings cannot be saved until space is freed"));
    const QRegularExpressionMatch said = summary.match(full.first());
    ASSERT_TRUE(said.hasMatch()) << full.first().toStdString();
    EXPECT_GT(said.captured(1).toInt(), 50);
    EXPECT_EQ(said.captured(2), root());
    EXPECT_EQ(said.captured(3), QString::fromLocal8Bit(std::strerror(ENOSPC)));

    // The log holds what fitted: each file said at most once.
    QFile log(root() + "/KV Pellix Engine_Log.txt");
    QMap<QString, int> saidOf;
    if (log.open(QIODevice::ReadOnly)) {
        const QRegularExpression line(QStringLiteral("cannot write \"([^\"]+)\""));
        for (const QByteArray &raw : log.readAll().split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
            if (m.hasMatch())
                ++saidOf[m.captured(1)];
        }
    }
    for (auto it = saidOf.cbegin(); it != saidOf.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();

    // Space freed: the next start lays down the rest and says nothing.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", MS_REMOUNT, "size=64m"), 0)
        << std::strerror(errno);
    const QStringList later = run_once();
    EXPECT_TRUE(later.isEmpty()) << later.join('\n').toStdString();
    for (const char *file : {"KVR_Tarsis/system/profile_connect.ini", "KVR_Tarsis/PROFILE/PROFILE 6/lightfile/light_apply.ini",
                             "KVR_DISK/system/profile_connect.ini", "EQFfile/EQ_1.ini"})
        EXPECT_TRUE(QFileInfo(root() + "/" + file).isFile()) << file;
}

} // namespace

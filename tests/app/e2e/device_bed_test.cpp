// The emulated-device bed a person runs the program among: the bed itself
// (its own testbed under umockdev-wrapper) with the two keyboards, the
// headset stand and the WirraPro headset, the program as its child, offscreen, on a fresh home. The
// keyboards and the stand answer the firmware request as the real ones do, so
// the start waits for none of them; a device unplugged and plugged again
// gives no sysfs complaint; the log of what the devices received is in time
// order across them; and the program prints nothing on the terminal.
#include "e2e_support.h"

#include "app/program_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QSet>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

#ifdef KV_DEVICE_BED

struct LogLine {
    double ms;
    QString device;
    QByteArray hex;
};

QVector<LogLine> read_log(const QString &path)
{
    QVector<LogLine> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QList<QByteArray> fields = raw.trimmed().split(' ');
        if (fields.size() >= 2)
            out.append({fields[0].toDouble(), QString::fromLatin1(fields[1]), fields.size() > 2 ? fields[2] : QByteArray()});
    }
    return out;
}

bool received(const QVector<LogLine> &log, const QString &device, const QByteArray &prefix, double after = -1)
{
    for (const LogLine &l : log)
        if (l.ms > after && l.device == device && l.hex.startsWith(prefix))
            return true;
    return false;
}

TEST(DeviceBed, DevicesAnswerTheFirmwareRequestAndTheLogIsInTimeOrder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.path() + "/run";
    e2e::make_private_dir(runtime);
    const QString logPath = home.path() + "/bed.log";
    const QString programLog = home.path() + "/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The bed makes its own testbed; nothing of this test's preload.
    env.remove("LD_PRELOAD");
    env.remove("UMOCKDEV_DIR");
    env.remove("QT_LOGGING_RULES");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // What a person's shell has: no ASan option of the tests' own.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess bed;
    bed.setProcessEnvironment(env);
    bed.setProcessChannelMode(QProcess::MergedChannels);
    const QString wrapper = QStandardPaths::findExecutable(QStringLiteral("umockdev-wrapper"));
    if (wrapper.isEmpty())
        GTEST_SKIP() << "umockdev-wrapper is not installed";
    bed.start(wrapper,
              {QStringLiteral(KV_DEVICE_BED), "--log", logPath, "--device", "tarsis", "--device", "stand", "--device",
               "calder", "--device", "wirrapro", "--", QStringLiteral(KV_PROGRAM)});
    ASSERT_TRUE(bed.waitForStarted(10000));
    QByteArray output;
    auto read_output = [&] {
        bed.waitForReadyRead(10);
        output += bed.readAll();
    };
    auto until = [&](const std::function<bool()> &condition, int ms) {
        return e2e::wait_until([&] {
            read_output();
            return condition();
        }, ms);
    };
    auto programLogHas = [&](const char *text) {
        QFile f(programLog);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };

    // Up: every device asked for its firmware version, and the start-up check
    // finished (it waits 3 s for a device that never answers).
    ASSERT_TRUE(until([&] { return programLogHas("SOFTWARE OPEN SUCCESS"); }, 60000)) << output.toStdString();
    for (const char *device : {"tarsis", "stand", "calder"})
        EXPECT_TRUE(until([&] { return received(read_log(logPath), device, "1222"); }, 30000)) << device;
    // The headset's reports are control transfers: taken over (FF 02, FF 03 00 01), then its colour.
    for (const char *report : {"ff02", "ff030001", "ff04"})
        EXPECT_TRUE(until([&] { return received(read_log(logPath), "wirrapro", report); }, 30000)) << report;

    // Out and in again.
    bed.write("unplug tarsis\n");
    ASSERT_TRUE(until([&] { return received(read_log(logPath), "unplugged", ""); }, 10000));
    bed.write("mark between\n");
    bed.write("plug tarsis\n");
    ASSERT_TRUE(until([&] { return received(read_log(logPath), "plugged", ""); }, 10000));
    const double plugged = [&] {
        for (const LogLine &l : read_log(logPath))
            if (l.device == "plugged")
                return l.ms;
        return 0.0;
    }();
    ASSERT_TRUE(until([&] { return received(read_log(logPath), "tarsis", "", plugged); }, 20000))
        << "taken over again after the re-plug\n" << output.toStdString();
    e2e::wait_until([&] { read_output(); return false; }, 4000);   // past the firmware wait

    const QByteArray pidLine = output.mid(output.indexOf("kv_device_bed: pid "), 40);
    const qint64 pid = pidLine.mid(19).split('\n').first().trimmed().toLongLong();
    ASSERT_GT(pid, 0) << output.toStdString();
    ::kill(pid_t(pid), SIGTERM);
    // The bed ends with the program, its standard input still open.
    ASSERT_TRUE(until([&] { return bed.state() == QProcess::NotRunning; }, 30000)) << output.toStdString();
    read_output();

    const QVector<LogLine> log = read_log(logPath);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().device, QStringLiteral("ended"));
    QSet<QString> devices;
    for (int i = 1; i < log.size(); ++i) {
        EXPECT_LE(log[i - 1].ms, log[i].ms) << "line " << i << " " << log[i].device.toStdString();
        devices.insert(log[i].device);
    }
    for (const char *device : {"tarsis", "stand", "calder", "wirrapro"})
        EXPECT_TRUE(devices.contains(device)) << device;

    // The terminal holds the bed's own line and nothing of the program's.
    QStringList lines = QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &l) { return l.startsWith("kv_device_bed: pid "); }),
                lines.end());
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
}

#endif

#if defined(KV_BUILD_DIR) && defined(KV_NINJA)

// The targets device-bed.sh builds, as its "targets=(...)" line names them.
QStringList bed_targets()
{
    QFile script(QStringLiteral(KV_SOURCE_DIR "/tests/support/streamcost/device-bed.sh"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(QStringLiteral("^targets=\\(([^)]*)\\)$"), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(script.readAll())).captured(1).split(' ', Qt::SkipEmptyParts);
}

// The program the bed builds and starts is the whole program: building the
// bed's targets from nothing lays out beside the program every file it reads
// from its own folder (what its start checks), as a whole build does.
TEST(DeviceBed, ItsBuildLaysOutWhatTheProgramReadsBesideIt)
{
    const QStringList targets = bed_targets();
    ASSERT_TRUE(targets.contains(QStringLiteral("kv_pellix_engine"))) << targets.join(' ').toStdString();
    QProcess ninja;
    ninja.start(QStringLiteral(KV_NINJA), QStringList{"-C", QStringLiteral(KV_BUILD_DIR), "-t", "commands"} + targets);
    ASSERT_TRUE(ninja.waitForFinished(60000));
    ASSERT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    const QString commands = QString::fromUtf8(ninja.readAllStandardOutput());
    const QString bin = QStringLiteral(KV_BUILD_DIR "/bin/");
    for (const QString &name : program_files::names()) {
        // A file is made by its own command; the pictures' folder by the drawing steps.
        const QString made = name.endsWith('/') ? bin + name : QStringLiteral(" ") + bin + name;
        const bool relative = commands.contains(QStringLiteral(" bin/") + name);
        EXPECT_TRUE(commands.contains(made) || relative) << name.toStdString() << " is not built by "
                                                         << targets.join(' ').toStdString();
    }
}

#endif

} // namespace

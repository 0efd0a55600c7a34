// Launch keys: the store, the safe program start and the report monitor.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "devicelib/ifvantyx/launchkeymonitor.h"
#include "devicelib/ifvantyx/launchkeystore.h"
#include "devicelib/ifvantyx/programstart.h"
#include "fakevantyxport.h"

using namespace ifvantyx;
using namespace ifvantyx::test;

namespace {

// A script that writes "started" into the marker file when it runs.
QString writeMarkerScript(const QString &scriptPath, const QString &markerPath,
                          QFileDevice::Permissions permissions)
{
    QFile script(scriptPath);
    // An empty result tells the caller that the script could not be written, so tests can stop
    // before relying on it.
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The single quotes keep a marker path with spaces in one piece when the shell runs the
    // script.
    script.write("#!/bin/sh\necho started > '" + markerPath.toUtf8() + "'\n");
    script.close();
    script.setPermissions(permissions);
    return scriptPath;
}

constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Looks every 20 ms instead of sleeping for the full time, so a passing test ends early. The last
// look after the loop catches a file that appeared during the final sleep, and is the only one
// when the time is 0.
bool waitForFile(const QString &path, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (QFileInfo::exists(path))
            return true;
        QThread::msleep(20);
    }
    return QFileInfo::exists(path);
}

// Builds the input as the host would pass it, with one report. The bytes are not copied: the input
// points into the given vector, which must stay alive and unchanged while the input's report is
// read.
IfVantyxRawInput hidInput(std::uint16_t vid, std::uint16_t pid, std::uint16_t release,
                          const std::vector<std::uint8_t> &report)
{
    IfVantyxRawInput input{};
    input.type = IFVANTYX_RAW_HID;
    input.vendorId = vid;
    input.productId = pid;
    input.versionNumber = release;
    input.reportSize = static_cast<std::uint32_t>(report.size());
    input.reportCount = 1;
    input.reports = report.data();
    return input;
}

} // namespace

TEST(VantyxLaunchKeyStore, ValueNames)
{
    // Vendor and product form one 32-bit number, written in lower case hex without leading zeros:
    // 0x0001 and 0x0002 give 0x00010002, so "10002", and 0x0000 with 0x00AB gives just "ab". Group
    // and key follow. Stored settings are found by this exact text, so a change of format would
    // lose them.
    EXPECT_EQ(LaunchKeyStore::valueName(0x264A, 0x1234, 0, 2), "Launch_id264a1234_0_2");
    EXPECT_EQ(LaunchKeyStore::valueName(0x0001, 0x0002, 0, 0), "Launch_id10002_0_0");
    EXPECT_EQ(LaunchKeyStore::valueName(0x0000, 0x00AB, 0, 4), "Launch_idab_0_4");
    EXPECT_EQ(LaunchKeyStore::valueName(0xFFFF, 0xFFFF, 0, 3), "Launch_idffffffff_0_3");
    EXPECT_TRUE(LaunchKeyStore::defaultFileName().endsWith("/Kv/KV_PREMIUM_Z7/IcKd58Dll.ini"));
}

TEST(VantyxLaunchKeyStore, ReadsValuesAndNeverWrites)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("IcKd58Dll.ini");
    const LaunchKeyStore store(fileName);
    EXPECT_TRUE(store.programFor("Launch_id264a1234_0_2").isEmpty()) << "no file";
    EXPECT_FALSE(QFileInfo::exists(fileName)) << "reading does not create the file";

    // The slash and kMaxPathLength - 1 letters make a path of exactly the greatest length allowed.
    // One more letter must give an empty result rather than a shortened path, which could name
    // another file.
    const QString longest = "/" + QString(LaunchKeyStore::kMaxPathLength - 1, 'a');
    {
        QSettings writer(fileName, QSettings::IniFormat);
        // A bare comma separates list items in an INI file, so this path checks that commas and
        // spaces come back as one string.
        writer.setValue("Launch_id264a1234_0_2", "/opt/My Tools/run, now.sh");
        writer.setValue("Launch_id264a1234_0_3", longest);
        writer.setValue("Launch_id264a1234_0_4", longest + "b");
    }
    // Keeps the file's bytes after the writer is destroyed and its changes are on disk. Comparing
    // them again at the end shows that lookups, including failed ones, leave the file untouched.
    const QByteArray before = [&] {
        QFile f(fileName);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(store.programFor("Launch_id264a1234_0_2"), "/opt/My Tools/run, now.sh");
    EXPECT_EQ(store.programFor("Launch_id264a1234_0_3"), longest);
    EXPECT_TRUE(store.programFor("Launch_id264a1234_0_4").isEmpty()) << "longer than the buffer";
    EXPECT_TRUE(store.programFor("Launch_id264a1234_0_1").isEmpty()) << "missing value";

    QFile after(fileName);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(VantyxLaunchKeyStore, CorruptFileGivesNoProgram)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("IcKd58Dll.ini");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end.
    file.write("\x00\xff[[[=\n=Launch_id264a1234_0_2\n\xfe\xfe", 30);
    file.close();
    EXPECT_TRUE(LaunchKeyStore(fileName).programFor("Launch_id264a1234_0_2").isEmpty());
}

TEST(VantyxProgramStart, OnlyRegularExecutableFilesByAbsolutePath)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");
    const QString plain = writeMarkerScript(dir.filePath("plain.sh"), marker,
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_FALSE(plain.isEmpty());
    // Folders normally carry the execute permission too, so a test of that permission alone would
    // let this one through.
    QDir(dir.path()).mkdir("folder.sh");

    // The empty path matters because it is what the store returns for a missing value. The last
    // case is a valid shell command, but taken as a single path it names no file.
    struct Case
    {
        QString path;
        const char *why;
    } cases[] = {
        {QString(), "empty"},
        {"plain.sh", "relative"},
        {plain, "not executable"},
        {dir.filePath("folder.sh"), "a folder"},
        {dir.filePath("missing.sh"), "missing"},
        {"/bin/sh -c 'touch " + marker + "'", "a command line"},
    };
    for (const Case &c : cases) {
        // launchRefusal gives a reason, or an empty text when the path may be started.
        // startProgram has to refuse by itself too, since callers need not ask first.
        EXPECT_FALSE(launchRefusal(c.path).isEmpty()) << c.why;
        EXPECT_FALSE(startProgram(c.path)) << c.why;
    }
    // A program would run on its own after the call, so its marker could appear late; the wait
    // keeps the check from passing too soon.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "nothing was started";
}

TEST(VantyxProgramStart, StartsTheFileItselfWithoutAShell)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");
    const QString injected = dir.filePath("injected");
    // A file name that would run a second command if it went through a shell; the
    // program starts in the caller's current folder.
    QDir(dir.path()).mkdir("my tools");
    // A shell would split this name at the semicolons and run "touch injected" in the current
    // folder. The space in the folder name also checks that the path is not cut into arguments.
    const QString script =
        writeMarkerScript(dir.filePath("my tools/run;touch injected;.sh"), marker, kExecutable);
    ASSERT_FALSE(script.isEmpty());
    EXPECT_TRUE(launchRefusal(script).isEmpty());
    const QString previous = QDir::currentPath();
    // The test's folder is made current so that a file made by the injected command would land
    // exactly where the last check looks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool started = startProgram(script);
    // The current folder belongs to the whole process, so it is put back before the assertion,
    // which would leave the test at once on failure.
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    EXPECT_TRUE(waitForFile(marker, 5000));
    // The injected command would run after the script, so it gets a little more time once the
    // marker is there.
    QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(injected));
}

namespace {

// Runs the monitor on a fake port and replaces the program start with a function that only notes
// the path, so tests can check what would be started. Pauses are recorded as well.
class VantyxLaunchKeyMonitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storeFile = dir.filePath("IcKd58Dll.ini");
        port = std::make_shared<FakeVantyxPort>();
        monitor = std::make_unique<CLaunchKeyMonitor>(
            port, pauses.function(), LaunchKeyStore(storeFile), [this](const QString &path) {
                started.push_back(path);
                return true;
            });
    }

    // The writer is destroyed on return, which puts the value on disk before the next report is
    // fed in. Values stored after monitor() was called are found too.
    void store(const QString &name, const QString &path)
    {
        QSettings writer(storeFile, QSettings::IniFormat);
        writer.setValue(name, path);
    }

    // Product numbers count up from 0x1230, so the fifth device is 0x1234. Tests that feed reports
    // from 0x1234 therefore ask for five devices. Each path is also made known to the port so that
    // it can be opened.
    std::vector<TableDevice> devices(int count)
    {
        std::vector<TableDevice> out;
        for (int i = 0; i < count; ++i) {
            const std::wstring path = L"/dev/hidraw-vantyx" + std::to_wstring(i);
            port->addControlPath(path);
            out.push_back({path, 0x264A, static_cast<std::uint16_t>(0x1230 + i)});
        }
        return out;
    }

    // The default release lies within the family, so a test passes another one only to check the
    // release limits.
    std::intptr_t feed(std::uint16_t pid, const std::vector<std::uint8_t> &report,
                       std::uint16_t release = 0x5501)
    {
        const IfVantyxRawInput input = hidInput(0x264A, pid, release, report);
        return monitor->processInfoReport(&input);
    }

    QTemporaryDir dir;
    QString storeFile;
    std::shared_ptr<FakeVantyxPort> port;
    RecordedPauses pauses;
    std::unique_ptr<CLaunchKeyMonitor> monitor;
    std::vector<QString> started;
    int window = 0;
};

} // namespace

TEST_F(VantyxLaunchKeyMonitor, TellsEveryDeviceAndKeepsTheFirstFive)
{
    std::vector<TableDevice> table = devices(7);
    // The path is changed after devices() made the old one known, so this entry fails to open
    // while the ones after it must still be told.
    table[2].path = L"/dev/hidraw-gone"; // cannot be opened
    ASSERT_EQ(monitor->monitor(&window, 1, table), 1);

    const std::vector<int> on = {0x0C, 0xC4, 0x06, 0x02, 0, 0, 0, 0, 0};
    const auto sent = port->sent();
    // Seven devices less the one that cannot be opened make six reports. The count and the pauses
    // below still come to seven, so the failed device is included in both.
    ASSERT_EQ(sent.size(), 6u);
    for (const SentReport &report : sent)
        EXPECT_EQ(std::vector<int>(report.bytes.begin(), report.bytes.end()), on) << QString::fromStdWString(report.path).toStdString();
    EXPECT_EQ(monitor->keptCount(), 7);
    EXPECT_EQ(pauses.pauses, std::vector<int>(7, 100));
    EXPECT_EQ(monitor->registration().window, &window);
    EXPECT_TRUE(monitor->registration().ledCollection);
    EXPECT_TRUE(monitor->registration().mice);

    for (int key = 0; key <= 4; ++key)
        store(LaunchKeyStore::valueName(0x264A, 0x1234, 0, key), QString("/bin/key%1").arg(key));
    // A program is stored for the sixth device as well, so the refusal below can only come from
    // the device itself and not from a missing value.
    store(LaunchKeyStore::valueName(0x264A, 0x1235, 0, 0), "/bin/sixth");
    EXPECT_NE(feed(0x1234, {3, 0xA5, 0, 1}), 0) << "the fifth device is kept";
    EXPECT_EQ(feed(0x1235, {3, 0xA5, 0, 0}), 0) << "the sixth is told but not kept";
    EXPECT_EQ(started, (std::vector<QString>{"/bin/key1"}));
}

TEST_F(VantyxLaunchKeyMonitor, OnlyKeyReportsOfTheFirstGroupStartPrograms)
{
    ASSERT_EQ(monitor->monitor(&window, 1, devices(5)), 1);
    store("Launch_id264a1234_0_2", "/bin/two");
    store("Launch_id264a1234_0_4", "/bin/four");
    // Programs are stored for group 1 and for key 5 too. Without them, these reports would start
    // nothing even if the monitor did not check group and key.
    store("Launch_id264a1234_1_2", "/bin/group-one");
    store("Launch_id264a1234_0_5", "/bin/five");

    // A key report is 3, 0xA5, group, key, and further bytes are ignored. For example 3, 0xA5, 0,
    // 4 looks up Launch_id264a1234_0_4 and starts /bin/four.
    struct Case
    {
        std::vector<std::uint8_t> report;
        const char *started; // null: nothing
    } cases[] = {
        {{3, 0xA5, 0, 2}, "/bin/two"},
        {{3, 0xA5, 0, 2, 9, 9, 9, 9}, "/bin/two"},
        {{3, 0xA5, 0, 4}, "/bin/four"},
        {{3, 0xA5, 1, 2}, nullptr},
        {{3, 0xA5, 0, 5}, nullptr},
        {{3, 0xA5, 0, 3}, nullptr}, // nothing stored
        {{3, 0xA6, 0, 2}, nullptr},
        {{4, 0xA5, 0, 2}, nullptr},
        {{3, 0xA5, 0}, nullptr},    // too short to name a key
        {{3}, nullptr},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so a program started by an earlier report cannot make a later one
        // pass.
        started.clear();
        feed(0x1234, c.report);
        if (c.started)
            EXPECT_EQ(started, (std::vector<QString>{c.started}));
        else
            EXPECT_TRUE(started.empty()) << int(c.report[0]) << " " << c.report.size();
    }
}

TEST_F(VantyxLaunchKeyMonitor, ReportCopyAndWhichInputCounts)
{
    store("Launch_id264a1234_0_2", "/bin/two");
    // Before the devices are told, any HID input is copied, but nothing starts.
    const std::intptr_t copy = feed(0x9999, {3, 0xA5, 0, 2, 0x77}, 0x0100);
    ASSERT_NE(copy, 0);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(copy);
    // The copy leaves out the report id, so it starts with 0xA5 and the key is its third byte.
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0xA5, 0, 2, 0x77}));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(feed(0x9999, {4, 1, 2}, 0x0100), copy) << "other report ids leave the copy";

    ASSERT_EQ(monitor->monitor(&window, 1, devices(5)), 1);
    EXPECT_EQ(feed(0x9999, {3, 0xA5, 0, 2}), 0) << "not a kept device";
    // The product is that of a kept device and a program is stored for its key, so only the
    // release can be the reason for this refusal and the next.
    EXPECT_EQ(feed(0x1234, {3, 0xA5, 0, 2}, 0x27FF), 0) << "release below the family";
    EXPECT_EQ(feed(0x1234, {3, 0xA5, 0, 2}, 0xFF01), 0) << "release above the family";
    EXPECT_TRUE(started.empty());

    IfVantyxRawInput mouse = hidInput(0x264A, 0x1234, 0x5501, {3, 0xA5, 0, 2});
    mouse.type = IFVANTYX_RAW_MOUSE;
    EXPECT_EQ(monitor->processInfoReport(&mouse), 0);
    EXPECT_EQ(monitor->processInfoReport(nullptr), 0);
    IfVantyxRawInput empty = hidInput(0x264A, 0x1234, 0x5501, {});
    empty.reports = nullptr;
    EXPECT_NE(monitor->processInfoReport(&empty), 0) << "kept device, no report: the old copy";
    EXPECT_TRUE(started.empty());
}

TEST_F(VantyxLaunchKeyMonitor, OffStopsTheReportsAndKeepsTheLedRegistration)
{
    const std::vector<TableDevice> table = devices(2);
    // The window is checked before any device is told, so a failed call leaves the devices as they
    // were.
    EXPECT_EQ(monitor->monitor(nullptr, 1, table), 0);
    EXPECT_TRUE(port->sent().empty()) << "no window, nothing told";

    ASSERT_EQ(monitor->monitor(&window, 0, table), 1);
    const auto sent = port->sent();
    ASSERT_EQ(sent.size(), 2u);
    // Off is the same command with 0x00 in the fourth byte, where on has 0x02.
    EXPECT_EQ(std::vector<int>(sent[1].bytes.begin(), sent[1].bytes.end()),
              (std::vector<int>{0x0C, 0xC4, 0x06, 0x00, 0, 0, 0, 0, 0}));
    EXPECT_EQ(monitor->registration().window, &window);
    EXPECT_TRUE(monitor->registration().ledCollection);
    EXPECT_FALSE(monitor->registration().mice);
}

TEST_F(VantyxLaunchKeyMonitor, KeyReportStartsTheStoredScript)
{
    // The real start: a script that leaves a marker file.
    monitor = std::make_unique<CLaunchKeyMonitor>(port, pauses.function(),
                                                  LaunchKeyStore(storeFile));
    const QString marker = dir.filePath("marker");
    const QString script = writeMarkerScript(dir.filePath("launch.sh"), marker, kExecutable);
    const QString plain = writeMarkerScript(dir.filePath("plain.sh"), marker,
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Key 2 has a script that can run, key 1 one without the execute permission and key 3 a
    // folder. Both scripts write the same marker, so a wrong start of either would show.
    store("Launch_id264a1234_0_2", script);
    store("Launch_id264a1234_0_1", plain);
    store("Launch_id264a1234_0_3", dir.path());
    ASSERT_EQ(monitor->monitor(&window, 1, devices(5)), 1);

    feed(0x1234, {3, 0xA5, 0, 1});
    feed(0x1234, {3, 0xA5, 0, 3});
    feed(0x1234, {3, 0xA5, 1, 2});
    feed(0x1234, {3, 0xA5, 0, 5});
    // Nothing may have started by now. The good script is run last, because once its marker exists
    // the file can no longer show a wrong start.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "not executable, a folder, wrong group or key";

    feed(0x1234, {3, 0xA5, 0, 2});
    EXPECT_TRUE(waitForFile(marker, 5000));
}

// The built programs: help on standard output, single instance, exit codes of
// silent runs, and the packer that gives a program its package.
#include "tests/updater/sim/fake_clock.h"
#include "tests/updater/sim/fake_hid_backend.h"
#include "tests/updater/sim/simulated_device.h"
#include "updater/dialog/command_line.h"
#include "updater/dialog/flashmate_app.h"
#include "updater/package/firmware_package.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fixed sequence that can be made again for comparison: pattern(700, 1) starts 1, 6, 11. The
// packed image is built from it and later compared with the simulated flash.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 5 + seed) & 0xFF);
    return b;
}

class Program : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works with
        // paths in a folder that was never made.
        ASSERT_TRUE(dir.isValid());
        runtime = dir.filePath("runtime");
        QDir().mkpath(runtime);
        // The XDG rules ask for a runtime folder that only its owner can use, while mkpath leaves
        // the mode to the umask.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Starts from the caller's environment so that library paths and the like still reach the
    // child, then overrides what would make runs differ. The offscreen platform lets the programs
    // run without a display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime); // our own instance namespace
        // In a build with AddressSanitizer, a leak report at exit would replace the exit code that
        // the tests compare. Other builds ignore the variable.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }

    struct Run
    {
        // Stays -1 if the program did not start or had to be killed after the timeout. A crash is
        // set to -2 below. Neither can be mistaken for an exit code of the program, which is never
        // negative here.
        int code = -1;
        QByteArray out, err;
    };
    Run run(const QString &program, const QStringList &args, int timeoutMs = 20000)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        Run r;
        if (!p.waitForStarted(5000))
            return r;
        if (!p.waitForFinished(timeoutMs)) {
            // The second wait collects the killed process, so the QProcess is not destroyed while
            // its child is still running.
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // A program file with a package made by the packer.
    QString packed(bool older)
    {
        QFile::remove(dir.filePath("image.bin"));
        QFile img(dir.filePath("image.bin"));
        img.open(QIODevice::WriteOnly);
        img.write(pattern(700, 1));
        img.close();
        QFile info(dir.filePath("info.bin"));
        info.open(QIODevice::WriteOnly);
        info.write(pattern(40, 2));
        info.close();
        const QString spec = dir.filePath("package.ini");
        {
            // The block around this object matters: its destructor writes the settings to disk,
            // and the packer reads the file right afterwards.
            QSettings s(spec, QSettings::IniFormat);
            s.setValue("package/title", "FlashMate test");
            s.setValue("package/company", "Hoskar");
            s.setValue("package/product", "K7");
            s.setValue("package/version", "V9.00");
            s.setValue("group0/name", "Keyboards");
            s.setValue("group0/version", "V9.00");
            s.setValue("group0/app_vid", "0x264A");
            s.setValue("group0/app_pid", "0x7FF1"); // no such device anywhere
            s.setValue("group0/boot_vid", "0x264A");
            s.setValue("group0/boot_pid", "0x7FF2");
            s.setValue("group0/block_length", 60);
            // The key is 16 characters, written as 32 hexadecimal digits.
            s.setValue("group0/keys", QString(QByteArray("KEY-ONE-SIXTEEN!").toHex()));
            // The blob names are relative, and run() sets no working folder. The packer therefore
            // has to look for them beside the description.
            s.setValue("group0/image0_file", "image.bin");
            s.setValue("group0/image0_info", "info.bin");
            s.setValue("group0/image0_name", "US");
            s.setValue("group0/image0_layout", 1);
            // The major number 9 is above that of the simulated device, which takes 2 as an update
            // and 1 as the version it already has. The package is therefore installed without the
            // force switch.
            s.setValue("group0/image0_version", "9.0.1");
        }
        const QString out = dir.filePath(older ? "FlashMateOlderPacked" : "FlashMatePacked");
        QStringList args{"--spec", spec, "--program", older ? FLASHMATE_OLDER_BIN : FLASHMATE_BIN, "--out", out};
        if (older)
            args.prepend("--older");
        const Run r = run(FMPACK_BIN, args);
        // Has to be a non-fatal check, because the fatal ones return without a value and this
        // function returns a path. After a failure the caller still goes on with that path.
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return out;
    }

    QTemporaryDir dir;
    QString runtime;
};

// The expected text comes from the function linked into this test, so the check covers the way to
// standard output: nothing may be added before or after it, even when a silent switch is given
// too. The programs carry no package, so help must come before it is looked for.
TEST_F(Program, HelpGoesToStandardOutputByteForByte)
{
    struct Case
    {
        const char *program;
        QStringList args;
        bool older;
    } cases[] = {
        {FLASHMATE_BIN, {"/?"}, false},
        {FLASHMATE_BIN, {"-silent", "x/HELPy"}, false},
        {FLASHMATE_OLDER_BIN, {"/help"}, true},
    };
    for (const Case &c : cases) {
        const Run r = run(c.program, c.args);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, HelpText(c.older)) << c.args.join(' ').toStdString();
    }
}

TEST_F(Program, ProgramWithoutPackageFailsAtStart)
{
    // Even a silent run gives its reason on standard error, because the caller has no window to
    // read it from.
    const Run r = run(FLASHMATE_BIN, {"-Silent"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("Fail to find firmware information!")) << r.err.toStdString();
}

TEST_F(Program, SilentRunWithoutDeviceEndsWithTwo)
{
    for (bool older : {false, true}) {
        // The packed ids 0x7FF1 and 0x7FF2 match no device, so the run gets through the lock and
        // the package and stops at the search. Code 2 thus also shows that the packer's output was
        // readable.
        const Run r = run(packed(older), {"-Silent"});
        EXPECT_EQ(r.code, 2) << older << r.err.toStdString();
    }
}

// A packed program whose image bytes were cut out (its trailer kept), or that
// kept only its trailer, is damaged: it ends with 1 before any device is
// looked for, where a whole one goes on to "no device" (2).
TEST_F(Program, DamagedPackageEndsWithOneBeforeAnyDeviceIsLookedFor)
{
    for (bool older : {false, true}) {
        QFile packedFile(packed(older));
        ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
        const QByteArray whole = packedFile.readAll();
        packedFile.close();
        const int trailer = packageTrailerSize(older ? PackageFormat::Older : PackageFormat::Full);
        QFile program(older ? FLASHMATE_OLDER_BIN : FLASHMATE_BIN);
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        // The packer appends to an unchanged program, so this size is also where the blobs begin
        // in the packed file.
        const qint64 programSize = program.size();
        // The blobs take 700 + 40 = 740 bytes. Keeping 300 leaves the trailer stating 440 more
        // than are there, while the trailer itself stays readable, so only the comparison of sizes
        // can reveal the damage.
        const QByteArray cut = whole.left(int(programSize) + 300) + whole.right(trailer);
        const QByteArray trailerOnly = whole.left(int(programSize)) + whole.right(trailer);
        for (const QByteArray &damaged : {cut, trailerOnly}) {
            const QString path = dir.filePath(older ? "FlashMateOlderDamaged" : "FlashMateDamaged");
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(damaged);
            // Must be closed before the file is started: Linux refuses to execute a file that is
            // still open for writing.
            out.close();
            // A newly created file has no execute permission, and without it the run would end
            // with -1 instead of the program's own code.
            out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const Run r = run(path, {"-Silent"});
            EXPECT_EQ(r.code, 1) << older << " " << damaged.size() << r.err.toStdString();
            // Code 1 is shared with other failures at start, so the message is checked as well.
            EXPECT_TRUE(r.err.contains("no usable firmware package")) << r.err.toStdString();
        }
    }
}

// A second start while an updater runs: interactively it ends with 0 and
// shows nothing; a silent caller reads the code, so there it is a failure that
// says why.
TEST_F(Program, SecondInstanceEndsAtOnceSilentOnesWithOne)
{
    QProcess first;
    first.setProcessEnvironment(environment());
    // Started without arguments, so it stays open with its window offscreen and holds the lock
    // while the others are tried.
    first.start(packed(false), QStringList{});
    ASSERT_TRUE(first.waitForStarted(5000));
    const QString lock = QDir(runtime).filePath(QString(kUpdaterMutexName) + ".lock");
    // The process counts as started well before it has taken the lock. Without this wait a second
    // start could get there first and take the lock itself.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(lock); }, 15000));
    struct Case
    {
        QStringList args;
        int code;
        QByteArray err;
    } cases[] = {
        {{"-Silent"}, 1, "FlashMate: another update is running\n"},
        {{"-SILENT", "-force"}, 1, "FlashMate: another update is running\n"},
        {{}, 0, {}},
        {{"true", "-force"}, 0, {}},
    };
    for (const Case &c : cases) {
        // The plain build is used on purpose. It has no package and would end with 1 and a
        // different message if the package were read first, so these results also show that the
        // lock is tested before it.
        const Run second = run(FLASHMATE_BIN, c.args, 10000);
        EXPECT_EQ(second.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(second.out.isEmpty());
        EXPECT_EQ(second.err, c.err) << c.args.join(' ').toStdString();
    }
    // The refused starts must leave the holder alone. It is then killed, since it would otherwise
    // wait for a user.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

TEST_F(Program, LeftoverLockOfACrashedInstanceIsTakenOver)
{
    using R = InstanceLock::Result;
    InstanceLock stale;
    // The lock is used inside this process here, so the folder is set in the test's own
    // environment. It has to come before the path is asked for, or the planted file could end up
    // in the real runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    QFile leftover(InstanceLock::lockPathFor(kUpdaterMutexName));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    // The three lines are process id, program name and host name. The id is above the highest that
    // Linux hands out, so no live process can have it, and the host is this one, so that can be
    // found out.
    leftover.write("999999999\nFlashMate\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    leftover.close();
    EXPECT_EQ(stale.acquire(kUpdaterMutexName), R::Taken);
    InstanceLock other;
    // The lock also excludes a second object in the same process, until the first one releases it.
    EXPECT_EQ(other.acquire(kUpdaterMutexName), R::HeldByAnother);
    stale.release();
    EXPECT_EQ(other.acquire(kUpdaterMutexName), R::Taken);
}

// What lies at the lock's place without a live updater behind it is stale: the
// silent run goes on (here to "no device", 2) instead of ending with 0 unseen.
TEST_F(Program, LockThatNamesNoLiveUpdaterIsTakenOver)
{
    // Worked out from the runtime folder given to the children, not asked from the lock class,
    // since this process may have a different folder in its environment.
    const QString lock = QDir(runtime).filePath(QString(kUpdaterMutexName) + ".lock");
    const QString program = packed(false);
    struct Case
    {
        const char *what;
        // Puts one kind of leftover in place and tells whether that worked. The file object ends
        // with the call, so nothing holds the file open once the updater starts.
        std::function<bool()> plant;
    } cases[] = {
        {"empty file", [&] { QFile f(lock); return f.open(QIODevice::WriteOnly); }},
        {"garbage", [&] {
             QFile f(lock);
             return f.open(QIODevice::WriteOnly) && f.write("\x01\xfe garbage\nno pid here\n") > 0;
         }},
        // Lock files as an updater writes them, held by nobody: one made on
        // another machine (whose process cannot be looked up from here) and one
        // naming a live process of this machine that is no updater holding it.
        {"another machine's", [&] {
             QFile f(lock);
             // The process id is a live one, the test's own. Only the host name marks the entry as
             // one that cannot be checked here, so looking at the id alone would take the lock for
             // held.
             return f.open(QIODevice::WriteOnly) &&
                    f.write(QByteArray::number(qint64(::getpid())) + "\nFlashMate\nelsewhere.invalid\n") > 0;
         }},
        {"a live process's", [&] {
             QFile f(lock);
             return f.open(QIODevice::WriteOnly) &&
                    f.write(QByteArray::number(qint64(::getpid())) + "\n" +
                            QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', -1).toUtf8() +
                            "\n" + QSysInfo::machineHostName().toUtf8() + "\n") > 0;
         }},
        {"FIFO", [&] { return mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; }},
        {"empty folder", [&] { return QDir().mkdir(lock); }},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.plant()) << c.what;
        // Code 2 can be reached only after the lock and the package have both been passed. A FIFO
        // opened in the ordinary way could block for ever, in which case the timeout would give
        // -1.
        const Run r = run(program, {"-Silent"}, 15000);
        EXPECT_EQ(r.code, 2) << c.what << r.err.toStdString();
        // Compared as strings, since == on two character pointers would compare addresses.
        if (std::string(c.what) == "FIFO" || std::string(c.what) == "empty folder") {
            EXPECT_TRUE(r.err.contains("not a regular file")) << c.what << r.err.toStdString();
        }
        // Either call works only on its own kind, the first on files and FIFOs, the second on an
        // empty folder, so the place is free for the next case whatever was planted or left there.
        QFile::remove(lock);
        QDir().rmdir(lock);
    }
    // A plain build behind another machine's stale lock still fails as a plain
    // build must, instead of ending with 0 unseen.
    ASSERT_TRUE(cases[2].plant());
    // Index 2 is the lock from another machine. The message shows that the run got past it and
    // reached the package check.
    const Run plain = run(FLASHMATE_BIN, {"-Silent"}, 15000);
    EXPECT_EQ(plain.code, 1);
    EXPECT_TRUE(plain.err.contains("Fail to find firmware information!")) << plain.err.toStdString();
}

TEST_F(Program, LockThatCannotBeTakenEndsWithOneAndSaysWhy)
{
    const QString lock = QDir(runtime).filePath(QString(kUpdaterMutexName) + ".lock");
    // A folder with something in it cannot be removed as an empty one can, so the place stays
    // blocked. Its contents are not deleted to get the lock.
    ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
    const Run r = run(packed(false), {"-Silent"}, 15000);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("The updater lock cannot be taken.")) << r.err.toStdString();
}

// Every description the packer cannot turn into a sound package is an error
// with a reason and a non-zero exit, and no program file is written.
TEST_F(Program, PackerRefusesWhatItCannotPackFaithfully)
{
    QFile image(dir.filePath("image.bin"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write(pattern(700, 1));
    image.close();
    QFile info(dir.filePath("info.bin"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(pattern(40, 2));
    info.close();
    // Exists and can be opened but holds nothing, which separates an empty image from a missing
    // one.
    QFile empty(dir.filePath("empty.bin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The smallest description that is accepted: no title, keys, names or layout. The other cases
    // replace one value in it, and its own entry in the table shows that the rest is not what gets
    // refused.
    const QByteArray sound = "[package]\ndefault_group=0\n"
                             "[group0]\napp_vid=0x264A\napp_pid=0x7FF1\nblock_length=60\n"
                             "image0_file=image.bin\nimage0_info=info.bin\nimage0_version=1.2.3\n";
    QByteArray random(600, '\0');
    // Looks random but is the same on every run: it starts 41, 114, 187, 9, the last being 260 -
    // 251.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 73 + 41) % 251);
    // Several numbers are chosen because they would become acceptable if cut down to one byte:
    // block length 300 would turn into 44, and default group 256 into 0. They must be checked
    // before they are stored. Each replacement works on a copy, since replace() changes the array
    // it is called on.
    struct Case
    {
        const char *what;
        QByteArray description; // empty with `folder`: the description is a folder
        bool folder;
    } cases[] = {
        {"sound", sound, false},
        {"empty description", QByteArray(), false},
        {"random description", random, false},
        {"folder as description", QByteArray(), true},
        {"block length 300", QByteArray(sound).replace("block_length=60", "block_length=300"), false},
        {"default group 256", QByteArray(sound).replace("default_group=0", "default_group=256"), false},
        {"block length -1", QByteArray(sound).replace("block_length=60", "block_length=-1"), false},
        {"product id abc", QByteArray(sound).replace("app_pid=0x7FF1", "app_pid=abc"), false},
        {"version 1.x.3", QByteArray(sound).replace("1.2.3", "1.x.3"), false},
        {"empty image", QByteArray(sound).replace("image0_file=image.bin", "image0_file=empty.bin"), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Every case gets its own description and output name, so an output file found afterwards
        // cannot come from an earlier case.
        const QString spec = dir.filePath(QString("description%1").arg(++n));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(spec));
        } else {
            QFile f(spec);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.description);
        }
        const QString out = dir.filePath(QString("packed%1").arg(n));
        const Run r = run(FMPACK_BIN, {"--spec", spec, "--program", FLASHMATE_BIN, "--out", out});
        // This flag hides the description of the same name for the rest of the loop body. It
        // decides the code, the output file and the message together.
        const bool sound = std::string(c.what) == "sound";
        EXPECT_EQ(r.code, sound ? 0 : 1) << c.what;
        EXPECT_EQ(QFileInfo::exists(out), sound) << c.what;
        if (!sound) {
            EXPECT_TRUE(r.err.startsWith("fmpack: ")) << c.what << r.err.toStdString();
        }
    }
}

// The whole program in this process, with a simulated device behind the seam.
class ProgramWithDevice : public Program
{
protected:
    // Plugs in a simulated device, writes a matching package and returns what the app would exit
    // with. The ids are copied from the given configuration so that the search succeeds; the
    // layout stays 1 and the major number comes from the caller, and these two decide the outcome.
    // Every call sets up a new device, so no result depends on an earlier update.
    int runApp(const QStringList &args, const SimDeviceConfig &config, uint8_t imageMajor)
    {
        // Declared before the device that refers to it, and therefore destroyed after it.
        auto backend = installFakeHidBackend();
        SimulatedDevice sim(*backend, config);
        sim.plugInApplicationMode();
        FirmwarePackage p;
        p.title = "t";
        // Taken from a default configuration, not from the one passed in, so a test that changed
        // the device's key would get a package that does not fit it.
        p.devices[0].keys[0] = SimDeviceConfig().hardwareKey;
        p.devices[0].appVendorId = config.appVid;
        p.devices[0].appProductId = config.appPid;
        p.devices[0].bootVendorId = config.bootVid;
        p.devices[0].bootProductId = config.bootPid;
        p.devices[0].blockLength = 60;
        p.groups[0].images[0].layoutId = 1;
        p.groups[0].images[0].major = imageMajor;
        p.images[0][0] = pattern(300, 3);
        p.infos[0][0] = pattern(30, 4);
        const QString file = dir.filePath("inprocess");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        // The 100 filler bytes stand in for a program. They are no ELF file, so the package is not
        // required to fill the space before it exactly.
        f.write(QByteArray(100, 'E') + BuildPackage(p));
        f.close();
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        FakeClock clock(2000);
        FlashMateEnvironment env;
        // The environment only points to the clock, so the clock has to outlive the app; it is
        // declared first for that reason.
        env.clock = &clock;
        env.programPath = file;
        CFlashMateApp app(kFullBuild);
        // The app runs to its end within this call and returns the code instead of leaving the
        // process. The first argument stands where the program name belongs and is not an option.
        return app.InitInstance(QStringList{file} + args, env);
    }
};

TEST_F(ProgramWithDevice, SilentExitCodesOfTheWholeProgram)
{
    SimDeviceConfig otherLayout;
    // The package has one image, for layout 1, so a device with layout 5 finds nothing that fits
    // and the run ends with 3.
    otherLayout.layoutId = 5;
    EXPECT_EQ(runApp({"-Silent"}, SimDeviceConfig(), 2), 0);
    EXPECT_EQ(runApp({"-Silent"}, otherLayout, 2), 3);
    EXPECT_EQ(runApp({"-Silent"}, SimDeviceConfig(), 1), 4);   // same version as the device
    // The same pair of versions as in the line above, but the force switch skips the comparison
    // and the update goes through. It also shows that case does not matter here.
    EXPECT_EQ(runApp({"-Silent", "-FORCE"}, SimDeviceConfig(), 1), 0);
}

TEST_F(ProgramWithDevice, PackageMadeByThePackerEndsInTheDeviceFlash)
{
    for (bool older : {false, true}) {
        const QString program = packed(older);
        auto backend = installFakeHidBackend();
        SimDeviceConfig config;
        // These are the ids that packed() writes into its description. Elsewhere they match
        // nothing, but here the device takes them on so that the package finds it in both modes.
        config.appPid = 0x7FF1;
        config.bootPid = 0x7FF2;
        SimulatedDevice sim(*backend, config);
        sim.plugInApplicationMode();
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        FakeClock clock(2000);
        FlashMateEnvironment env;
        env.clock = &clock;
        env.programPath = program;
        CFlashMateApp app(older ? kOlderBuild : kFullBuild);
        EXPECT_EQ(app.InitInstance({program, "-Silent"}, env), 0) << older;
        // Follows the bytes all the way: written to image.bin, packed, read back from the program
        // file, sent in blocks and stored from the start of the application area. All 700 must
        // match in place.
        EXPECT_EQ(sim.flashAt(config.appStart, 700), pattern(700, 1)) << older;
        // The version area starts with the length 26 and the group's version text.
        EXPECT_EQ(sim.flashAt(0, 14), QByteArray("\x1a\0\0\0", 4) + QByteArray(reinterpret_cast<const char *>(u"V9.00"), 10))
            << older;
        // Exactly one restart: none would leave the new firmware unstarted, and a second would
        // mean that the update ran again.
        EXPECT_EQ(sim.restarts(), 1) << older;
    }
    HidDevice_SetReaderPause(0);
    HidDevice_SetSlotCount(20);
}

} // namespace

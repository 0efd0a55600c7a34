// Hidden runs over random packages, devices and options on the simulated
// device, with fixed seeds: every run ends by itself with one of the stated
// exit codes and never waits for a person.
#include "tests/updater/sim/fake_clock.h"
#include "tests/updater/sim/fake_hid_backend.h"
#include "tests/updater/sim/simulated_device.h"
#include "updater/dialog/flashmate_dlg.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// Keeps the text of each message instead of opening a box, so a hidden run that tries to talk to a
// person is recorded rather than left hanging.
class NoBoxes : public MessagePresenter
{
public:
    void show(QWidget *, const QString &text, const QString &, Icon) override { shown << text; }
    QStringList shown;
};

// The builds with short driver timers, so that 500 runs stay quick; the logic
// under test is the same.
constexpr BuildProfile kQuickFull{false, 20, 0, 5};
constexpr BuildProfile kQuickOlder{true, 5, 0, 5};

// One drawn case. Left alone, the defaults mean a full build and a plugged device in application
// mode with no fault; randomRun overwrites them, and describe puts the seed and the main choices
// into each failure message.
struct MatrixRun
{
    bool older = false;
    FirmwarePackage package;
    SimDeviceConfig device;
    bool present = true;
    bool bootMode = false;
    uint8_t deviceMajor = 1;
    // Holds both command bytes in one number, the first one high: 0x1D01 reaches the simulated
    // device as 0x1D and 0x01. The value -1 means no fault.
    int fault = -1; // a command the device ignores or refuses
    bool refuse = false;
    QStringList args{QStringLiteral("-silent")};
    QString describe(int seed) const
    {
        return QStringLiteral("seed %1: %2 build, device %3%4, pid %5/%6, args %7")
            .arg(seed)
            .arg(older ? "older" : "full")
            .arg(present ? (bootMode ? "in boot mode" : "in application mode") : "absent")
            .arg(fault >= 0 ? QStringLiteral(", fault %1").arg(fault, 0, 16) : QString())
            .arg(device.appPid, 0, 16)
            .arg(device.bootPid, 0, 16)
            .arg(args.join(' '));
    }
};

// Draws every choice from the one generator in a fixed order, so a seed rebuilds the same case.
// Adding, dropping or moving a draw shifts all later choices and changes what each seed stands
// for.
MatrixRun randomRun(std::mt19937 &rng)
{
    // Gives 0 to n - 1 and needs n above zero. The plain remainder yields the same numbers with
    // every standard library, which std::uniform_int_distribution does not promise.
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    auto chance = [&](int percent) { return pick(100) < percent; };
    MatrixRun r;
    r.older = chance(25);
    FirmwarePackage &p = r.package;
    p.format = r.older ? PackageFormat::Older : PackageFormat::Full;
    p.title = QStringLiteral("matrix");
    p.version = QStringLiteral("V1.00");
    p.groupChoice = uint8_t(chance(30));
    p.defaultGroup = uint8_t(pick(kPackageGroups));
    const int groups = r.older ? 1 : 1 + pick(kPackageGroups);
    const int deviceGroup = pick(groups);
    const QByteArray deviceKey = r.device.hardwareKey;
    for (int g = 0; g < groups; ++g) {
        PackageDeviceRecord &d = p.devices[g];
        d.appVendorId = 0x264A;
        // Steps of 16 keep the groups apart even when the boot id is one higher: group 2 gets
        // 0x3020 and 0x3021.
        d.appProductId = uint32_t(0x3000 + 16 * g);
        // With equal ids in both modes, the product id alone cannot tell a device in boot mode
        // from one in application mode.
        const bool sameIds = chance(35);
        d.bootVendorId = d.appVendorId;
        d.bootProductId = sameIds ? d.appProductId : d.appProductId + 1;
        // Only the device's own group can carry its key, and about 15 in 100 of those get a wrong
        // one too. The && stops early for the other groups, so they use up no random number here.
        const bool keyMatches = g == deviceGroup && chance(85);
        d.keys[pick(r.older ? 1 : 5)] = keyMatches ? deviceKey : QByteArray("SOME-OTHER-KEY-!");
        d.blockLength = uint8_t(1 + pick(kMaxBlockLength));
        d.targetScan = uint8_t(chance(15));
        d.targetIndex = uint8_t(pick(3));
        PackageGroupRecord &gr = p.groups[g];
        gr.name = chance(80) ? QStringLiteral("group %1").arg(g) : QString();
        gr.versionText = QStringLiteral("V%1.00").arg(g);
        // The same image position can come up twice, and the later draw then replaces the earlier
        // one; a group ends up with one to three images.
        for (int n = 1 + pick(3); n > 0; --n) {
            const int i = pick(kPackageImages);
            gr.images[i].layoutId = uint16_t(1 + pick(3));
            gr.images[i].major = uint8_t(pick(4));
            p.images[g][i] = QByteArray(1 + pick(300), char(0x40 + g));
            p.infos[g][i] = QByteArray(kMinInfoSize + pick(50), char(0x60 + i));
        }
        // The device takes its ids from this group, so a plugged device has a record with its ids
        // in the package, though perhaps not with its key.
        if (g == deviceGroup) {
            r.device.appPid = uint16_t(d.appProductId);
            r.device.bootPid = uint16_t(d.bootProductId);
        }
    }
    r.present = chance(85);
    r.bootMode = chance(40);
    r.device.layoutId = uint16_t(1 + pick(3));
    r.deviceMajor = uint8_t(pick(4));
    if (chance(15)) {
        r.device.targetCount = uint32_t(2 + pick(2));
        for (uint32_t t = 0; t < r.device.targetCount; ++t)
            r.device.targetKeys << (chance(50) ? deviceKey : QByteArray("TARGET-KEY-OTHER"));
    }
    if (chance(8)) {
        const int faults[] = {0x1100, 0x1D00, 0x1D01, 0x1FFF, 0x1200};
        r.fault = faults[pick(5)];
        r.refuse = chance(50);
    }
    // The numbers 0 to 11 are drawn without regard to how many groups were built, so an option can
    // also ask for something the package does not hold.
    const char *valued[] = {"bin:", "dev:", "devgroup:", "bingroup:"};
    for (const char *option : valued) {
        if (chance(20))
            r.args << QString::fromLatin1(option) + QString::number(pick(12));
    }
    if (chance(20))
        r.args << QStringLiteral("-force");
    return r;
}

TEST(SilentRunMatrix, EveryRunEndsWithAStatedCode)
{
    constexpr int kRuns = 500;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QElapsedTimer total;
    total.start();
    // Counts the runs per exit code. The last loop wants each count above zero, so new seeds or
    // other chances can fail the test merely by no longer reaching one code.
    int codes[5] = {};
    for (int run = 0; run < kRuns; ++run) {
        const int seed = 20000 + run;
        std::mt19937 rng{uint32_t(seed)};
        MatrixRun r = randomRun(rng);
        const QString why = r.describe(seed);

        auto backend = installFakeHidBackend();
        backend->waitCapMs = 2;
        SimulatedDevice sim(*backend, r.device);
        sim.setAppVersion(r.deviceMajor, 0, 1);
        // Set before the device is plugged in, so the fault already holds for the first command.
        if (r.fault >= 0) {
            if (r.refuse)
                sim.refuse(uint8_t(r.fault >> 8), uint8_t(r.fault));
            else
                sim.ignore(uint8_t(r.fault >> 8), uint8_t(r.fault));
        }
        if (r.present) {
            if (r.bootMode)
                sim.plugInBootMode();
            else
                sim.plugInApplicationMode();
        }
        const QString program = dir.filePath(QStringLiteral("FlashMate%1").arg(run));
        {
            QFile f(program);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The package follows 64 filler bytes, so it has to be found behind other content in
            // the program file.
            f.write(QByteArray(64, 'E') + BuildPackage(r.package));
        }
        FakeClock clock(15);
        NoBoxes boxes;
        FlashMateEnvironment env;
        env.clock = &clock;
        env.messages = &boxes;
        env.programPath = program;
        env.bootModeWaitMs = 300;
        env.silentStartWaitMs = 600;
        const BuildProfile &profile = r.older ? kQuickOlder : kQuickFull;
        // Stays -1 if the run never finishes, which the lower bound below turns into a failure.
        int code = -1;

        {
            // The inner block destroys the dialog before the program file is removed, and while
            // the clock, message recorder and simulated device still exist.
            CFlashMateDlg dialog(profile, env);
            dialog.options() = ParseOptions(QStringList{program} + r.args, r.older);
            // A false result means the run ended during the start; its exit code is ready and no
            // finished signal is awaited.
            if (!dialog.initDialog()) {
                code = dialog.exitCode();
            } else {
                bool finished = false;
                QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
                // Far beyond the run's own time-outs: only a run that would
                // never end reaches it.
                EXPECT_TRUE(waitUntil([&] { return finished; }, 8000)) << qPrintable(why);
                code = finished ? dialog.exitCode() : -1;
            }
            // The dialog may finish while an update is still running, so the test waits for that
            // to end before the dialog is destroyed.
            EXPECT_TRUE(waitUntil([&] { return !dialog.updateRunning(); }, 8000)) << qPrintable(why);
        }
        ASSERT_GE(code, 0) << qPrintable(why);
        ASSERT_LE(code, 4) << qPrintable(why);
        ++codes[code];
        EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(why);
        // The colon matters: "devgroup:3" does not contain "dev:", so only the dev option itself
        // lifts the demand for the no-device code.
        const bool devOption = r.args.join(' ').contains(QStringLiteral("dev:"));
        if (!r.present && !devOption) {
            EXPECT_EQ(code, kExitNoDevice) << qPrintable(why);
        }
        QFile::remove(program);
    }
    // Every code turns up, so the matrix reaches each ending.
    for (int c = 0; c < 5; ++c)
        EXPECT_GT(codes[c], 0) << "exit code " << c;
    std::printf("%d silent runs in %lld ms; exit codes 0-4: %d %d %d %d %d\n", kRuns,
                static_cast<long long>(total.elapsed()), codes[0], codes[1], codes[2], codes[3], codes[4]);
}

} // namespace

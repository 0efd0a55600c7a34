// The update dialog with a simulated device: start-up, device detection, image
// choice, the update and the exit codes, silent and interactive.
#include "tests/updater/sim/fake_clock.h"
#include "tests/updater/sim/fake_hid_backend.h"
#include "tests/updater/sim/simulated_device.h"
#include "updater/dialog/flashmate_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives CFlashMateDlg from start-up to its exit code against simulated HID devices. A test builds
// a package, plugs a SimulatedDevice into the fake backend, and has make() write the package into
// a program file and construct the dialog with its options. It then calls initDialog and waits for
// the finished signal or for a condition on the dialog. Silent runs are judged by their exit code,
// interactive ones mainly by recorded messages and control texts, and updates by comparing the
// simulated flash with the package image. The dialog has to be destroyed before the devices, clock
// and presenter it works with.
class RecordingPresenter : public MessagePresenter
{
public:
    void show(QWidget *, const QString &text, const QString &caption, Icon icon) override
    {
        // The lock lets one thread record a message while a test polls the list from another.
        QMutexLocker lock(&mutex);
        shown.append({text, caption, icon});
    }
    struct Shown
    {
        QString text, caption;
        Icon icon;
    };
    // Hands out a copy made under the lock, so a caller can index it while show() goes on
    // appending.
    QVector<Shown> all()
    {
        QMutexLocker lock(&mutex);
        return shown;
    }
    QStringList texts()
    {
        QStringList t;
        // Goes through all() and takes no lock of its own: a QMutex is not recursive by default,
        // so locking here as well would deadlock.
        for (const Shown &s : all())
            t << s.text;
        return t;
    }
    QMutex mutex;
    QVector<Shown> shown;
};

// Byte i is (i * 11 + seed) modulo 256. As 11 is odd, the sequence repeats only after 256 bytes,
// so shifted data or data of another seed shows up in a comparison. With seed 1 it starts 1, 12,
// 23, and at i = 24 the sum 265 is stored as 9.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 11 + seed) & 0xFF);
    return b;
}

// Both the simulated device and the package record take their values from here, so they match
// until a test changes one side.
const SimDeviceConfig kDevice;

// Builds one group with two images, the first carrying the default device's layout and the second
// layout 7. The content is the same on each call, so tests can compare the flash with a fresh
// onePackage() instead of keeping the one they passed to make().
FirmwarePackage onePackage(PackageFormat format = PackageFormat::Full)
{
    FirmwarePackage p;
    p.format = format;
    p.title = "FlashMate Keyboard";
    p.company = "Hoskar";
    p.product = "K7";
    p.version = "V2.00";
    const int g = 0;
    PackageDeviceRecord &d = p.devices[g];
    d.keys[0] = kDevice.hardwareKey;
    d.appVendorId = kDevice.appVid;
    d.appProductId = kDevice.appPid;
    d.bootVendorId = kDevice.bootVid;
    d.bootProductId = kDevice.bootPid;
    d.blockLength = 56;
    p.groups[g].name = "Keyboards";
    p.groups[g].versionText = "V2.00";
    p.groups[g].images[0].name = "US layout";
    p.groups[g].images[0].layoutId = kDevice.layoutId;
    // Counts as newer than the default device's firmware; tests that lower it to 1 get the
    // same-version outcome, exit code 4.
    p.groups[g].images[0].major = 2;
    p.images[g][0] = pattern(2000, 1);
    p.infos[g][0] = pattern(40, 2);
    p.groups[g].images[1].name = "DE layout";
    p.groups[g].images[1].layoutId = 7;
    p.groups[g].images[1].major = 2;
    p.images[g][1] = pattern(900, 3);
    p.infos[g][1] = pattern(30, 4);
    return p;
}

class Dialog : public ::testing::Test
{
protected:
    void SetUp() override { backend = installFakeHidBackend(); }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so without this reset the
        // presenter and the clock would go before the dialog that was given pointers to them. The
        // device goes after the dialog that may still be using it.
        dlg.reset();
        sim.reset();
    }

    // Puts the package behind 4096 filler bytes, so the dialog has to locate it inside the program
    // file. Truncate lets a second call in one test replace the file, and the QFile destructor
    // closes it on return, before the dialog is built.
    QString programWith(const FirmwarePackage &p)
    {
        const QString path = dir.filePath("FlashMate");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray(4096, 'E') + BuildPackage(p));
        return path;
    }
    // Fills the fixture's single device slot, so a second call drops the device held before. Tests
    // that need two devices at a time keep the extra one in a local variable.
    void plug(bool bootMode, SimDeviceConfig config = kDevice)
    {
        sim = std::make_unique<SimulatedDevice>(*backend, config);
        if (bootMode)
            sim->plugInBootMode();
        else
            sim->plugInApplicationMode();
    }
    // Builds the dialog without starting it; the test does that with initDialog. The presenter and
    // the clock are passed as pointers and belong to the fixture.
    void make(const FirmwarePackage &p, const QStringList &args, const BuildProfile &profile = kFullBuild)
    {
        FlashMateEnvironment env;
        env.clock = &clock;
        env.messages = &presenter;
        env.programPath = programWith(p);
        env.bootModeWaitMs = 400 + profile.bootDelayNoticeMs; // a driver announces its device that late
        env.silentStartWaitMs = 3000;
        dlg = std::make_unique<CFlashMateDlg>(profile, env);
        // Has to happen before initDialog, so that the start already sees the options. The first
        // list entry takes the place of the program name, as in a real command line.
        dlg->options() = ParseOptions(QStringList{"FlashMate"} + args, profile.older);
    }
    std::shared_ptr<FakeHidBackend> backend;
    std::unique_ptr<SimulatedDevice> sim;
    std::unique_ptr<CFlashMateDlg> dlg;
    FakeClock clock{2000};
    RecordingPresenter presenter;
    QTemporaryDir dir;
};

// The dialog ends through done(); its finished signal tells when.
int waitForExit(CFlashMateDlg &d, int ms = 15000)
{
    bool finished = false;
    QObject::connect(&d, &QDialog::finished, [&] { finished = true; });
    // A time-out gives -1, which none of the tests expects, so a run that hangs fails the
    // comparison. The signal is connected only in this function, so a dialog that had already
    // finished before the call would also end here.
    if (!waitUntil([&] { return finished; }, ms))
        return -1;
    return d.exitCode();
}

TEST_F(Dialog, SilentUpdateOfABootModeDeviceEndsWithZero)
{
    plug(true);
    make(onePackage(), {"-Silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 0);
    // Holds only if the first image was chosen and all its 2000 bytes were written from appStart
    // on.
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), onePackage().images[0][0]);
    EXPECT_EQ(sim->restarts(), 1);
    EXPECT_TRUE(presenter.all().isEmpty()); // nothing blocks a hidden run
    EXPECT_EQ(static_cast<QProgressBar *>(dlg->control(1006))->value(), 100);
}

TEST_F(Dialog, SilentUpdateSwitchesAnApplicationModeDeviceIntoBootMode)
{
    plug(false);
    make(onePackage(), {"-silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 0);
    // One request is enough: asking again while the device is changing modes would make this 2.
    EXPECT_EQ(sim->enterBootRequests(), 1);
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), onePackage().images[0][0]);
    EXPECT_FALSE(sim->inBootMode());
}

TEST_F(Dialog, SilentExitCodes)
{
    // Each case starts from a matching device and package, and setup alters copies of them. The
    // codes are 0 for an update, 2 for no device, 3 for no usable image and 4 for a version that
    // is not newer.
    struct Case
    {
        const char *what;
        std::function<void(SimDeviceConfig &, FirmwarePackage &)> setup;
        // Numbers in options count from 1: devgroup:1 is group 0, bin:1 is image 0, and bin:3 is
        // image 2, which onePackage leaves empty. Both -force and bin:1 turn the same-version
        // result 4 into 0.
        QStringList args;
        bool plugDevice;
        int code;
    } cases[] = {
        {"no device", [](SimDeviceConfig &, FirmwarePackage &) {}, {}, false, 2},
        {"same version", [](SimDeviceConfig &, FirmwarePackage &p) { p.groups[0].images[0].major = 1; }, {}, true, 4},
        {"same version forced", [](SimDeviceConfig &, FirmwarePackage &p) { p.groups[0].images[0].major = 1; },
         {"-force"}, true, 0},
        {"same version, bin option", [](SimDeviceConfig &, FirmwarePackage &p) { p.groups[0].images[0].major = 1; },
         {"bin:1"}, true, 0},
        {"no image for the layout", [](SimDeviceConfig &c, FirmwarePackage &) { c.layoutId = 99; }, {}, true, 3},
        {"bin names an empty image", [](SimDeviceConfig &, FirmwarePackage &) {}, {"bin:3"}, true, 3},
        {"hardware key of no group", [](SimDeviceConfig &c, FirmwarePackage &) { c.hardwareKey = "OTHER-KEY-16-BYT"; },
         {}, true, 3},
        {"device group of no device", [](SimDeviceConfig &, FirmwarePackage &) {}, {"devgroup:2"}, true, 2},
        {"device group of the device", [](SimDeviceConfig &, FirmwarePackage &) {}, {"devgroup:1"}, true, 0},
    };
    for (const Case &c : cases) {
        SimDeviceConfig config = kDevice;
        FirmwarePackage p = onePackage();
        c.setup(config, p);
        // A new backend keeps devices of the previous case out of this one. It has to be in place
        // before plug(), which builds the device on it.
        backend = installFakeHidBackend();
        if (c.plugDevice)
            plug(false, config);
        make(p, QStringList{"-Silent"} + c.args);
        int code = dlg->exitCode();
        if (dlg->initDialog())
            code = waitForExit(*dlg);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_TRUE(presenter.all().isEmpty()) << c.what;
        dlg.reset();
        sim.reset();
    }
}

TEST_F(Dialog, SameWrongChecksumTwiceEndsSilentRunWithOne)
{
    plug(true);
    // Two equal wrong answers make the run give up with code 1, and the device is then not
    // restarted.
    sim->queueChecksums({0xDEAD, 0xDEAD});
    make(onePackage(), {"-Silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 1);
    EXPECT_EQ(sim->restarts(), 0);
}

TEST_F(Dialog, DeviceThatNeverReturnsInBootModeEndsWithEnterIapFail)
{
    // The device stays in application mode, so the run ends when the wait for boot mode set in
    // make() is over.
    plug(false);
    sim->ignore(0x11, 0); // the switch is written but nothing happens
    make(onePackage(), {"-Silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 1);
    EXPECT_EQ(sim->countOf(0x1D, 0), 0); // nothing was erased
}

TEST_F(Dialog, StartUpFailuresCloseAtOnceWithOne)
{
    make(onePackage(), {});
    // Filled by hand because make() would add a package to the program file, and this half needs a
    // file of plain bytes.
    FlashMateEnvironment env;
    env.clock = &clock;
    env.messages = &presenter;
    env.programPath = dir.filePath("plain");
    QFile plain(env.programPath);
    plain.open(QIODevice::WriteOnly);
    plain.write(QByteArray(30000, 'x'));
    // Closing writes out QFile's buffer, so the dialog reads the full 30000 bytes.
    plain.close();
    CFlashMateDlg noPackage(kFullBuild, env);
    EXPECT_FALSE(noPackage.initDialog());
    EXPECT_EQ(noPackage.exitCode(), 1);
    EXPECT_EQ(presenter.texts(), QStringList{"Fail to find firmware information!"});
    EXPECT_EQ(presenter.all()[0].caption, "Error");

    plug(false);
    // Devices count from 1, so dev:2 with a single device plugged in names one that does not
    // exist.
    make(onePackage(), {"dev:2"});
    EXPECT_FALSE(dlg->initDialog());
    EXPECT_EQ(dlg->exitCode(), 1);
    // The presenter still holds the message of the first half, hence last().
    EXPECT_EQ(presenter.texts().last(), "The Target Dev is wrong or no device is found!!");
}

TEST_F(Dialog, InteractiveStartShowsThePackageAndTheDevice)
{
    FirmwarePackage p = onePackage();
    p.groupChoice = 1;
    // These groups get names but no images. Group 1 stays unnamed and is left out of the list, so
    // rows and group numbers part: rows 0 to 3 stand for groups 0, 2, 3 and 4.
    for (int g : {2, 3, 4}) {
        p.groups[g].name = QString("Group %1").arg(g);
        p.groups[g].versionText = QString("V%1.00").arg(g);
    }
    plug(false);
    make(p, {});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(dlg->windowTitle(), "FlashMate Keyboard");
    EXPECT_EQ(dlg->controlText(1001), "Hoskar");
    EXPECT_EQ(dlg->controlText(1004), "US layout");
    auto *list = static_cast<QComboBox *>(dlg->control(1019));
    EXPECT_FALSE(list->isHidden());
    ASSERT_EQ(list->count(), 4); // group 1 has no name
    // The item data carries the group number; using the row as the group would give 1 here.
    EXPECT_EQ(list->itemData(1).toInt(), 2);
    EXPECT_TRUE(dlg->control(1021)->isHidden());

    // Detection may finish after initDialog has returned, so the texts that depend on the device
    // are checked once this control is enabled.
    ASSERT_TRUE(waitUntil([&] { return dlg->control(1000)->isEnabled(); }));
    EXPECT_EQ(dlg->controlText(1002), "Keyboards");
    EXPECT_EQ(dlg->selectedImage(), 0);
    // The version area of an untouched device is blank.
    EXPECT_EQ(dlg->controlText(1005), "");

    // Picking the second item makes group 2 the group whose images are used.
    list->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test emits
    // it itself.
    emit list->activated(1);
    EXPECT_EQ(dlg->binGroup(), 2);
    EXPECT_EQ(dlg->controlText(1002), "Group 2");
    EXPECT_EQ(dlg->controlText(1003), "V2.00");
}

TEST_F(Dialog, GroupListIsHiddenWithoutGroupChoice)
{
    // No device is plugged in and groupChoice keeps its default, so the list controls stay hidden
    // and control 1000 stays disabled.
    make(onePackage(), {});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_TRUE(dlg->control(1019)->isHidden());
    EXPECT_TRUE(dlg->control(1020)->isHidden());
    EXPECT_FALSE(dlg->control(1000)->isEnabled());
}

TEST_F(Dialog, EnterWithoutDeviceEndsTheDialogWithZero)
{
    make(onePackage(), {});
    ASSERT_TRUE(dlg->initDialog());
    bool ended = false;
    // Connected before the key press, because keyClick delivers the event at once and the dialog
    // ends inside that call.
    QObject::connect(dlg.get(), &QDialog::finished, [&] { ended = true; });
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_TRUE(ended);
    EXPECT_EQ(dlg->exitCode(), 0);
}

TEST_F(Dialog, InteractiveUpdateReportsInMessageBoxesAndKeepsExitCodeZero)
{
    plug(false);
    make(onePackage(), {});
    ASSERT_TRUE(dlg->initDialog());
    ASSERT_TRUE(waitUntil([&] { return dlg->control(1000)->isEnabled(); }));
    QTest::keyClick(dlg.get(), Qt::Key_Return); // Enter with OK enabled starts the update
    // keyClick returns while the update is still under way, which lets the next lines test Escape
    // during a busy dialog.
    EXPECT_TRUE(dlg->closeDisabled());
    bool ended = false;
    QObject::connect(dlg.get(), &QDialog::finished, [&] { ended = true; });
    QTest::keyClick(dlg.get(), Qt::Key_Escape); // swallowed while busy
    EXPECT_FALSE(ended);
    ASSERT_TRUE(waitUntil([&] { return presenter.texts().contains("Upgrade Ok"); }, 15000));
    EXPECT_EQ(presenter.all().last().caption, "Information");
    EXPECT_EQ(dlg->exitCode(), 0);
    EXPECT_FALSE(dlg->closeDisabled());
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), onePackage().images[0][0]);
}

TEST_F(Dialog, InteractiveFailureAndRefusalTexts)
{
    plug(true);
    // The erase request is answered with a refusal, and the failure text of that step is expected,
    // not a general one.
    sim->refuse(0x1D, 0);
    make(onePackage(), {"true"}); // auto start
    ASSERT_TRUE(dlg->initDialog());
    ASSERT_TRUE(waitUntil([&] { return !presenter.all().isEmpty(); }, 15000));
    EXPECT_EQ(presenter.all()[0].text, "Fail to Erase Flash!");
    EXPECT_EQ(presenter.all()[0].caption, "Error");
    EXPECT_EQ(presenter.all()[0].icon, MessagePresenter::Error);
    EXPECT_EQ(dlg->exitCode(), 0);
    // The message can appear while the update is still winding up, so its end is awaited before
    // the close state is checked.
    ASSERT_TRUE(waitUntil([&] { return !dlg->updateRunning(); }));
    EXPECT_FALSE(dlg->closeDisabled());
}

TEST_F(Dialog, OkWithoutUsableImageNamesTheReason)
{
    SimDeviceConfig c = kDevice;
    c.hardwareKey = "OTHER-KEY-16-BYT";
    plug(false, c);
    make(onePackage(), {});
    ASSERT_TRUE(dlg->initDialog());
    ASSERT_TRUE(waitUntil([&] { return dlg->control(1000)->isEnabled(); }));
    // A hardware key that fits no group gives -2, yet OK stays enabled: the reason is told on the
    // click.
    EXPECT_EQ(dlg->selectedImage(), -2);
    EXPECT_EQ(dlg->controlText(1004), "US layout"); // the first image's name
    static_cast<QPushButton *>(dlg->control(1000))->click();
    // Compares the whole list, so a message shown earlier, during detection, would fail the test
    // too.
    EXPECT_EQ(presenter.texts(), QStringList{"HW Setup Error!"});
}

TEST_F(Dialog, OlderBuildUpdatesItsSingleGroup)
{
    plug(true);
    // The option is in capitals here and in other spellings elsewhere; each has to start a silent
    // run.
    make(onePackage(PackageFormat::Older), {"-SILENT"}, kOlderBuild);
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 0);
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), onePackage().images[0][0]);
    EXPECT_TRUE(dlg->control(1019)->isHidden());
}

TEST_F(Dialog, OlderBuildSilentSameVersionDoesNotWait)
{
    FirmwarePackage p = onePackage(PackageFormat::Older);
    p.groups[0].images[0].major = 1;
    plug(false);
    make(p, {"-silent"}, kOlderBuild);
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 4);
    EXPECT_TRUE(presenter.all().isEmpty());
}

TEST_F(Dialog, DeviceThatKeepsItsIdsInBootModeIsUpdated)
{
    // The ids are made equal on both sides, device and package record, so they no longer tell
    // which mode the device is in.
    SimDeviceConfig c = kDevice;
    c.bootVid = c.appVid;
    c.bootPid = c.appPid;
    FirmwarePackage p = onePackage();
    p.devices[0].bootVendorId = c.appVid;
    p.devices[0].bootProductId = c.appPid;
    plug(false, c);
    make(p, {"-Silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 0);
    // A returning device taken for one in application mode would be asked to switch again, making
    // this 2.
    EXPECT_EQ(sim->enterBootRequests(), 1);
    EXPECT_EQ(sim->restarts(), 1);
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), p.images[0][0]);
}

TEST_F(Dialog, MultiTargetDeviceIsScannedForATargetWithAnImage)
{
    SimDeviceConfig c = kDevice;
    c.targetCount = 3;
    // Target 0 has a key of no group while targets 1 and 2 both match, so the expected index 1
    // shows that the scan passes over the first and stops at the first match.
    c.targetKeys = {QByteArray("NOT-THIS-TARGET!"), kDevice.hardwareKey, kDevice.hardwareKey};
    FirmwarePackage p = onePackage();
    p.devices[0].targetScan = 1;
    plug(false, c);
    make(p, {"-Silent"});
    ASSERT_TRUE(dlg->initDialog());
    EXPECT_EQ(waitForExit(*dlg), 0);
    EXPECT_EQ(dlg->targetIndex(), 1);
    EXPECT_EQ(sim->enterBootRequests(), 0); // written through the application-mode driver
    EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), p.images[0][0]);
}

TEST_F(Dialog, SecondDeviceOfAnotherGroupIsReportedAndTakesOver)
{
    FirmwarePackage p = onePackage();
    SimDeviceConfig other = kDevice;
    other.name = "other";
    other.appPid = 0x2201;
    other.bootPid = 0x2202;
    other.hardwareKey = "SECOND-GROUP-KEY";
    // Copied first and then changed, so the second group differs from the first in its key and
    // product ids and keeps the rest.
    p.devices[1] = p.devices[0];
    p.devices[1].keys[0] = other.hardwareKey;
    p.devices[1].appProductId = other.appPid;
    p.devices[1].bootProductId = other.bootPid;
    p.groups[1] = p.groups[0];
    p.groups[1].name = "Mice";
    p.images[1][0] = pattern(500, 9);
    p.infos[1][0] = pattern(30, 9);
    plug(false);
    make(p, {});
    ASSERT_TRUE(dlg->initDialog());
    ASSERT_TRUE(waitUntil([&] { return dlg->control(1000)->isEnabled(); }));
    EXPECT_EQ(dlg->currentDeviceGroup(), 0);
    // A local variable, since sim holds the first device, which has to stay plugged in.
    SimulatedDevice second(*backend, other);
    second.plugInApplicationMode();
    ASSERT_TRUE(waitUntil([&] { return dlg->currentDeviceGroup() == 1; }));
    EXPECT_EQ(presenter.texts(), QStringList{"Please don't plug in two different device!!"});
    EXPECT_EQ(dlg->controlText(1002), "Mice");
    // second is destroyed when the test body ends, before TearDown runs, so the dialog has to be
    // dropped here.
    dlg.reset();
}

TEST_F(Dialog, SameWrongChecksumTwiceShowsItsTextInteractively)
{
    plug(true);
    // The same kind of equal pair ends a silent run with code 1; here it has to lead to a message
    // box.
    sim->queueChecksums({0xBAD, 0xBAD});
    make(onePackage(), {"true"});
    ASSERT_TRUE(dlg->initDialog());
    ASSERT_TRUE(waitUntil([&] { return !presenter.all().isEmpty(); }, 15000));
    EXPECT_EQ(presenter.all()[0].text, "Fail to  CheckSum FW Data!");
    EXPECT_EQ(presenter.all()[0].caption, "Error");
    EXPECT_EQ(dlg->exitCode(), 0); // an interactive run ends with 0 whatever happened
}

TEST_F(Dialog, OlderBuildWithBootIdsEqualToApplicationIdsEndsEverySilentRun)
{
    SimDeviceConfig same = kDevice;
    same.bootVid = same.appVid;
    same.bootPid = same.appPid;
    // The cases cover an update from either mode and the refusals with codes 3 and 4, each of
    // which has to end the run by itself.
    struct Case
    {
        const char *what;
        std::function<void(SimDeviceConfig &, FirmwarePackage &)> setup;
        bool bootMode;
        int code;
    } cases[] = {
        {"update from application mode", [](SimDeviceConfig &, FirmwarePackage &) {}, false, 0},
        {"update in boot mode", [](SimDeviceConfig &, FirmwarePackage &) {}, true, 0},
        {"hardware key of no group", [](SimDeviceConfig &c, FirmwarePackage &) { c.hardwareKey = "OTHER-KEY-16-BYT"; },
         false, 3},
        {"no image for the layout", [](SimDeviceConfig &c, FirmwarePackage &) { c.layoutId = 99; }, false, 3},
        {"not newer", [](SimDeviceConfig &, FirmwarePackage &p) { p.groups[0].images[0].major = 1; }, false, 4},
    };
    for (const Case &c : cases) {
        // Fresh copies for each case, because setup changes them and one case must not affect the
        // next.
        SimDeviceConfig config = same;
        FirmwarePackage p = onePackage(PackageFormat::Older);
        p.devices[0].bootVendorId = p.devices[0].appVendorId; // what the packer writes when none are given
        p.devices[0].bootProductId = p.devices[0].appProductId;
        c.setup(config, p);
        backend = installFakeHidBackend();
        plug(c.bootMode, config);
        make(p, {"-Silent"}, kOlderBuild);
        ASSERT_TRUE(dlg->initDialog()) << c.what;
        // A run that does not end within 8000 ms gives -1, which differs from each expected code.
        EXPECT_EQ(waitForExit(*dlg, 8000), c.code) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(sim->flashAt(kDevice.appStart, 2000), p.images[0][0]) << c.what;
            EXPECT_EQ(sim->restarts(), 1) << c.what;
        }
        dlg.reset();
        sim.reset();
    }
}

TEST_F(Dialog, DevOptionFollowsTheChosenDeviceOfAnotherGroupIntoBootMode)
{
    // Group 0 is a model that is not plugged in; the device belongs to group 1.
    FirmwarePackage p = onePackage();
    // Both groups get the same key, layout and images, and only the product ids changed below set
    // them apart. A choice by key or layout alone would therefore also fit group 0.
    for (int g : {0, 1}) {
        p.devices[g] = onePackage().devices[0];
        p.groups[g] = onePackage().groups[0];
        p.images[g][0] = onePackage().images[0][0];
        p.infos[g][0] = onePackage().infos[0][0];
    }
    p.devices[0].appProductId = 0x2201;
    p.devices[0].bootProductId = 0x2202;
    struct Case
    {
        const char *what;
        bool bootMode;
        int devices;
        const char *dev;
    } cases[] = {
        {"in boot mode", true, 1, "dev:1"},
        {"switched into boot mode", false, 1, "dev:1"},
        {"the second of two", false, 2, "dev:2"},
    };
    for (const Case &c : cases) {
        backend = installFakeHidBackend();
        std::vector<std::unique_ptr<SimulatedDevice>> devices;
        for (int i = 0; i < c.devices; ++i) {
            SimDeviceConfig config = kDevice;
            // The devices share ids and hardware key, so the test gives each its own name.
            config.name = QString("dev%1").arg(i);
            devices.push_back(std::make_unique<SimulatedDevice>(*backend, config));
            if (c.bootMode)
                devices.back()->plugInBootMode();
            else
                devices.back()->plugInApplicationMode();
        }
        make(p, {"-Silent", c.dev});
        ASSERT_TRUE(dlg->initDialog()) << c.what;
        EXPECT_EQ(waitForExit(*dlg, 8000), 0) << c.what;
        for (int i = 0; i < c.devices; ++i) {
            // dev:1 with one device and dev:2 with two both name the last one plugged in, so the
            // chosen index is devices - 1.
            const bool chosen = i == c.devices - 1;
            // Compares the match with chosen, so the test also fails if the device that was not
            // chosen gets the image.
            EXPECT_EQ(devices[i]->flashAt(kDevice.appStart, 2000) == p.images[1][0], chosen) << c.what << i;
        }
        // The devices vector is destroyed at the end of this pass, so the dialog has to go first.
        dlg.reset();
    }
}

TEST_F(Dialog, SilentRunWhoseDeviceNeverBecomesReadyEndsWithEnterIapFail)
{
    // One device in application mode and one in boot mode: the older build
    // puts the notice off until it drops it, and nothing else would end the run.
    plug(false);
    SimDeviceConfig second = kDevice;
    second.name = "second";
    // Has the same ids as the device in sim but is in the other mode, so the dialog meets both
    // modes at once.
    SimulatedDevice inBootMode(*backend, second);
    inBootMode.plugInBootMode();
    make(onePackage(PackageFormat::Older), {"-Silent"}, kOlderBuild);
    ASSERT_TRUE(dlg->initDialog());
    // The run has to give up by itself with 1; running out of time in waitForExit would give -1.
    EXPECT_EQ(waitForExit(*dlg, 8000), 1);
    EXPECT_EQ(sim->countOf(0x1D, 0), 0);
    // Dropped before inBootMode, which is a local variable and is gone before TearDown runs.
    dlg.reset();
}

} // namespace

// The firmware-update page with fake updater programs in a temporary "fw"
// folder: each records its arguments, waits until the test writes its exit
// code and exits with it. The bar's timers are driven through their slots.
#include "core/session.h"
#include "services/main_fw_updata_list_view.h"
#include "services/main_fw_updata_view.h"
#include "services/main_fw_update_show_view.h"
#include "services/updater_runner.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <signal.h>

namespace {

using kv::test::waitUntil;

// Signal 0 delivers nothing and just asks whether the pid exists. The guard matters because kill()
// takes 0 and negative values as process groups. A child that has exited but was not yet reaped
// still counts as alive.
bool process_alive(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// File names the updaters must have inside "fw": kStand runs for device type 3, kCalderStand for
// 16 and kKeyboard for 1. The spelling is part of the name, and a row's label may differ from it,
// as type 3's does.
const QString kStand = QStringLiteral("KVR Hendset Stand Firmware Update");
const QString kCalderStand = QStringLiteral("Calder Headset Stand Firmware Update");
const QString kKeyboard = QStringLiteral("Tarsis Keyboard Firmware Update");

class FwUpdatePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folder is passed with its trailing slash. The updaters are looked up in "fw" below
        // it, and the scripts put their own files beside "fw", not in it.
        session.set_folders(dir.path() + QStringLiteral("/"), QString());
        QDir().mkpath(dir.path() + QStringLiteral("/fw"));
    }

    // An updater that writes its arguments to "<name>.argv", then waits for
    // "<name>.code" and exits with the code in it ("crash": it kills itself).
    void add_updater(const QString &name)
    {
        const QString base = dir.path() + QStringLiteral("/") + name;
        // arg() replaces each %1 with the base path and leaves the shell's %s alone, since no
        // digit follows it. The arguments go to ".args" first and are then renamed, so an ".argv"
        // file is complete as soon as it exists. $$ is the script's own shell, so "crash" ends by
        // a signal instead of an exit code.
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "printf '%s\\n' \"$@\" > \"%1.args\" && mv \"%1.args\" \"%1.argv\"\n"
                                              "while [ ! -e \"%1.code\" ]; do sleep 0.02; done\n"
                                              "code=$(cat \"%1.code\")\n"
                                              "[ \"$code\" = crash ] && kill -9 $$\n"
                                              "exit $code\n")
                                   .arg(base);
        QFile f(dir.path() + QStringLiteral("/fw/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        // Without the execute bit the script could not be started as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // True once the updater has recorded its arguments; from then on it waits for its code file,
    // so a test can act while it is surely running.
    bool has_run(const QString &name) const { return QFile::exists(dir.path() + "/" + name + ".argv"); }
    // One argument per line. Empty means there is no readable file; a run without arguments would
    // still leave a single newline.
    QByteArray argv_of(const QString &name) const
    {
        QFile f(dir.path() + "/" + name + ".argv");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Written whole, then renamed: the updater never reads half of it.
    void finish(const QString &name, const QByteArray &code)
    {
        const QString path = dir.path() + "/" + name + ".code";
        {
            // The inner scope closes the file, and so flushes it, before the rename below.
            QFile f(path + ".part");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(code);
        }
        // QFile::rename refuses an existing target, so a name can be finished once unless its
        // ".code" file is removed first.
        ASSERT_TRUE(QFile::rename(path + ".part", path));
    }

    // Waits until the row's updater ended and, when it counts as done, runs
    // the bar's end steps; returns the bar values seen.
    QVector<int> end_of(main_fw_updata_list_view *row)
    {
        QVector<int> seen;
        // A failed row is ended at once, while a done one first starts its end timer; either state
        // stops the wait.
        EXPECT_TRUE(waitUntil([&] { return row->is_ended() || row->end_timer()->isActive(); }));
        // The steps are called directly without returning to the event loop, so the real 500 ms
        // timer cannot add a step in between. A done row gives 70, 90, 100; a failed one skips the
        // loop and gives just the value it stopped at.
        while (!row->is_ended()) {
            seen << row->progress();
            row->end_step();
        }
        seen << row->progress();
        return seen;
    }

    static void install(main_fw_updata_view &page) { page.prompt()->install_button()->click(); }

    QTemporaryDir dir;
    // The session whose program folder holds the updaters.
    kv::Session session;
};

TEST_F(FwUpdatePageTest, RowsRunTheirUpdatersInTurnWithOnlyTheSilentArgument)
{
    add_updater(kStand);
    add_updater(kCalderStand);
    main_fw_updata_view page{session};
    QSignalSpy later(&page, &main_fw_updata_view::main_fw_update_later);
    // Flagged as 16 then 3, yet the rows come out as 3 then 16: their order does not follow the
    // order of the calls. The second row sits 130 pixels below the first, at 50 and 180.
    page.set_fw_update_flag(16, true);
    page.set_fw_update_flag(3, true);
    ASSERT_EQ(page.rows().size(), 2);
    EXPECT_EQ(page.rows()[0]->device_type(), 3);
    EXPECT_EQ(page.rows()[0]->geometry(), QRect(373, 50, 453, 91));
    EXPECT_EQ(page.rows()[0]->label_text(), QStringLiteral("J6 RGB Hendset Stand Firmware Update"));
    EXPECT_EQ(page.rows()[1]->device_type(), 16);
    EXPECT_EQ(page.rows()[1]->geometry(), QRect(373, 180, 453, 91));
    EXPECT_FALSE(has_run(kStand));  // nothing before INSTALL

    install(page);
    EXPECT_FALSE(page.prompt()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
    EXPECT_EQ(argv_of(kStand), QByteArray("-Silent\n"));
    main_fw_updata_list_view *stand = page.rows()[0];
    EXPECT_EQ(stand->tick_timer()->interval(), 1000);
    // Each tick adds one, so 80 calls stand for 80 seconds of a running updater.
    for (int i = 0; i < 80; ++i)
        stand->kk_time_function();
    EXPECT_EQ(stand->progress(), 80);
    // The second updater must not start while the first still waits for its code.
    EXPECT_FALSE(has_run(kCalderStand));

    finish(kStand, "0");
    // The end steps begin at 70 whatever the ticks had reached, so the bar goes back from 80
    // before it climbs to 100.
    EXPECT_EQ(end_of(stand), (QVector<int>{70, 90, 100}));
    EXPECT_EQ(stand->end_timer()->interval(), 500);
    EXPECT_FALSE(stand->is_failed());
    EXPECT_TRUE(stand->icon_label()->styleSheet().contains(QLatin1String("Image/base/updated.png")));

    ASSERT_TRUE(waitUntil([&] { return has_run(kCalderStand); }));
    EXPECT_EQ(argv_of(kCalderStand), QByteArray("-Silent\n"));
    finish(kCalderStand, "4");  // already as new: done
    EXPECT_EQ(end_of(page.rows()[1]).last(), 100);

    // No wait is needed here: the last end step, called directly by end_of, has already opened the
    // box.
    ASSERT_TRUE(page.message_box());
    EXPECT_EQ(page.message_box()->text(), QStringLiteral("The firmware update has successfully."));
    EXPECT_TRUE(later.isEmpty());
    // The page reports that it is finished when the box is answered, not when the last row ends.
    page.message_box()->button(QMessageBox::Ok)->click();
    EXPECT_EQ(later.count(), 1);
}

TEST_F(FwUpdatePageTest, ExitCodesDecideWhetherARowIsDone)
{
    const struct {
        QByteArray code;
        bool done;
    } cases[] = {{"0", true}, {"4", true}, {"1", false}, {"2", false}, {"3", false}, {"crash", false}};
    // Each pass has its own runner and row, so no state of one exit code reaches the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.constData());
        // Files of the previous pass must go. An old ".code" would end the new updater at once and
        // make the rename in finish() fail, and an old ".argv" would make has_run() true before
        // the script ran.
        QFile::remove(dir.path() + "/" + kStand + ".code");
        QFile::remove(dir.path() + "/" + kStand + ".argv");
        add_updater(kStand);
        updater_runner runner;
        main_fw_updata_list_view row{session};
        row.set_device_type(3);
        QSignalSpy finished(&row, &main_fw_updata_list_view::main_fw_update_finish);
        row.start_fw_update(&runner);
        ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
        // Five ticks put the bar at 5, a value that tells the two outcomes apart below.
        for (int i = 0; i < 5; ++i)
            row.kk_time_function();
        finish(kStand, c.code);
        const QVector<int> bar = end_of(&row);
        // The finish signal comes once for failures too, carrying the device type; success is read
        // from is_failed().
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toInt(), 3);
        EXPECT_EQ(row.is_failed(), !c.done);
        // Codes 0 and 4 move the bar from 5 to 70 and on to 100. The others, and a killed updater,
        // leave it at 5 with no end steps.
        EXPECT_EQ(bar, c.done ? (QVector<int>{70, 90, 100}) : (QVector<int>{5}));
        EXPECT_EQ(row.icon_label()->styleSheet().contains(QLatin1String("updated.png")), c.done);
        EXPECT_FALSE(row.tick_timer()->isActive());
    }
}

TEST_F(FwUpdatePageTest, FailedAndMissingUpdatersAreNamedInTheClosingBox)
{
    add_updater(kStand);  // type 16's updater is missing
    main_fw_updata_view page{session};
    QSignalSpy later(&page, &main_fw_updata_view::main_fw_update_later);
    page.set_fw_update_flag(3, true);
    page.set_fw_update_flag(16, true);
    install(page);
    ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
    finish(kStand, "1");
    // Nothing more is driven by hand: after the first failure the page goes on to type 16, whose
    // missing program fails it without a tick, and then opens the box.
    ASSERT_TRUE(waitUntil([&] { return page.message_box() != nullptr; }));
    EXPECT_TRUE(page.rows()[0]->is_failed());
    EXPECT_TRUE(page.rows()[1]->is_failed());
    EXPECT_EQ(page.rows()[1]->progress(), 0);
    // The box lists the labels of the failed rows in row order, joined by commas; these are not
    // the file names.
    EXPECT_EQ(page.message_box()->text(),
              QStringLiteral("Firmware update failed: J6 RGB Hendset Stand Firmware Update, "
                             "Calder Headset Stand Firmware Update"));
    page.message_box()->button(QMessageBox::Ok)->click();
    EXPECT_EQ(later.count(), 1);
}

TEST_F(FwUpdatePageTest, AMouseRowFollowsTheLibrarysProgress)
{
    add_updater(kKeyboard);
    main_fw_updata_view page{session};
    QSignalSpy mouseStart(&page, &main_fw_updata_view::start_Mouse_fw_updata);
    page.set_fw_update_flag(1, true);
    page.set_fw_update_flag(6, true);
    ASSERT_EQ(page.rows().size(), 2);
    main_fw_updata_list_view *mouse = page.rows()[1];
    EXPECT_EQ(mouse->device_type(), 6);
    install(page);
    // Type 6 has no updater program. Its turn is announced by this signal, which must wait until
    // the keyboard's row has ended.
    EXPECT_TRUE(mouseStart.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return has_run(kKeyboard); }));
    finish(kKeyboard, "0");
    // The returned values are not needed, but the call is: its end steps finish the keyboard's row
    // and hand the turn to the mouse.
    end_of(page.rows()[0]);
    ASSERT_EQ(mouseStart.count(), 1);
    EXPECT_EQ(mouseStart[0][0].toInt(), 6);

    // The progress goes to the mouse's row, and the finished keyboard row keeps its 100.
    page.set_progress_trsmouse(40);
    EXPECT_EQ(mouse->progress(), 40);
    EXPECT_EQ(page.rows()[0]->progress(), 100);
    // At 100 a library's row ends at once, without the 70, 90, 100 steps of an updater's row.
    page.set_progress_trsmouse(100);
    EXPECT_TRUE(mouse->is_ended());
    EXPECT_FALSE(mouse->is_failed());
    ASSERT_TRUE(page.message_box());
    EXPECT_EQ(page.message_box()->text(), QStringLiteral("The firmware update has successfully."));
    page.set_progress_trsmouse(100);  // repeated: ignored
    EXPECT_EQ(mouseStart.count(), 1);
    // The flag is cleared once the device's update is done.
    EXPECT_FALSE(page.is_flagged(6));
}

// A library's progress moves only the row of a device that library updates:
// a stand's row waits for its updater.
TEST_F(FwUpdatePageTest, ALibrarysProgressLeavesAnUpdatersRowAlone)
{
    main_fw_updata_view page{session};
    page.set_fw_update_flag(3, true);
    ASSERT_EQ(page.rows().size(), 1);
    // Type 3 is updated by a program, so even a 100 must neither end its row nor clear its flag.
    page.set_mouse_progress(3, 100);
    EXPECT_EQ(page.rows()[0]->progress(), 0);
    EXPECT_FALSE(page.rows()[0]->is_ended());
    EXPECT_TRUE(page.is_flagged(3));
}

TEST_F(FwUpdatePageTest, AMouseUpdateFailsOnANegativeProgressOrARefusedStart)
{
    {
        main_fw_updata_view page{session};
        page.set_fw_update_flag(6, true);
        install(page);
        page.set_progress_trsmouse(30);
        // A negative value means failure. The bar stays at the last good value, 30, instead of
        // taking the -1.
        page.set_progress_trsmouse(-1);
        EXPECT_TRUE(page.rows()[0]->is_failed());
        EXPECT_EQ(page.rows()[0]->progress(), 30);
        ASSERT_TRUE(page.message_box());
        EXPECT_EQ(page.message_box()->text(), QStringLiteral("Firmware update failed: Tarsis Mouse Firmware Update"));
        page.set_progress_trsmouse(100);  // too late: the row stays failed
        EXPECT_TRUE(page.rows()[0]->is_failed());
    }
    {
        main_fw_updata_view page{session};
        QSignalSpy mouseStart(&page, &main_fw_updata_view::start_Mouse_fw_updata);
        page.set_fw_update_flag(13, true);
        install(page);
        ASSERT_EQ(mouseStart.count(), 1);
        // A refused start fails the row before any progress has come, and the box names it as it
        // does for other failures.
        page.set_mouse_start_answer(13, false);
        EXPECT_TRUE(page.rows()[0]->is_failed());
        ASSERT_TRUE(page.message_box());
        EXPECT_EQ(page.message_box()->text(), QStringLiteral("Firmware update failed: Calder Mouse Firmware Update"));
    }
}

TEST_F(FwUpdatePageTest, TheWirelessMouseOnItsCableAndAnEmptyPageEndTheProgramWithTheirBox)
{
    {
        main_fw_updata_view page{session};
        QSignalSpy mouseStart(&page, &main_fw_updata_view::start_Mouse_fw_updata);
        QSignalSpy later(&page, &main_fw_updata_view::main_fw_update_later);
        // With this flag set, type 14 is not started: the page asks for the cable, and the OK of
        // that box still ends it like a normal run.
        page.set_CalderMouseFlashMateFlag();
        page.set_fw_update_flag(14, true);
        install(page);
        EXPECT_TRUE(mouseStart.isEmpty());
        ASSERT_TRUE(page.message_box());
        EXPECT_EQ(page.message_box()->text(), QStringLiteral("Please connect the USB cable to update mouse."));
        EXPECT_EQ(page.message_box()->icon(), QMessageBox::Warning);
        page.message_box()->button(QMessageBox::Ok)->click();
        EXPECT_EQ(later.count(), 1);
    }
    {
        main_fw_updata_view page{session};
        QSignalSpy later(&page, &main_fw_updata_view::main_fw_update_later);
        // With no row flagged there is nothing to run, so INSTALL leads straight to the success
        // box.
        install(page);
        ASSERT_TRUE(page.message_box());
        EXPECT_EQ(page.message_box()->text(), QStringLiteral("The firmware update has successfully."));
        EXPECT_EQ(page.message_box()->windowTitle(), QStringLiteral("Pellix"));
        page.message_box()->button(QMessageBox::Ok)->click();
        EXPECT_EQ(later.count(), 1);
    }
}

TEST_F(FwUpdatePageTest, ASecondFlagRebuildsTheRowsAndRaisesThePrompt)
{
    main_fw_updata_view page{session};
    page.set_fw_update_flag(16, true);
    ASSERT_EQ(page.rows().size(), 1);
    page.set_fw_update_flag(3, true);
    ASSERT_EQ(page.rows().size(), 2);
    EXPECT_EQ(page.rows()[0]->device_type(), 3);
    EXPECT_EQ(page.rows()[1]->device_type(), 16);
    // The order of a widget's children is also its stacking order, with later ones on top. Rows
    // rebuilt by the second flag would cover the prompt unless it is raised again after them.
    const QObjectList &children = page.children();
    QList<int> rowPlaces;
    for (auto *row : page.rows())
        rowPlaces << children.indexOf(row);
    EXPECT_GT(children.indexOf(page.prompt()), *std::max_element(rowPlaces.begin(), rowPlaces.end()));
    // The point lies inside the second row's rectangle, x 373 to 825 and y 180 to 270, so the
    // prompt is found there just when it is on top.
    EXPECT_EQ(page.childAt(600, 200), page.prompt());
}

TEST_F(FwUpdatePageTest, AStillRunningUpdaterOfOursIsEndedBeforeTheNextOneAndNoOtherProcess)
{
    add_updater(kStand);
    add_updater(kCalderStand);
    // A process the runner did not start; it must survive the runner's ending of its own child.
    QProcess unrelated;
    unrelated.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(unrelated.waitForStarted());

    updater_runner runner;
    QSignalSpy ended(&runner, &updater_runner::ended);
    ASSERT_TRUE(runner.start(dir.path() + "/fw/" + kStand));
    ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
    const qint64 first = runner.running_pid();
    ASSERT_TRUE(process_alive(first));

    ASSERT_TRUE(runner.start(dir.path() + "/fw/" + kCalderStand));
    // Checked without waiting: start() returns after the old updater is gone and reaped, so two
    // updaters do not overlap.
    EXPECT_FALSE(process_alive(first));
    EXPECT_TRUE(ended.isEmpty());  // the ended one is not reported
    EXPECT_EQ(unrelated.state(), QProcess::Running);
    ASSERT_TRUE(waitUntil([&] { return has_run(kCalderStand); }));
    finish(kCalderStand, "0");
    // Exactly one report, and it belongs to the second updater: exit code 0 and true for its
    // normal end.
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(ended[0][0].toInt(), 0);
    EXPECT_TRUE(ended[0][1].toBool());

    EXPECT_FALSE(runner.start(dir.path() + "/fw/none"));
    EXPECT_FALSE(runner.start(QStringLiteral("fw/") + kStand));  // not absolute
    // Ended here so that the sleep does not outlive the test or hold it up.
    unrelated.kill();
    unrelated.waitForFinished();
}

} // namespace

namespace {

// The page with three rows, its pictures from the program's folder, kept in
// KV_SCREENSHOT_DIR when it is set, for a person to look at.
TEST(FwUpdatePageLook, ThreeRowsAndThePrompt)
{
    kv::Session session;
    session.set_folders(QCoreApplication::applicationDirPath() + QStringLiteral("/"), QString());
    main_fw_updata_view page{session};
    for (int type : {3, 6, 16})
        page.set_fw_update_flag(type, true);
    // A half-way value on the last row, type 16, makes the picture show a partly filled bar.
    page.rows()[2]->set_progress(40);
    page.show();
    const QImage image = page.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1200, 680));
    // One pixel of the page's background, then one five pixels inside the first row's corner at
    // (373, 50).
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(373 + 5, 50 + 5), QColor(50, 50, 50));
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(image.save(out + QStringLiteral("/fw_update_page.png")));
    }
}

} // namespace

namespace {

// The program's folder may carry any characters: the updater is found by its
// path as a string, not through the local 8-bit code page.
TEST_F(FwUpdatePageTest, AnUpdaterInAFolderWithNonLatinCharactersRuns)
{
    const QString folder = dir.path() + QStringLiteral("/Prógram 固件/");
    QDir().mkpath(folder + QStringLiteral("fw"));
    add_updater(kStand);
    // The copy keeps the execute bit, and its text still holds the paths of the first folder. So
    // has_run() and finish() work unchanged although the program is run from the new folder.
    ASSERT_TRUE(QFile::copy(dir.path() + "/fw/" + kStand, folder + "fw/" + kStand));
    session.set_folders(folder, QString());
    updater_runner runner;
    main_fw_updata_list_view row{session};
    row.set_device_type(3);
    row.start_fw_update(&runner);
    ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
    finish(kStand, "0");
    EXPECT_EQ(end_of(&row).last(), 100);
    EXPECT_FALSE(row.is_failed());
}

} // namespace

namespace {

// An updater may be writing a device's firmware when the program ends: it is
// left to finish.
TEST_F(FwUpdatePageTest, AnUpdaterStillRunningWhenTheRunnerGoesIsLeftToFinish)
{
    add_updater(kStand);
    qint64 pid = 0;
    {
        updater_runner runner;
        ASSERT_TRUE(runner.start(dir.path() + "/fw/" + kStand));
        ASSERT_TRUE(waitUntil([&] { return has_run(kStand); }));
        // Taken while the runner lives, as it cannot be asked after the scope ends.
        pid = runner.running_pid();
    }
    // The script is still waiting for its code, so it can be gone here only if the runner's
    // destructor ended it.
    EXPECT_TRUE(process_alive(pid));
    finish(kStand, "0");
    // An exited child keeps its pid until it is reaped, so this also shows that it is collected
    // after the runner has gone.
    EXPECT_TRUE(waitUntil([&] { return !process_alive(pid); }));
    // Deletes objects that were handed to deleteLater(), which would otherwise wait for an event
    // loop the test does not return to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

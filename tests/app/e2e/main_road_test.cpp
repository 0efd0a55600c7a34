// The project's main-road smoke test: the program's main window, offscreen, on
// the real libusb path with the emulated Tarsis keyboard. The stored static red
// of the keyboard's profile reaches the device as LED frame reports; the
// keyboard leaves and the no-device page comes back while the program runs on;
// a second start of the program asks this one to show itself and exits 0.
// Started with an empty home folder, the program lays down its default data:
// the keyboard lights red from the first frame, a restart changes no file, and
// an effect applied on the lighting page is kept and comes back.
#include "tests/core/common/store_root_scope.h"
#include "app/lighting_page_adapter.h"
#include "app/main_usb_view.h"
#include "app/audio_controller.h"
#include "app/device_arrival_table.h"
#include "app/device_connections.h"
#include "app/device_settings_controller.h"
#include "app/firmware_controller.h"
#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/quelmar.h"
#include "app/remote_controller.h"
#include "core/default_data.h"
#include "core/default_data_later.h"
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/light_control_view.h"
#include "platform/log_sink.h"
#include "platform/single_instance.h"

#include "e2e_support.h"
#include "app/main_menu.h"
#include "core/device_catalogue.h"
#include "tests/support/streamcost/emulated_kinds.h"
#include "tests/support/umockdev/emulated_usb_device.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <vector>

using namespace kv::test;

namespace {

constexpr uint8_t kOut = 0x04;
constexpr uint8_t kIn = 0x83;

using e2e::put;
using e2e::wait_until;

void spin(int ms)
{
    wait_until([] { return false; }, ms);
}

bool is_frame_report(const QByteArray &r)
{
    return r.size() == 64 && uchar(r[0]) == 0xC0 && uchar(r[1]) == 0x01;
}

// The emulated keyboard plugged in and an empty home folder.
class EmulatedKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!UmockdevBed::inMockEnvironment())
            GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        runtime = home.path() + "/run";
        e2e::make_private_dir(runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

        keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
        ASSERT_TRUE(keyboard);

        // Every LED of the US layout, and the reports of one frame.
        const auto &frame = kv::commands::tarsisDescriptor().command.frame;
        const kv::commands::SendPlan plan = kv::commands::buildSendPlan(frame, 1, 0);
        for (const kv::commands::SendStep &step : plan)
            if (step.ledId >= 0)
                ledIds.insert(step.ledId);
        reportsPerFrame = (kv::commands::entryCount(plan) + 14) / 15;
    }

    void TearDown() override
    {
        window.reset();
        kv::restore_default_message_handler();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QString profileRoot() const { return home.path() + "/data/Kv/KV_PREMIUM_Z7"; }

    QVector<QByteArray> frame_reports(int from) const
    {
        QVector<QByteArray> out;
        const QVector<QByteArray> all = keyboard->received(kOut);
        for (int i = from; i < all.size(); ++i)
            if (is_frame_report(all[i]))
                out << all[i];
        return out;
    }

    // Builds the main window, lets the first scan take the keyboard over and
    // answers its firmware-version request, until the device page shows.
    // Returns the number of reports the keyboard had before this start.
    int start_window(quelmar_services services = {})
    {
        const int before = keyboard->received(kOut).size();
        if (services.app_dir.isEmpty())
            services.app_dir = home.path() + "/bin/";
        services.app_port = 0;  // the phone-app server on a free port
        services.install_log_handler = qEnvironmentVariableIsEmpty("KV_E2E_LOG_TO_STDERR");
        window = std::make_unique<Quelmar>(nullptr, services);
        Quelmar &w = *window;
        EXPECT_TRUE(w.devices()->is_connected(1)) << "the first scan hands the keyboard over";
        const bool asked = wait_until(
            [&] {
                const QVector<QByteArray> all = keyboard->received(kOut);
                for (int i = before; i < all.size(); ++i)
                    if (uchar(all[i][0]) == 0x12 && uchar(all[i][1]) == 0x22)
                        return true;
                return false;
            },
            5000);
        EXPECT_TRUE(asked) << "the firmware version is asked for";
        QByteArray version(64, '\0');
        version[0] = char(0x12);
        version[1] = char(0x22);
        version[8] = char(2);
        version[9] = char(1);
        keyboard->sendIn(kIn, version);
        EXPECT_TRUE(wait_until([&] { return w.firmware()->is_fw_reported(1) && w.devices()->is_device_page_shown(); }, 5000));
        EXPECT_FALSE(w.no_device_page()->isVisible());
        return before;
    }

    // LED id -> colour of the last whole frame sent since report `from`.
    QMap<int, QByteArray> last_frame(int from) const
    {
        const QVector<QByteArray> reports = frame_reports(from);
        QMap<int, QByteArray> colours;
        if (reports.size() < reportsPerFrame)
            return colours;
        for (const QByteArray &r : reports.mid(reports.size() - reportsPerFrame))
            for (int k = 1; k <= uchar(r[2]) && k <= 15; ++k)
                colours.insert(uchar(r[4 * k]), QByteArray(r.constData() + 4 * k + 1, 3));
        return colours;
    }

    // The last whole frame since report `from` gives every LED of the layout `rgb`.
    bool all_leds(int from, const QByteArray &rgb) const
    {
        QSet<int> lit;
        const QMap<int, QByteArray> frame = last_frame(from);
        for (auto it = frame.begin(); it != frame.end(); ++it)
            if (it.value() == rgb)
                lit.insert(it.key());
        return lit == ledIds;
    }

    QTemporaryDir home;
    QString runtime;
    UmockdevBed bed;
    std::unique_ptr<EmulatedUsbDevice> keyboard;
    std::vector<std::unique_ptr<EmulatedUsbDevice>> moreKeyboards;  // outlive the window
    std::unique_ptr<Quelmar> window;
    QSet<int> ledIds;
    int reportsPerFrame = 0;
};

const QByteArray kRed("\xFF\x00\x00", 3);

// The keyboard's profile stored beforehand: slot 1 bound to "PROFILE 1", which
// holds a static red for the keys and for the edge.
class MainRoad : public EmulatedKeyboard
{
protected:
    void SetUp() override
    {
        EmulatedKeyboard::SetUp();
        if (IsSkipped())
            return;
        e2e::put_tarsis_red_profile(home.path() + "/data");
    }
};

TEST_F(MainRoad, StoredRedReachesEveryLedThenUnplugShowsTheNoDevicePageAndASecondStartExitsZero)
{
    kv::LocalSingleInstance instance;
    ASSERT_TRUE(instance.tryBecomeFirst());
    start_window();
    ASSERT_FALSE(HasFailure());
    Quelmar &w = *window;
    int showRequests = 0;
    QObject::connect(&instance, &kv::SingleInstance::show_requested, &w, [&](qint64 wParam) {
        ++showRequests;
        w.show_request(wParam);
    });

    // The stored static red goes out: the last whole frame colours every LED
    // of the layout (255, 0, 0).
    auto all_red = [&] { return all_leds(0, kRed); };
    ASSERT_TRUE(wait_until(all_red, 5000));
    for (const QByteArray &r : frame_reports(0)) {
        EXPECT_GE(uchar(r[2]), 1);
        EXPECT_LE(uchar(r[2]), 15);
    }
    spin(300);
    EXPECT_TRUE(all_red());

    // The keyboard leaves: the no-device page, and the program runs on.
    keyboard->unplug();
    ASSERT_TRUE(wait_until([&] { return !w.devices()->is_connected(1) && w.no_device_page()->isVisible(); }, 5000));
    EXPECT_FALSE(w.devices()->is_device_page_shown());
    EXPECT_TRUE(w.isVisible());
    spin(200);
    EXPECT_TRUE(w.isVisible());

    // A second start finds this one, asks it to show itself and ends with 0.
    w.hide();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LD_PRELOAD");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(KV_PROGRAM), QStringList());
    ASSERT_TRUE(wait_until([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(wait_until([&] { return showRequests > 0; }, 5000));
    EXPECT_TRUE(w.isVisible());
}

// No profile data at all before the first start, which lays the default
// files down once the keyboard is lit, as the program does.
class FirstStart : public EmulatedKeyboard
{
protected:
    int start_window(quelmar_services services = {})
    {
        services.defaults_after_start = true;
        return EmulatedKeyboard::start_window(std::move(services));
    }

    // Until the window's default files are in place.
    void wait_for_defaults() const
    {
        auto *defaults = window->findChild<DefaultDataLater *>();
        ASSERT_NE(defaults, nullptr);
        ASSERT_TRUE(wait_until([&] { return defaults->finished(); }, 20000));
    }

    // The files an immediate lay-down of the default data leaves, by path
    // below the profile root.
    static QMap<QString, QByteArray> laid_down_at_once()
    {
        QTemporaryDir other;
        const QString root = other.path() + "/KV_PREMIUM_Z7";
        const StoreRootScope elsewhere(root);
        EXPECT_TRUE(DefaultData::lay_down().failed.isEmpty());
        QMap<QString, QByteArray> out;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QDir(root).relativeFilePath(path), bytes(path));
        }
        return out;
    }
    QString tarsis(const QString &relative) const { return profileRoot() + "/KVR_Tarsis/" + relative; }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file below the profile root with its bytes and modification time,
    // but for the log and the start-up trace that every start writes anew.
    QMap<QString, QPair<QByteArray, QDateTime>> snapshot() const
    {
        QMap<QString, QPair<QByteArray, QDateTime>> out;
        QDirIterator it(profileRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(profileRoot()).relativeFilePath(path);
            if (name != QLatin1String("system/z7_log.ini") && !name.endsWith(QLatin1String("_Log.txt")))
                out.insert(name, {bytes(path), QFileInfo(path).lastModified()});
        }
        return out;
    }

    kv::pages::light_control_view *lighting() const
    {
        auto *adapter = qobject_cast<lighting_page_adapter *>(window->lighting()->port());
        return adapter ? adapter->page() : nullptr;
    }
};

const QByteArray kSlotFile = "[Setting]\n1=PROFILE 1\n2=PROFILE 2\n3=PROFILE 3\n4=PROFILE 4\n5=PROFILE 5\n6=PROFILE 6\n"
                             "number=1\n";

TEST_F(FirstStart, EveryFrameIsRedAndTheDefaultProfilesAreLaidDownThenASecondStartChangesNoFile)
{
    ASSERT_FALSE(QFileInfo::exists(profileRoot()));
    start_window();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_until([&] { return all_leds(0, kRed); }, 5000));
    spin(300);
    wait_for_defaults();
    ASSERT_FALSE(HasFailure());
    // Every frame sent after the take-over, the first one included, is red.
    const QVector<QByteArray> frames = frame_reports(0);
    for (int i = 0; i < frames.size(); ++i)
        for (int k = 1; k <= uchar(frames[i][2]) && k <= 15; ++k)
            ASSERT_EQ(frames[i].mid(4 * k + 1, 3), kRed) << "report " << i << " LED " << uchar(frames[i][4 * k]);

    EXPECT_EQ(bytes(tarsis("system/profile_connect.ini")), kSlotFile);
    EXPECT_TRUE(QFileInfo(tarsis("system/music_file.ini")).isFile());
    for (int k = 1; k <= 6; ++k) {
        const QString profile = QStringLiteral("PROFILE/PROFILE %1/").arg(k);
        for (const char *file : {"lightfile/light_apply.ini", "lightfile/CUSTOMIZED.ini", "lightfile/pattern/pattern1.ini",
                                 "macro/macro_file.ini"})
            EXPECT_TRUE(QFileInfo(tarsis(profile + file)).isFile()) << qPrintable(profile + file);
    }
    EXPECT_TRUE(bytes(tarsis("PROFILE/PROFILE 4/lightfile/light_apply.ini"))
                    .startsWith("[Setting]\nbir=4\ncolor_b=0\ncolor_g=0\ncolor_r=255\neffect=0\n"));
    // The same files, byte for byte, as a lay-down before anything was read.
    const QMap<QString, QByteArray> atOnce = laid_down_at_once();
    for (auto it = atOnce.begin(); it != atOnce.end(); ++it)
        EXPECT_EQ(bytes(profileRoot() + "/" + it.key()), it.value()) << qPrintable(it.key());

    // A second start: the same red, and not one file touched.
    const auto before = snapshot();
    window.reset();
    spin(50);
    const int from = start_window();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_until([&] { return all_leds(from, kRed); }, 5000));
    spin(300);
    const auto after = snapshot();
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it) {
        EXPECT_EQ(after.value(it.key()).first, it.value().first) << qPrintable(it.key());
        EXPECT_EQ(after.value(it.key()).second, it.value().second) << qPrintable(it.key());
    }
}

TEST_F(FirstStart, AnEffectAppliedOnTheLightingPageIsKeptInProfile1AndComesBackAfterARestart)
{
    start_window();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_until([&] { return all_leds(0, kRed); }, 5000));

    // Static blue for the keys, applied as the page's APPLY does.
    kv::pages::light_control_view *page = lighting();
    ASSERT_NE(page, nullptr);
    page->session().color_r = 0;
    page->session().color_g = 0;
    page->session().color_b = 255;
    const int applied = keyboard->received(kOut).size();
    page->socke_change_mode(1, 0);
    const QByteArray blue("\x00\x00\xFF", 3);
    auto some_blue = [&](int from) {
        const QMap<int, QByteArray> frame = last_frame(from);
        return frame.size() == ledIds.size() && !frame.keys(blue).isEmpty();
    };
    ASSERT_TRUE(wait_until([&] { return some_blue(applied); }, 5000));
    spin(300);
    const QMap<int, QByteArray> shown = last_frame(applied);
    wait_for_defaults();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(bytes(tarsis("PROFILE/PROFILE 1/lightfile/light_apply.ini"))
                    .startsWith("[Setting]\nbir=4\ncolor_b=255\ncolor_g=0\ncolor_r=0\neffect=0\n"));
    EXPECT_TRUE(bytes(tarsis("PROFILE/PROFILE 2/lightfile/light_apply.ini"))
                    .startsWith("[Setting]\nbir=4\ncolor_b=0\ncolor_g=0\ncolor_r=255\neffect=0\n"));

    // After a restart the keyboard gets the same colours again.
    window.reset();
    const int from = start_window();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_until([&] { return some_blue(from); }, 5000));
    spin(300);
    EXPECT_EQ(last_frame(from), shown);
}

bool asked_for_version(const EmulatedUsbDevice &device)
{
    for (const QByteArray &r : device.received(kOut))
        if (r.size() >= 2 && uchar(r[0]) == 0x12 && uchar(r[1]) == 0x22)
            return true;
    return false;
}

int frame_count(const EmulatedUsbDevice &device)
{
    int n = 0;
    for (const QByteArray &r : device.received(kOut))
        n += is_frame_report(r);
    return n;
}

QByteArray version_answer()
{
    QByteArray version(64, '\0');
    version[0] = char(0x12);
    version[1] = char(0x22);
    version[8] = char(2);
    version[9] = char(1);
    return version;
}

// Two keyboards of one kind on the real hot-plug and libusb path: the idle
// one leaving leaves the driven one alone; the driven one leaving hands the
// type to the one still there.
TEST_F(MainRoad, OfTwoKeyboardsWithTheSameIdsOnlyTheDrivenOnesLeavingReleasesAndTheOtherTakesOver)
{
    auto add_keyboard = [&](int port, int address) {
        moreKeyboards.push_back(bed.addUsbDevice(tarsisKeyboardSpec(), port, address));
        return moreKeyboards.back().get();
    };
    EmulatedUsbDevice *second = add_keyboard(2, 3);
    ASSERT_TRUE(second);
    quelmar_services services;
    services.app_dir = home.path() + "/bin/";
    services.app_port = 0;  // the phone-app server on a free port
    services.install_log_handler = false;
    services.arrival_wait_ms = 50;
    window = std::make_unique<Quelmar>(nullptr, services);
    Quelmar &w = *window;
    ASSERT_TRUE(w.devices()->is_connected(1));

    // The scan drives one of them; it answers its version and gets frames.
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*keyboard) || asked_for_version(*second); }, 5000));
    EmulatedUsbDevice *driven = asked_for_version(*keyboard) ? keyboard.get() : second;
    EmulatedUsbDevice *idle = driven == second ? keyboard.get() : second;
    driven->sendIn(kIn, version_answer());
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_device_page_shown() && frame_count(*driven) > 0; }, 5000));

    // A third keyboard arrives while the driven one runs.
    EmulatedUsbDevice *third = add_keyboard(3, 4);
    ASSERT_TRUE(third);
    spin(400);

    // The idle one leaves: the driven one keeps its page and its interface.
    idle->unplug();
    spin(400);
    EXPECT_TRUE(w.devices()->is_connected(1));
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    EXPECT_TRUE(driven->claimedInterfaces().contains(1)) << "the driven keyboard was let go";
    EXPECT_FALSE(asked_for_version(*third));

    // The driven one leaves: the third is opened as if it had just arrived.
    driven->unplug();
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*third); }, 5000));
    third->sendIn(kIn, version_answer());
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1) && w.devices()->is_device_page_shown() && frame_count(*third) > 0; },
                           5000));
    EXPECT_FALSE(w.no_device_page()->isVisible());
}

// What reaches the terminal: the lines the program's handlers write there.
class TerminalLines : public kv::LogSink
{
public:
    void append_line(const QByteArray &line) override
    {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        // Qt's tray icon asks every platform for the X11 tray's signal; only
        // the X11 platform has it (the test runs offscreen).
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            && text.contains(QLatin1String("QPlatformNativeInterface::systemTrayWindowChanged")))
            return;
        lines << text;
    }
    QStringList lines;
};

// A normal start from an empty home folder, with the program's own style
// sheet, pictures and lighting page, and a normal APPLY print nothing on the
// terminal (warnings and worse reach it; the other RGB program is not there).
TEST_F(FirstStart, AStartAndAnApplyPrintNothingOnTheTerminal)
{
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_RULES");
    TerminalLines terminal;
    kv::set_terminal_sink(&terminal);
    kv::restore_default_message_handler();  // the terminal's handler, as before the window's own

    quelmar_services services;
    services.app_dir = QFileInfo(QStringLiteral(KV_PROGRAM)).absolutePath() + "/";
    start_window(services);
    spin(500);
    const QStringList atStart = terminal.lines;

    window->main_menu_quel_change_view(1);  // the lighting page, as its menu button does
    spin(200);
    kv::pages::light_control_view *page = lighting();
    ASSERT_NE(page, nullptr);
    QPushButton *apply = nullptr;
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("APPLY") && button->isVisible())
            apply = button;
    ASSERT_NE(apply, nullptr);
    const int before = keyboard->received(kOut).size();
    for (int i = 0; i < 2; ++i) {
        apply->click();
        spin(300);
    }
    EXPECT_TRUE(wait_until([&] { return !frame_reports(before).isEmpty(); }, 5000)) << "APPLY sends the frames";
    kv::set_terminal_sink(nullptr);
    if (!rules.isEmpty())
        qputenv("QT_LOGGING_RULES", rules);

    EXPECT_TRUE(atStart.isEmpty()) << atStart.join('\n').toStdString();
    EXPECT_EQ(terminal.lines, atStart) << terminal.lines.join('\n').toStdString();
}

// With every device of the hand-run bed plugged in (the keyboards and the
// stand answering their firmware request as the real ones do, the WirraPro
// headset reporting none), a fresh start, a look at every page of every device
// (a key page's assignment sub-pages too) and two APPLYs print nothing on the
// terminal.
TEST_F(FirstStart, ATourOfEveryPageOfEveryEmulatedDevicePrintsNothing)
{
    std::vector<std::unique_ptr<EmulatedUsbDevice>> others;
    int port = 2;
    for (const EmulatedKind &kind : kEmulatedKinds) {
        if (QLatin1String(kind.name) == QLatin1String("tarsis"))
            continue;   // the fixture's
        others.push_back(bed.addUsbDevice(kind.spec(), port, port + 1));
        ASSERT_TRUE(others.back()) << kind.name;
        ++port;
    }
    // The window goes before the devices it drives, however the test ends.
    struct WindowFirst {
        std::unique_ptr<Quelmar> &window;
        ~WindowFirst() { window.reset(); }
    } windowFirst{window};
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_RULES");
    TerminalLines terminal;
    kv::set_terminal_sink(&terminal);
    kv::restore_default_message_handler();

    quelmar_services services;
    services.app_dir = QFileInfo(QStringLiteral(KV_PROGRAM)).absolutePath() + "/";
    start_window(services);
    Quelmar &w = *window;
    QVector<int> shown;
    ASSERT_TRUE(wait_until([&] {
        shown.clear();
        for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
            if (w.devices()->is_connected(type))
                shown << type;
        return shown.size() == int(std::size(kEmulatedKinds));
    }, 20000)) << shown.size();
    spin(3500);   // past the firmware wait: none of them is overdue

    for (int type : shown) {
        w.top_menu()->show_device_type(type);
        w.main_device_select_device_view_check_function(type);
        spin(200);
        for (int id = 1; id <= main_menu::kPageCount; ++id) {
            QPushButton *button = w.top_menu()->page_button(id);
            if (button->isHidden())
                continue;
            button->click();
            spin(250);
            for (QComboBox *kinds : w.findChildren<QComboBox *>()) {
                if (!kinds->isVisible() || kinds->findText(QStringLiteral("Single Key")) < 0)
                    continue;
                for (int k = 1; k < kinds->count(); ++k) {
                    kinds->setCurrentIndex(k);
                    spin(100);
                }
                kinds->setCurrentIndex(0);
            }
        }
    }
    // Two APPLYs on the Tarsis's lighting page.
    w.top_menu()->show_device_type(1);
    w.main_device_select_device_view_check_function(1);
    w.main_menu_quel_change_view(1);
    spin(200);
    QPushButton *apply = nullptr;
    if (kv::pages::light_control_view *page = lighting())
        for (QPushButton *button : page->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("APPLY") && button->isVisible())
                apply = button;
    ASSERT_NE(apply, nullptr);
    for (int i = 0; i < 2; ++i) {
        apply->click();
        spin(300);
    }
    kv::set_terminal_sink(nullptr);
    if (!rules.isEmpty())
        qputenv("QT_LOGGING_RULES", rules);
    EXPECT_TRUE(terminal.lines.isEmpty()) << terminal.lines.join('\n').toStdString();
}

// A keyboard that never answers the version request still gets its lighting
// once the start-up check has waited for it.
TEST_F(MainRoad, AKeyboardThatNeverAnswersItsVersionGetsItsFramesAfterTheWait)
{
    quelmar_services services;
    services.app_dir = home.path() + "/bin/";
    services.app_port = 0;  // the phone-app server on a free port
    services.install_log_handler = false;
    services.firmware_report_wait_ms = 300;
    window = std::make_unique<Quelmar>(nullptr, services);
    Quelmar &w = *window;
    ASSERT_TRUE(w.devices()->is_connected(1));
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*keyboard); }, 5000));
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_device_page_shown() && frame_count(*keyboard) > 0; }, 5000));
    EXPECT_FALSE(w.no_device_page()->isVisible());
    EXPECT_FALSE(w.firmware()->is_update_needed());
}

} // namespace

// The main window as the switchboard of its pages, on recording key pages,
// side pages and a recording lighting page: what a device choice, a sub-page,
// a profile slot, the profile column, the title bar's buttons, the language
// and the theme reach.
#include "quelmar_fixture.h"

#include "app/headset_software_check.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/page_ports.h"
#include "keys/assign/home_view_mouse_assign.h"
#include "keys/assign/keyboard_assign_page.h"
#include "services/main_fw_updata_view.h"
#include "settings/equalizer/equalizer_view.h"
#include "settings/mic/mic_view.h"
#include "settings/speakers/speakers_view.h"
#include "core/ini_file.h"
#include "core/readini.h"
#include "keys/assign/macro_control_view.h"
#include "platform/package_list.h"
#include "platform/profile_root.h"
#include "services/auto_update.h"
#include "services/main_setting_view.h"
#include "services/web_links.h"
#include "settings/battery/battery_control_view.h"
#include "settings/desk_control_view.h"
#include "settings/performance/performance_view.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <map>

using namespace mainwindow_test;

namespace {

// A key page that records its calls, with the active profile name of its
// type at the time of the call.
class RecordingKeyPage : public key_page_port
{
public:
    // The page widget is a child of `parent`, so Qt deletes it with the window, while `log` stays
    // the property of the test and has to outlive the page. The session comes by value and is
    // stored once; the reset test still expects it to show the profile active at each later call.
    RecordingKeyPage(int type, QWidget *parent, QStringList *log, kv::Session session)
        : key_page_port(type, parent), page(new QWidget(parent)), log(log), session(std::move(session))
    {
    }
    QWidget *widget() override { return page; }
    void change_fw_profile(int slot) override { record(QStringLiteral("change_fw_profile(%1)").arg(slot)); }
    void change_profile() override { record(QStringLiteral("change_profile()")); }
    void read_fw_macro_and_set_array() override { record(QStringLiteral("read_fw_macro_and_set_array()")); }
    void re_set_macro_file() override { record(QStringLiteral("re_set_macro_file()")); }
    // Besides the slot, the entry holds the profile name that is active while the call runs. That
    // lets the reset test prove that the window switched profiles before each call and not after
    // the last one.
    void set_fw_all_reset(int slot) override
    {
        const QString active = session.profile_name(
            session.shown_type());
        record(QStringLiteral("set_fw_all_reset(%1) %2").arg(slot).arg(active));
    }
    // The flag goes through arg() as a number, so true is logged as "setSkinView(1)".
    void setSkinView(bool on) override { record(QStringLiteral("setSkinView(%1)").arg(on)); }
    void change_language() override { record(QStringLiteral("change_language()")); }

    QWidget *page;

private:
    // Puts the page's type in front of the call: type 13 and "change_profile()" give
    // "keys13.change_profile()". The pages of a window write to one list, so a comparison also
    // covers the order of calls across pages.
    void record(const QString &call) { *log << QStringLiteral("keys%1.").arg(type()) + call; }
    QStringList *log;
    // The window's session: the active profile of the shown type.
    kv::Session session;
};

// A side page that is a bare widget and logs the device and language calls under its name, as in
// "speaker.set_device(8)".
class RecordingSidePage : public side_page_port
{
public:
    RecordingSidePage(const char *name, QWidget *parent, QStringList *log)
        : side_page_port(name, parent), page(new QWidget(parent)), name(name), log(log)
    {
    }
    QWidget *widget() override { return page; }
    void set_device(int type) override { *log << QStringLiteral("%1.set_device(%2)").arg(name).arg(type); }
    void change_language() override { *log << QStringLiteral("%1.change_language()").arg(name); }
    // Raises the port's own signal, so a test can play the user's "later" without a real firmware
    // page.
    void postpone() { emit main_fw_update_later(); }

    QWidget *page;

private:
    QString name;
    QStringList *log;
};

// A driver check whose start() does nothing but log the language, so choosing the headset sends no
// request. The base gets a default session because the overridden start() reads none.
class RecordingDriverCheck : public wirra_driver_check
{
public:
    RecordingDriverCheck(QObject *parent, QStringList *log) : wirra_driver_check(kv::Session{}, parent), log(log) {}
    void start(int language) override { *log << QStringLiteral("driver_check.start(%1)").arg(language); }

private:
    QStringList *log;
};

// A package list the test can change while the window runs. It returns a filled optional even when
// `names` is empty, which means "nothing is installed" and is a different case from having no list
// at all.
class ListedPackages : public kv::PackageList
{
public:
    std::optional<QStringList> installedPackageNames() const override { return names; }
    QStringList names;
};

// Receives the addresses given to QDesktopServices::openUrl(). The handler is called by slot name,
// so this has to be a QObject with a slot `open` that takes a QUrl; Q_OBJECT in a .cpp file is
// also why pages_test.moc is included at the end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Indexed by the integer value of side_page, so the order has to match that enum. The tests rely
// on the same numbers: side[0] is the speaker page, side[1] the microphone, side[2] the equaliser
// and side[3] the firmware page.
const char *const kSideNames[] = {"speaker", "mic", "eq", "firmware"};

// Starts windows on recording pages and remembers those pages, so that tests can compare what is
// visible and what was called. The usual order in a test is start(), discard the calls made so
// far, act, then compare the logs.
class PagesTest : public QuelmarTest
{
protected:

    // The fixture's services with the makers of key pages, side pages and driver check replaced.
    // The makers capture `this` and note each page as it is made, so a second start() in one test
    // overwrites the pointers of the first window.
    quelmar_services page_services()
    {
        quelmar_services s = services();
        s.key_page = [this](int type, QWidget *parent) {
            auto *page = new RecordingKeyPage(type, parent, &log, session);
            keys[type] = page;
            return page;
        };
        s.side_page_maker = [this](side_page which, QWidget *parent) {
            auto *page = new RecordingSidePage(kSideNames[static_cast<int>(which)], parent, &log);
            side[static_cast<int>(which)] = page;
            return page;
        };
        s.driver_check = [this](QObject *parent) { return new RecordingDriverCheck(parent, &log); };
        return s;
    }

    // The switchable pages by the names the tables below use.
    std::map<QString, QWidget *> pages(Quelmar &w)
    {
        std::map<QString, QWidget *> all;
        // These six types need their pages made by the time this runs: operator[] on a missing
        // type would insert a null pointer, and reading its page would crash.
        for (int type : {1, 5, 12, 6, 13, 14})
            all[QStringLiteral("keys%1").arg(type)] = keys[type]->page;
        all["lighting"] = light->widget();
        all["macro"] = w.keys()->macro_page();
        all["sync"] = sync->widget();
        all["settings"] = w.settings_page();
        all["performance"] = w.device_settings()->performance_page();
        all["mic"] = side[1]->page;
        all["eq"] = side[2]->page;
        all["speaker"] = side[0]->page;
        all["battery"] = w.device_settings()->battery_page();
        all["desk"] = w.device_settings()->desk_page();
        all["column"] = w.profile_column();
        return all;
    }
    // Names of the pages not hidden, sorted for comparison. isHidden() looks at the page's own
    // flag, whereas isVisible() would also be false whenever a parent is not on screen.
    QStringList visible(Quelmar &w)
    {
        QStringList names;
        for (const auto &[name, page] : pages(w))
            if (!page->isHidden())
                names << name;
        names.sort();
        return names;
    }
    // Gives a test a known start with every listed page showing. A name missing from visible()
    // afterwards was hidden by the step under test.
    void show_all(Quelmar &w)
    {
        for (const auto &[name, page] : pages(w))
            page->show();
    }
    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }
    // The expected list written as its complement. pages() names 17 pages, so hiding {"settings",
    // "sync"} leaves 15 names.
    QStringList all_but(Quelmar &w, const QStringList &hidden)
    {
        QStringList names;
        for (const auto &[name, page] : pages(w))
            if (!hidden.contains(name))
                names << name;
        return sorted(names);
    }
    // Picks a device as the program would: the session learns the shown type first, then the
    // window switches. A number the catalogue rejects still goes to the window but leaves the
    // session's shown type as it was.
    void choose(Quelmar &w, int type)
    {
        if (kv_catalogue::is_device_type(type))
            session.set_shown_type(type);
        w.main_device_select_device_view_check_function(type);
    }
    // Returns the entries and leaves the log empty in one step, so a later comparison sees just
    // the calls made after this one.
    QStringList take_log() { return std::exchange(log, {}); }

    // Ends the program by `way` and checks that the exit report reached the
    // keyboard and the pad.
    void end_program(const std::function<void(Quelmar &)> &way)
    {
        Quelmar &w = start(page_services());
        plug_keyboard_and_pad(w);
        // Plugging in the devices may have sent commands of its own; clearing them leaves the exit
        // reports as the whole content of the list.
        light->commands.clear();
        EXPECT_EQ(run_until_the_program_ends(&w, [&] { way(w); }), 0);
        // One send for type 1, the keyboard, and then one for type 4, the pad. The filter drops
        // other lighting calls, so those may occur without failing the test.
        EXPECT_EQ(light->take().filter("send_usb_cmd"), (QStringList{"send_usb_cmd(1)", "send_usb_cmd(4)"}));
        // The expected report is 64 bytes, all zero but the first. Both devices get the same
        // bytes, hence the same report twice below.
        QByteArray exitReport(64, '\0');
        exitReport[0] = char(0x41);
        EXPECT_EQ(light->commands, (QVector<QByteArray>{exitReport, exitReport}));
    }

    QStringList log;
    // Borrowed pointers, filled by the makers in page_services(); the widgets themselves belong to
    // the window.
    std::map<int, RecordingKeyPage *> keys;
    std::array<RecordingSidePage *, 4> side{};
};

TEST_F(PagesTest, DeviceChoiceShowsThePagesOfTheType)
{
    Quelmar &w = start(page_services());
    struct Case {
        int type;
        QStringList shown;  // null: everything but the settings and sync pages stays
        QStringList calls;
    };
    // An empty list marks the types that leave the pages alone. No row could mean "nothing shown"
    // by it, because the loop reads an empty `shown` as all pages but the settings and sync pages.
    const QStringList kStays;
    const Case cases[] = {
        {0, {"keys1", "column"}, {}},
        {1, {"keys1", "column"}, {}},
        {5, {"keys5", "column"}, {}},
        {12, {"keys12", "column"}, {}},
        {6, {"keys6", "column"}, {}},
        {13, {"keys13", "column"}, {}},
        {14, {"keys14", "column"}, {}},
        {2, {"lighting", "column"}, {}},
        {4, {"lighting", "column"}, {}},
        {19, {"lighting", "column"}, {}},
        {8, {"lighting", "column"}, {"driver_check.start(0)", "speaker.set_device(8)"}},
        {20, {"lighting", "column"}, {"speaker.set_device(20)"}},
        {10, kStays, {}},
        {11, kStays, {}},
        {15, kStays, {}},
        {kv_catalogue::kTypeCount, kStays, {}},
    };
    for (const Case &c : cases) {
        // Everything is shown again and both logs are emptied for each row, so a result does not
        // depend on the row before it.
        show_all(w);
        take_log();
        light->take();
        choose(w, c.type);
        const QStringList expected = c.shown.isEmpty() ? all_but(w, {"settings", "sync"}) : sorted(c.shown);
        EXPECT_EQ(visible(w), expected) << "type " << c.type;
        EXPECT_EQ(take_log(), c.calls) << "type " << c.type;
        // Checks the first lighting call alone, so selecting the effect view has to come before
        // any other lighting work. value(0) yields an empty string when nothing was called, which
        // fails the comparison instead of crashing.
        EXPECT_EQ(light->take().value(0), QStringLiteral("select_effect_view(%1)").arg(c.type));
    }
}

TEST_F(PagesTest, TheWindowsOwnPagesAnswerTheSwitchboard)
{
    Quelmar &w = start();  // the window's own key, speaker, microphone and equaliser pages
    struct Case {
        int type;
        int page;
        QWidget *shown;
    };
    const Case cases[] = {
        {1, main_menu::kCustomize, w.keys()->keyboard_assign_page_of(1)},
        {5, main_menu::kCustomize, w.keys()->keyboard_assign_page_of(5)},
        {12, main_menu::kCustomize, w.keys()->keyboard_assign_page_of(12)},
        {6, main_menu::kCustomize, w.keys()->mouse_assign_page(6)},
        {13, main_menu::kCustomize, w.keys()->mouse_assign_page(13)},
        {14, main_menu::kCustomize, w.keys()->mouse_assign_page(14)},
        {8, main_menu::kSpeaker, w.audio()->speaker_page()},
        {8, main_menu::kMic, w.audio()->mic_page()},
        {20, main_menu::kEqualizer, w.audio()->equalizer_page()},
    };
    // The nine pages that compete for the same place: three audio, three keyboard and three mouse
    // pages.
    QList<QWidget *> own{w.audio()->speaker_page(), w.audio()->mic_page(), w.audio()->equalizer_page()};
    for (int type : {1, 5, 12})
        own << w.keys()->keyboard_assign_page_of(type);
    for (int type : {6, 13, 14})
        own << w.keys()->mouse_assign_page(type);
    for (const Case &c : cases) {
        ASSERT_NE(c.shown, nullptr) << "type " << c.type;
        choose(w, c.type);
        // Choosing a device already opens its key page, so this is checked before the sub-page is
        // asked for. The audio pages are checked after that request alone.
        if (c.page == main_menu::kCustomize) {
            EXPECT_FALSE(c.shown->isHidden()) << "type " << c.type << " chosen";
        }
        w.main_menu_quel_change_view(c.page);
        // Exactly one of the nine may show. For type 8 with the microphone sub-page, the
        // microphone page is visible and the other eight are hidden.
        for (QWidget *page : own)
            EXPECT_EQ(page->isHidden(), page != c.shown) << "type " << c.type << " page " << c.page;
        EXPECT_TRUE(light->widget()->isHidden()) << "type " << c.type;
    }
    // The firmware page's "later" reaches the window through its port.
    QSignalSpy later(w.firmware()->port(), &side_page_port::main_fw_update_later);
    emit w.firmware()->page()->main_fw_update_later();
    EXPECT_EQ(later.size(), 1);
}

TEST_F(PagesTest, DeviceChoiceShowsTheStoredSlotAndSetsUpTheMouse)
{
    Quelmar &w = start(page_services());
    readini store;
    // The store counts slots from 1 and the window from 0: the stored 4 has to come back as button
    // 3, column slot 3 and the name "PROFILE 4".
    store.write_profile_number(w.top_menu()->makeMap_profile_number(4), kv_catalogue::device_folder(13));
    // Emptying the object name first makes a non-empty name later a proof that the picture was set
    // again by the choice.
    w.device_settings()->performance_page()->picture()->setObjectName(QString());
    choose(w, 13);
    EXPECT_TRUE(w.top_menu()->slot_button(3)->isChecked());
    EXPECT_EQ(w.profile_column()->current_profile_slot(), 3);
    EXPECT_EQ(session.profile_name(13), QStringLiteral("PROFILE 4"));
    // The performance page took the wired mouse's picture.
    EXPECT_FALSE(w.device_settings()->performance_page()->picture()->objectName().isEmpty());
    // Setting up the mouse fills the performance page in the background; choosing the device must
    // not bring that page up.
    EXPECT_TRUE(w.device_settings()->performance_page()->isHidden());
}

TEST_F(PagesTest, WirraProDriverCheckOnlyWithoutTheInstallLog)
{
    Quelmar &w = start(page_services());
    choose(w, 8);
    choose(w, 8);
    // Two choices give two starts: the window does not remember that it has already asked. The
    // filter leaves out the speaker page's set_device entries.
    EXPECT_EQ(take_log().filter("driver_check"), (QStringList{"driver_check.start(0)", "driver_check.start(0)"}));

    // The log is created empty, so it is the file's presence that stops the check, not its
    // content. It is looked up again at each choice, as the running window picks it up without a
    // restart.
    QDir().mkpath(root + "/Drive");
    QFile log_file(root + "/Drive/CMInstall.log");
    ASSERT_TRUE(log_file.open(QIODevice::WriteOnly));
    log_file.close();
    choose(w, 8);
    EXPECT_TRUE(take_log().filter("driver_check").isEmpty());
}

TEST_F(PagesTest, TheWindowKeepsOneDriverCheckerAtATime)
{
    // Uses the plain services() and not page_services(), so the window builds its real checker and
    // its AutoUpdate child can be counted.
    Quelmar &w = start(services());
    choose(w, 8);
    choose(w, 8);
    // No update service is set: the request is not sent and the one checker waits.
    ASSERT_EQ(w.findChildren<wirra_driver_check *>().size(), 1);
    wirra_driver_check *check = w.findChildren<wirra_driver_check *>().value(0);
    ASSERT_TRUE(check->running());
    ASSERT_EQ(check->findChildren<AutoUpdate *>().size(), 1);
    // Its reply released it; the next choice makes a new one.
    emit check->findChild<AutoUpdate *>()->driverCheckFinished();
    // An object released with deleteLater() goes away when its deferred delete event is handled.
    // No event loop runs here, so the event is delivered by hand; without that the AutoUpdate
    // child would still be found below. The checker itself survives and is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(check->running());
    EXPECT_TRUE(check->findChildren<AutoUpdate *>().isEmpty());
    choose(w, 8);
    EXPECT_TRUE(check->running());
}

TEST_F(PagesTest, CalderHeadsetOpensTheStorePageOnlyWithAPackageListAndAnAddress)
{
    UrlCatcher catcher;
    // From here on https links go to the catcher and no browser opens.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const QString links = readini::system_file_path(QLatin1String(kv_links::kLinksFile));
    QDir().mkpath(QFileInfo(links).path());
    ASSERT_TRUE(kv_ini::write_text(links, QStringLiteral("/Setting/sound_app_store"),
                                   QStringLiteral("https://store.example/sound")));
    {
        Quelmar &w = start(page_services());
        choose(w, 20);  // no package list, as on Linux
        EXPECT_TRUE(catcher.opened.isEmpty());
        // Ends the first window before the second one starts. The block keeps its reference `w`
        // from being used after this.
        window.reset();
    }
    // The test keeps its own share of the list, so it can change the names after the services have
    // moved into the window.
    auto packages = std::make_shared<ListedPackages>();
    quelmar_services s = page_services();
    s.packages = packages;
    Quelmar &w = start(std::move(s));
    // Filled after the window has started, so the choice below passes only if the list is read at
    // the time of the choice. With the app in the list the store page stays closed.
    packages->names = QStringList{QStringLiteral("DTSInc.DTSSoundUnbound_1.0_x64__t5j2fzbtdg37r")};
    choose(w, 20);
    EXPECT_TRUE(catcher.opened.isEmpty());
    packages->names.clear();
    choose(w, 20);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://store.example/sound"))}));
    // With the address emptied and the app still absent, the count stays at 1. The links file is
    // therefore read at each choice too, and an empty address opens nothing.
    ASSERT_TRUE(kv_ini::write_text(links, QStringLiteral("/Setting/sound_app_store"), QString()));
    choose(w, 20);
    EXPECT_EQ(catcher.opened.size(), 1);
    // The handler table belongs to the whole process, so the entry is removed to keep later tests'
    // https links away from this catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST_F(PagesTest, SubPageChoiceShowsItsPage)
{
    Quelmar &w = start(page_services());
    QSignalSpy batteryStart(w.device_settings(), &device_settings_controller::Batery_update_start);
    const QStringList kAllKeys{"keys1", "keys5", "keys12", "keys6", "keys13", "keys14"};
    // The key pages of the types other than `type`.
    const auto others = [&kAllKeys](int type) {
        QStringList keys = kAllKeys;
        keys.removeAll(QStringLiteral("keys%1").arg(type));
        return keys;
    };
    struct Case {
        int type;
        int page;
        QStringList hidden;  // besides the settings page
        QStringList calls;
    };
    const QStringList none;
    // Each row names what the sub-page hides; names not in a row stay visible. Row {1, 2} hides
    // ten pages, and with the settings page eleven of 17, which leaves macro, mic, eq, speaker,
    // desk and column. A sub-page that does not suit the type, or a number outside the menu such
    // as 11 or -1, hides the settings page alone.
    const Case cases[] = {
        {1, 0, others(1) + QStringList{"lighting", "macro", "sync", "performance", "mic", "eq", "speaker", "battery",
                                       "desk"}, {"keys1.re_set_macro_file()"}},
        {13, 0, others(13) + QStringList{"lighting", "macro", "sync", "performance", "mic", "eq", "speaker", "battery",
                                         "desk"}, {"keys13.re_set_macro_file()"}},
        {4, 0, none, {}},
        {0, 0, none, {}},
        {1, 1, kAllKeys + QStringList{"macro", "sync", "performance", "mic", "eq", "speaker", "battery", "desk"}, {}},
        {4, 1, {"performance", "mic", "eq", "speaker", "battery", "desk"}, {}},
        {10, 1, none, {}},
        {1, 2, kAllKeys + QStringList{"lighting", "sync", "performance", "battery"}, {}},
        {6, 3, others(6) + QStringList{"lighting", "sync", "macro", "performance", "battery", "desk"},
         {"keys6.re_set_macro_file()"}},
        {2, 3, none, {}},
        {1, 4, kAllKeys + QStringList{"lighting", "macro", "performance", "desk"}, {}},
        {6, 5, kAllKeys + QStringList{"lighting", "macro", "sync", "battery", "desk"}, {}},
        {8, 6, kAllKeys + QStringList{"lighting", "macro", "sync", "mic", "eq", "battery", "desk"}, {}},
        {8, 7, kAllKeys + QStringList{"lighting", "macro", "sync", "speaker", "eq", "battery", "desk"}, {}},
        {20, 8, kAllKeys + QStringList{"lighting", "macro", "sync", "speaker", "mic", "battery", "desk"}, {}},
        {14, 9, kAllKeys + QStringList{"lighting", "macro", "sync", "speaker", "eq", "mic", "performance", "desk"}, {}},
        {19, 10, kAllKeys + QStringList{"lighting", "macro", "sync", "speaker", "eq", "mic", "performance", "battery"},
         {}},
        {1, 11, none, {}},
        {1, -1, none, {}},
    };
    for (const Case &c : cases) {
        show_all(w);
        take_log();
        batteryStart.clear();
        // The type is set straight in the session and not through choose(), which would already
        // switch pages and add calls of its own.
        session.set_shown_type(c.type);
        w.main_menu_quel_change_view(c.page);
        EXPECT_EQ(visible(w), all_but(w, c.hidden + QStringList{"settings"})) << "type " << c.type << " page " << c.page;
        EXPECT_EQ(take_log(), c.calls) << "type " << c.type << " page " << c.page;
        // Opening the battery page, sub-page 9, has to raise the start signal once; the other
        // sub-pages must not raise it.
        EXPECT_EQ(batteryStart.size(), c.page == 9 ? 1 : 0);
    }
}

TEST_F(PagesTest, SlotThreeSwitchesTheTarsisKeyboardAndReappliesItsLighting)
{
    // Runs on the window's own key pages, so that switching the slot produces real device reports
    // to compare.
    Quelmar &w = start();
    plug_keyboard_and_pad(w);
    ASSERT_EQ(session.shown_type(), 1);
    light->commands.clear();
    traces.clear();

    w.top_menu()->slot_button(2)->click();

    // Builds a 64-byte report from its leading bytes and fills the rest with zeros.
    auto report = [](std::initializer_list<int> bytes) {
        QByteArray r(64, '\0');
        int i = 0;
        for (int b : bytes)
            r[i++] = char(b);
        return r;
    };
    // Compares number, order and all 64 bytes of the reports, so an extra or swapped report fails
    // as well.
    EXPECT_EQ(light->commands, (QVector<QByteArray>{report({0x51, 0, 0, 0, 2}), report({0x50, 0}), report({0x40, 0x61})}));
    // The same slot appears in two countings: 3 in the session and the store, which count from 1,
    // and 2 for the window and the column, which count from 0, like the button clicked above.
    EXPECT_EQ(w.session().profile_number(1), 3);
    EXPECT_EQ(session.profile_name(1), QStringLiteral("PROFILE 3"));
    EXPECT_EQ(w.chosen_profile_slot(), 2);
    EXPECT_EQ(w.profile_column()->current_profile_slot(), 2);
    EXPECT_EQ(readini().read_profile_slot(kv_catalogue::device_folder(1)), 3);
    const QStringList calls = light->take();
    // Lighting calls before the reload are ignored, but nothing may follow these two. The colours
    // have to be reloaded before the lighting is applied, or the old profile's colours would go
    // out.
    EXPECT_EQ(calls.mid(calls.indexOf("reload_profile_colors()")),
              (QStringList{"reload_profile_colors()", "read_light_apply_by_device(1,1)"}));
    EXPECT_TRUE(traces.contains("log_init_do=log_init_log_init_do..."));
    EXPECT_FALSE(w.title_bar()->button(QStringLiteral("MainControlView_re"))->isVisible());
}

TEST_F(PagesTest, SlotThreeOnTheWiredMouseSwitchesItsPageAndReloadsThePerformancePage)
{
    Quelmar &w = start(page_services());
    choose(w, 13);
    take_log();
    light->take();
    w.device_settings()->performance_page()->picture()->setObjectName(QString());

    // Takes the slot counted from 1, while the key page is given it counted from 0: 3 here becomes
    // change_fw_profile(2) below.
    w.main_menu_quel_change_use_file_neme(3);

    EXPECT_EQ(take_log(), QStringList{"keys13.change_fw_profile(2)"});
    EXPECT_FALSE(w.device_settings()->performance_page()->picture()->objectName().isEmpty());
    EXPECT_EQ(w.session().profile_number(13), 3);
    EXPECT_EQ(light->take(), (QStringList{"reload_profile_colors()", "read_light_apply_by_device(13,1)"}));

    // Slots outside 1..6 change nothing.
    for (int n : {0, 7, -1})
        w.main_menu_quel_change_use_file_neme(n);
    EXPECT_TRUE(take_log().isEmpty());
    EXPECT_EQ(w.session().profile_number(13), 3);
}

TEST_F(PagesTest, ProfileColumnChoiceResendsTheKeyTableAndItsListChangeReappliesTheLighting)
{
    Quelmar &w = start(page_services());
    // The new name has to be stored for all seven types, but the key table is resent for four of
    // them: 13, 14 and 4 are missing from the log expected below.
    for (int type : {1, 5, 12, 6, 13, 14, 4}) {
        session.set_shown_type(type);
        emit w.profile_column()->left_profile_change_profile(QStringLiteral("MY PROFILE"));
        EXPECT_EQ(session.profile_name(type), QStringLiteral("MY PROFILE"));
    }
    EXPECT_EQ(take_log(), (QStringList{"keys1.change_profile()", "keys5.change_profile()", "keys12.change_profile()",
                                       "keys6.change_profile()"}));

    // The loop ended on type 4, so the keyboard is chosen again before the list change is tried.
    session.set_shown_type(1);
    light->take();
    emit w.profile_column()->left_profile_profile_set();
    // A change of the profile list reloads the pattern and applies the lighting with 0 as second
    // argument, where a slot switch passes 1.
    EXPECT_EQ(light->take(), (QStringList{"reload_pattern()", "read_light_apply_by_device(1,0)"}));
}

TEST_F(PagesTest, ResetButtonResetsTheSixSlotsThenWritesTheDefaultLighting)
{
    Quelmar &w = start(page_services());
    choose(w, 1);
    take_log();
    light->take();

    emit w.title_bar()->main_control_re_btn();

    // Slots count from 0 and names from 1, so the list runs from "set_fw_all_reset(0) PROFILE 1"
    // to "set_fw_all_reset(5) PROFILE 6". It holds only if the active profile moves along with the
    // slot.
    QStringList expected;
    for (int slot = 0; slot < 6; ++slot)
        expected << QStringLiteral("keys1.set_fw_all_reset(%1) PROFILE %2").arg(slot).arg(slot + 1);
    EXPECT_EQ(take_log(), expected);
    // Eight lighting calls in all: the custom colours are reset once per slot, then the default
    // lighting is written and applied a single time at the end.
    QStringList lighting;
    for (int slot = 0; slot < 6; ++slot)
        lighting << QStringLiteral("reset_customized_color()");
    lighting << "write_default_lighting()" << "read_light_apply_by_device(1,0)";
    EXPECT_EQ(light->take(), lighting);
    // The reset walks through all six profiles and has to return to the first, not stay on the
    // sixth.
    EXPECT_EQ(session.profile_name(1), QStringLiteral("PROFILE 1"));
}

TEST_F(PagesTest, SettingsButtonShowsTheSettingsPageAlone)
{
    Quelmar &w = start(page_services());
    show_all(w);
    // The button toggles the page. show_all() left it visible, so without this line the press
    // would close it.
    w.settings_page()->hide();  // opened from another page
    emit w.title_bar()->main_control_box_btn();
    EXPECT_EQ(visible(w), QStringList{"settings"});
    // The settings page belongs to no sub-page, so the menu's buttons go away while it is open.
    // Page ids run from 1 to kPageCount inclusive.
    for (int id = 1; id <= main_menu::kPageCount; ++id)
        EXPECT_TRUE(w.top_menu()->page_button(id)->isHidden());
    // Any later choice takes it away again.
    w.main_menu_quel_change_view(main_menu::kLighting);
    EXPECT_TRUE(w.settings_page()->isHidden());
}

// A second press of the gear leads back: to the no-device page without a
// device, to the device's pages with one.
TEST_F(PagesTest, TheGearTogglesTheSettingsPage)
{
    Quelmar &w = start(page_services());
    const QPoint middle(600, 450);
    emit w.title_bar()->main_control_box_btn();
    ASSERT_FALSE(w.settings_page()->isHidden());
    EXPECT_TRUE(w.no_device_page()->isHidden());  // its message would show through
    emit w.title_bar()->main_control_box_btn();
    EXPECT_TRUE(w.settings_page()->isHidden());
    EXPECT_FALSE(w.no_device_page()->isHidden());
    // childAt() returns the topmost widget at that point, so this tests the stacking order and not
    // just the flag. The ancestor test allows for a label or other child of the page lying there.
    QWidget *top = w.childAt(middle);
    EXPECT_TRUE(top == w.no_device_page() || w.no_device_page()->isAncestorOf(top));

    plug_keyboard_and_pad(w);
    // Leaves the key page for the lighting page first, so the return below shows that closing the
    // settings leads to the device's key page and not to the page last open.
    w.main_menu_quel_change_view(main_menu::kLighting);
    emit w.title_bar()->main_control_box_btn();
    EXPECT_EQ(visible(w), QStringList{"settings"});
    emit w.title_bar()->main_control_box_btn();
    // As when the keyboard is chosen: its key page, the column and the menu.
    EXPECT_TRUE(w.settings_page()->isHidden());
    EXPECT_EQ(visible(w), (QStringList{"column", "keys1"}));
    EXPECT_FALSE(w.top_menu()->page_button(main_menu::kLighting)->isHidden());
}

// The SYNC page spans the profile column's place; the column, shown beside
// it, keeps its buttons on top.
TEST_F(PagesTest, TheProfileColumnTakesItsClicksOnTheSyncPage)
{
    Quelmar &w = start(page_services());
    plug_keyboard_and_pad(w);
    sync->widget()->setGeometry(0, 140, 1100, 606);  // where the program's own SYNC page lies
    w.main_menu_quel_change_view(4);
    ASSERT_FALSE(sync->widget()->isHidden());
    ASSERT_FALSE(w.profile_column()->isHidden());
    // Each button's centre is mapped to window coordinates, and the topmost widget there has to be
    // the button or a child of it. Were the SYNC page raised above the column, it would be found
    // instead and would take the clicks.
    for (QPushButton *button : w.profile_column()->findChildren<QPushButton *>()) {
        const QPoint at = button->mapTo(&w, button->rect().center());
        QWidget *top = w.childAt(at);
        EXPECT_TRUE(top == button || button->isAncestorOf(top)) << at.x() << "," << at.y();
    }
}

TEST_F(PagesTest, FirmwarePagePostponeEndsTheProgramWithTheExitReport)
{
    // side[3] is read when the action runs, after end_program() has started the window and the
    // page exists.
    end_program([this](Quelmar &) { side[3]->postpone(); });
}

TEST_F(PagesTest, LayoutChangeEndsTheProgramWithTheExitReport)
{
    end_program([](Quelmar &w) { emit w.settings_page()->main_setting_layout_change(); });
}

TEST_F(PagesTest, LanguageChangeLoadsFilesForTheFirstFourAndRetranslates)
{
    // Translation files that load (a bare header) under the program's folder.
    QDir().mkpath(appDir + "Language");
    static const char kMagic[] = "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd";
    // All five files exist, so a row that expects en.qm for another language is not explained by a
    // missing file.
    for (const char *name : {"en", "tc", "cn", "ge", "fr"}) {
        QFile qm(appDir + "Language/" + name + ".qm");
        ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
        // The length is given so that the terminating zero of the literal stays out of the file.
        qm.write(kMagic, 16);
    }
    Quelmar &w = start(page_services());
    QTranslator *translator = w.findChild<QTranslator *>();
    ASSERT_NE(translator, nullptr);
    // Written as UTF-8 bytes, so the font name does not depend on the encoding of this source
    // file.
    const QString chinese = QString::fromUtf8("\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94");
    struct Case {
        int language;
        const char *file;
        QString font;
    };
    // The order of the rows matters. Language 5 loads nothing and keeps what the row before it
    // left, which is en.qm; placed right after language 1 it would have to expect tc.qm and the
    // Chinese font.
    const Case cases[] = {
        {2, "Language/cn.qm", chinese},
        {0, "Language/en.qm", "Arial Unicode MS"},
        {1, "Language/tc.qm", chinese},
        {3, "Language/en.qm", "Arial Unicode MS"},
        {5, "Language/en.qm", "Arial Unicode MS"},  // as it was
    };
    for (const Case &c : cases) {
        take_log();
        light->take();
        emit w.settings_page()->main_setting_language_change(c.language);
        EXPECT_EQ(translator->filePath(), appDir + c.file) << "language " << c.language;
        EXPECT_EQ(session.font_family(), c.font) << "language " << c.language;
        // Of the six key pages just those of types 1 and 5 are told to retranslate, and no side
        // page is.
        EXPECT_EQ(take_log(), (QStringList{"keys1.change_language()", "keys5.change_language()"}));
        EXPECT_EQ(light->take(), QStringList{"change_language()"});
    }
}

TEST_F(PagesTest, ThemeChangeAppliesAndStoresTheStyleSheet)
{
    for (const char *name : {"quel_qss.qss", "sorra1_qss.qss", "sorra2_qss.qss"}) {
        QFile sheet(appDir + name);
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        // Adding '\0' as a char puts a real zero byte inside the file. The style sheet has to end
        // there, so "trailing bytes" must not show up in the comparison below. The first letter of
        // the file name marks the sheet: a name starting with s gives "#s00".
        sheet.write(QByteArray("QLabel{color:#") + name[0] + "00;}" + '\0' + "trailing bytes");
    }
    Quelmar &w = start(page_services());
    emit w.settings_page()->main_setting_theme_change(1);
    EXPECT_EQ(w.styleSheet(), QStringLiteral("QLabel{color:#s00;}"));
    EXPECT_EQ(readini().read_skin_setting(), 1);
    // A theme without a sheet clears the window's style but is not stored, so the setting on disk
    // stays at 1.
    emit w.settings_page()->main_setting_theme_change(7);
    EXPECT_EQ(w.styleSheet(), QString());
    EXPECT_EQ(readini().read_skin_setting(), 1);
}

TEST_F(PagesTest, StoredMouseSkinShowsOnTheSettingsPageAtStartUp)
{
    // Written before the window starts, since the test is about what start-up reads.
    ASSERT_TRUE(readini().write__skin_setting(2));
    // The character-edition mouse was found before the page is filled.
    quelmar_services s = page_services();
    s.session.set_skin(2, true);
    Quelmar &w = start(std::move(s));
    // The combo box is filled some time after start(), so its text is waited for and not read at
    // once.
    ASSERT_TRUE(wait_until([&] { return w.settings_page()->themeCombo()->currentText() == "Sorra Mouse"; }));
    // Filling the combo box must not be taken for a choice by the user and overwrite the stored
    // skin.
    EXPECT_EQ(readini().read_skin_setting(), 2);
}

TEST_F(PagesTest, SkinChangeReachesTheKeyPagesOfItsModel)
{
    Quelmar &w = start(page_services());
    take_log();
    // Calls the device handler directly, as if the device had just been found; no handle is needed
    // for the skin to change. Number 11 sets skin 1 and reaches the page of type 1 alone, and
    // number 10 below sets skin 2 and reaches type 6.
    w.devices()->return_usb_dev_handle_function(11, nullptr);  // the character-edition keyboard
    EXPECT_EQ(take_log(), QStringList{"keys1.setSkinView(1)"});
    EXPECT_TRUE(w.session().skin(1));
    w.devices()->return_usb_dev_handle_function(10, nullptr);  // the character-edition mouse
    EXPECT_EQ(take_log(), QStringList{"keys6.setSkinView(1)"});
    EXPECT_TRUE(w.session().skin(2));
}

} // namespace

#include "pages_test.moc"

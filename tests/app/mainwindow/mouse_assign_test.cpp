// The main window with the mice's button-assignment pages on a recording
// lighting page: the pages are made hidden, their calls reach the lighting
// page, the mice's click reports run the pages' launches, and the firmware
// report, the top menu's profile choice and the wireless mouse's arrival and
// removal reach the pages.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "keys/assign/home_view_mouse_assign.h"
#include "pictures/customize_view.h"
#include "platform/program_start.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace mainwindow_test;

namespace {

// The device types that have a button-assignment page; the tests below loop over them to hold all
// three to the same behaviour.
constexpr int kMice[] = {6, 14, 13};

// Stands in for the program starter: it launches nothing, notes the path with its arguments in
// brackets, and returns a fixed result. A call without arguments reads "/bin/sh []".
struct RecordingStarter : kv::ProgramStarter {
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &arguments, int) override
    {
        calls << path + QStringLiteral(" [") + arguments.join(QLatin1Char(' ')) + QLatin1Char(']');
        return {true, true, 1, false};
    }
    QStringList calls;
};
// Notes each address and reports success, so no browser is opened.
struct RecordingOpener : kv_assign::UrlOpener {
    bool open(const QUrl &url) override
    {
        urls << url.toString();
        return true;
    }
    QStringList urls;
};

// The receiver and the cable of the wireless mouse, as the hot-plug layer reports them.
QStringList receiver_paths() { return device_paths(0x1026, {{0, 3, 1}, {1, 3, 3}}, {1, 0x40}); }
// The product id differs from the receiver's, 0x1027 against 0x1026, so the window can tell the
// cable from the receiver when either arrives or leaves.
QStringList cable_paths() { return device_paths(0x1027, {{0, 3, 1}, {1, 3, 3}}, {1, 0x41}); }

class MouseAssignWindowTest : public QuelmarTest {
protected:
    // Writes an assignment table into the profile the session currently has for this type, so the
    // profile name must already be set. The three lists run in parallel, one entry per row. A
    // failed assertion here leaves only this helper, not the calling test.
    void storeTable(int type, const QStringList &types, const QStringList &values, const QStringList &extras)
    {
        readini store;
        const QString profile = session.profile_name(type);
        ASSERT_FALSE(profile.isEmpty()) << type;
        ASSERT_TRUE(store.writeini_macro_system_file(kv_profile::key_macro_group_map(types, values, extras, 10),
                                                     profile, type));
    }
};

TEST_F(MouseAssignWindowTest, PagesAreMadeHiddenAndTheirCallsReachTheLightingPage)
{
    Quelmar &w = start();
    for (int type : kMice) {
        home_view_mouse_assign *page = w.keys()->mouse_assign_page(type);
        ASSERT_NE(page, nullptr) << type;
        EXPECT_EQ(page->parentWidget(), &w);
        EXPECT_EQ(page->geometry(), QRect(230, 140, 960, 620));
        EXPECT_TRUE(page->isHidden());

        // The mouse has to be the shown type before its page is used, because the calls on the
        // lighting page are meant for the current mouse.
        session.set_shown_type(type);
        emit light->effect_usb_fw_version(type, 0);  // profile info and read-back
        // Empties the record of what the firmware report caused, so the next comparison sees only
        // the calls made by APPLY.
        light->take();
        // Selects the button whose code is 141; the same code comes back as the first argument of
        // the single-key and macro calls below.
        emit page->customize()->onResult(7, QString(), 141);
        page->typeCombo()->setCurrentIndex(8);
        page->applyButton()->click();
        EXPECT_EQ(light->take(), (QStringList{"mouse_single_key(141,161)", "mouse_write()"})) << type;
        page->commands().applyFunction(kv_mouse_assign::AssignType::KeyFunction, 204);
        const QStringList shortcut = light->take();
        // The size is asserted before the entries are indexed. A shortcut goes out as a macro on
        // button 141, not as a single key.
        ASSERT_EQ(shortcut.size(), 3) << type;
        EXPECT_TRUE(shortcut[0].startsWith("mouse_macro(141,0,{")) << shortcut[0].toStdString();
        EXPECT_TRUE(shortcut[0].endsWith("},1)"));
        page->resetButton()->click();
        EXPECT_EQ(light->take(), (QStringList{"mouse_reset_profile(1)", "mouse_write()"})) << type;
        page->change_fw_profile(2);
        EXPECT_EQ(light->take(), QStringList{"mouse_change_profile(2)"}) << type;
    }
    // Type 1 is not a mouse, so asking for its page gives null rather than some other mouse's
    // page.
    EXPECT_EQ(w.keys()->mouse_assign_page(1), nullptr);
}

TEST_F(MouseAssignWindowTest, ClickReportsRunTheLaunchesOfTheirMouse)
{
    Quelmar &w = start();
    RecordingStarter starter;
    RecordingOpener opener;
    // Each mouse's click report of the lighting page.
    auto report = [this](int type, int code) {
        // Each mouse has its own signal, so a report sent through the wrong one would reach
        // another mouse's page. The last branch serves type 13.
        if (type == 6)
            emit light->light_cmd_mouse_key_flag(code);
        else if (type == 14)
            emit light->light_cmd_CalderMouseW_key_flag(code);
        else
            emit light->light_cmd_moravelmouse_key_flag(code);
    };
    for (int type : kMice) {
        home_view_mouse_assign *page = w.keys()->mouse_assign_page(type);
        // The recorders go in before any click is reported, so no real program or browser is
        // started.
        page->setLaunchers(&starter, &opener);
        emit light->effect_usb_fw_version(type, 0);
        // Only rows 2 and 6, counted from 0, hold a launch, both of kind 5. The extra value tells
        // them apart: "0" goes to the program starter and "1" to the address opener.
        storeTable(type, {"0", "0", "5", "0", "0", "0", "5"},
                   {"", "", "/bin/sh", "", "", "", "https://a.example/"}, {"", "", "0", "", "", "", "1"});
        page->home_macro_array_cmd_read_function();
        starter.calls.clear();
        opener.urls.clear();
        // Five clicks are reported but only two launches may follow, one of each sort. The other
        // three must start nothing.
        for (int code : {144, 141, 136, 135, 146})
            report(type, code);
        EXPECT_EQ(starter.calls, QStringList{"/bin/sh []"}) << type;
        EXPECT_EQ(opener.urls, QStringList{"https://a.example/"}) << type;
    }
}

TEST_F(MouseAssignWindowTest, TheFirmwareReportReadsTheTableBackUnlessAnUpdateIsDue)
{
    Quelmar &w = start();
    home_view_mouse_assign *page = w.keys()->mouse_assign_page(13);
    emit light->effect_usb_fw_version(13, 0);
    storeTable(13, {"8", "2"}, {"", "M1"}, {"", "0"});
    // With an update due, the report must not read the table, so row 0 keeps its default text
    // although a stored table is waiting. Once the flag is 0 the same report loads it: kind 8
    // shows "disable" and kind 2 shows its value, M1.
    light->mouseUpdate = 1;
    emit light->effect_usb_fw_version(13, 0);
    EXPECT_EQ(page->customize()->row(0)->text(), QStringLiteral("LEFT CLICK"));
    light->mouseUpdate = 0;
    emit light->effect_usb_fw_version(13, 0);
    EXPECT_EQ(page->customize()->row(0)->text(), QStringLiteral("disable"));
    EXPECT_EQ(page->customize()->row(1)->text(), QStringLiteral("M1"));
}

TEST_F(MouseAssignWindowTest, TheTopMenusProfileBecomesTheMousesProfile)
{
    Quelmar &w = start();
    session.set_shown_type(13);
    readini store;
    // Slot 3 is stored in the mouse's folder before the menu's signal is sent, and the record is
    // then emptied so that only the switch itself is compared.
    ini_group_map slot;
    slot[QStringLiteral("profile_file")][QStringLiteral("number")] = QStringLiteral("3");
    ASSERT_TRUE(store.write_profile_number(slot, kv_catalogue::device_folder(13)));
    light->take();
    emit w.top_menu()->main_menu_sat_use_file_name(3);
    // The mouse switches its profile, then the slot's lighting is re-applied.
    EXPECT_EQ(light->take(), (QStringList{"mouse_change_profile(2)", "reload_profile_colors()",
                                          "read_light_apply_by_device(13,1)"}));
    EXPECT_EQ(w.session().profile_number(13), 3);
    // Reset names the profile counting from 1, so it now says 3, while the switch above counted
    // from 0 and said 2. Mixing the two would address the neighbouring profile.
    w.keys()->mouse_assign_page(13)->resetButton()->click();
    EXPECT_EQ(light->take(), (QStringList{"mouse_reset_profile(3)", "mouse_write()"}));

    // A keyboard's profile is no mouse page's business.
    session.set_shown_type(1);
    // Only the mouse calls are filtered out and checked, since a keyboard's profile choice may
    // still cause other lighting calls.
    emit w.top_menu()->main_menu_sat_use_file_name(2);
    EXPECT_TRUE(light->take().filter("mouse_").isEmpty());
}

TEST_F(MouseAssignWindowTest, TheKeyAssignmentViewShowsThePageOfTheCurrentMouse)
{
    Quelmar &w = start();
    // The view change picks the page from the shown type, so this has to come first. The other two
    // mice's pages must stay hidden, and leaving the view hides this one again.
    session.set_shown_type(14);
    w.main_menu_quel_change_view(main_menu::kCustomize);
    EXPECT_FALSE(w.keys()->mouse_assign_page(14)->isHidden());
    EXPECT_TRUE(w.keys()->mouse_assign_page(6)->isHidden());
    EXPECT_TRUE(w.keys()->mouse_assign_page(13)->isHidden());
    w.main_menu_quel_change_view(main_menu::kLighting);
    EXPECT_TRUE(w.keys()->mouse_assign_page(14)->isHidden());
}

TEST_F(MouseAssignWindowTest, TheWirelessIconFollowsTheReceiverAndTheCable)
{
    Quelmar &w = start();
    QLabel *icon = w.keys()->mouse_assign_page(14)->customize()->stateIcon();
    ASSERT_NE(icon, nullptr);
    // A marker name that neither state uses, so the wait below can end only when the arrival has
    // really set the icon.
    icon->setObjectName(QStringLiteral("unset"));
    hotplug.arrive(receiver_paths());
    ASSERT_TRUE(wait_until([&] { return icon->objectName() == QLatin1String("wireless_icon"); }));

    // The cable while the receiver is there: the mouse is not on the air.
    w.session().shared().wirelessReceiver = true;
    hotplug.arrive(cable_paths());
    ASSERT_TRUE(wait_until([&] { return icon->objectName() == QLatin1String("No_wireless_icon"); }));
    // A later firmware report must keep the icon as the cable left it, even though the receiver
    // flag is still set.
    emit light->effect_usb_fw_version(14, 0);
    EXPECT_EQ(icon->objectName(), QStringLiteral("No_wireless_icon"));

    // The removal is checked at once, without waiting as for the arrivals, so the icon must change
    // before leave() returns.
    hotplug.leave(cable_paths());
    EXPECT_EQ(icon->objectName(), QStringLiteral("wireless_icon"));
    emit light->effect_usb_fw_version(14, 0);
    EXPECT_EQ(icon->objectName(), QStringLiteral("wireless_icon"));
}

} // namespace

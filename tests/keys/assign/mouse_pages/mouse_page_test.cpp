// The mice's assignment pages offscreen: choosing a button in the panel, the
// base types and what APPLY sends, one table for the three mice.
#include "core/session.h"
#include <gtest/gtest.h>

#include "keys/assign/home_gameing_view.h"
#include "keys/assign/home_launch_application_view.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_mouse_view.h"
#include "keys/assign/home_signle_view.h"
#include "keys/assign/home_view_mice.h"
#include "keys/tables/key_table_devices.h"

#include "pictures/customize_view.h"
#include "platform/program_start.h"
#include "tests/core/profile_files/profile_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kv_mouse_assign::AssignRow;
using kv_mouse_assign::rowsFromStored;

// Records what a launch button would start or open.
struct RecordingStarter : kv::ProgramStarter {
    // Nothing is started: the call is noted as the path with its arguments in brackets, so a
    // program without arguments reads "/bin/sh []", and a fixed result goes back to the page.
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &arguments, int) override
    {
        calls << path + QStringLiteral(" [") + arguments.join(QLatin1Char(' ')) + QLatin1Char(']');
        return {true, true, 1, false};
    }
    QStringList calls;
};
struct RecordingOpener : kv_assign::UrlOpener {
    // Notes the address in QUrl's own text form and reports success without opening anything.
    bool open(const QUrl &url) override
    {
        urls << url.toString();
        return true;
    }
    QStringList urls;
};

// Builds a page for one of the three mice and turns the signals it sends into lines of text in one
// list. Since all signals append to the same list, a test can check what was sent and in which
// order. The list outlives a page, so tests that build several pages clear it in between.
class MousePageTest : public ProfileFilesTest {
protected:
    // The window\'s session the pages are made with.
    kv::Session session;
    // The types in use are 6, 14 and 13; whatever is neither 6 nor 14 gets the moravelmouse page.
    // The session is shared by the pages of a test, so the shown type is set anew for each one.
    std::unique_ptr<home_view_mouse_assign> page(int type)
    {
        session.set_shown_type(type);
        std::unique_ptr<home_view_mouse_assign> p;
        if (type == 6)
            p = std::make_unique<home_view_trsmouse>(store, session);
        else if (type == 14)
            p = std::make_unique<home_view_CalderMouseWIFI>(store, session);
        else
            p = std::make_unique<home_view_moravelmouse>(store, session);
        // The same name is used by the tests when they write or read a stored table, so page and
        // test work on one profile.
        p->commands().setProfileName("PROFILE 1");
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_SingleKey,
                         [this](int c, int f) { calls << QStringLiteral("key %1 %2").arg(c).arg(f); });
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_mouse_WriteMouse, [this] { calls << "write"; });
        // The line holds just the number of events; the event lists themselves are kept in macros,
        // in the order sent.
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_mouse_macro,
                         [this](int c, int m, const QVector<MouseKeyEvent> &e, int n) {
                             calls << QStringLiteral("macro %1 mode %2 events %3 count %4").arg(c).arg(m).arg(e.size()).arg(n);
                             macros << e;
                         });
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_mouse_reset,
                         [this](int n) { calls << QStringLiteral("reset %1").arg(n); });
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_mouse_change_profile,
                         [this](int n) { calls << QStringLiteral("profile %1").arg(n); });
        return p;
    }
    // The key count is fixed at 2, so cmd has to hold two events of four numbers each. A failed
    // ASSERT leaves this helper only, not the test that called it.
    void recordedMacro(const QString &name, const QString &cmd, int delayMode, int userDelay)
    {
        ASSERT_TRUE(store.new_macro_file(name));
        ini_group_map map;
        map["macro"]["macro_cmd_str"] = cmd;
        map["macro"]["macro_key_count"] = QStringLiteral("2");
        map["macro"]["macro_del_type"] = QString::number(delayMode);
        map["macro"]["macro_user_del_time"] = QString::number(userDelay);
        ASSERT_TRUE(store.writeini_file(name, map));
    }
    // The lists may be shorter than the ten rows: tests pass a single type or two values and leave
    // the remaining rows to the map builder.
    void storeTable(int type, const QString &profile, const QStringList &types, const QStringList &values,
                    const QStringList &extras)
    {
        ASSERT_TRUE(store.writeini_macro_system_file(kv_profile::key_macro_group_map(types, values, extras, 10),
                                                     profile, type));
    }
    QStringList calls;
    QVector<QVector<MouseKeyEvent>> macros;
};

TEST_F(MousePageTest, PanelChoiceAndApply)
{
    struct Case {
        int row;
        int type;
        QStringList calls;
        const char *caption;
        const char *stored;
    };
    // The second number of a "key" line is the function sent. Row 6 with type 0 sends its default
    // 161, and type 8 sends 161 too. Type 5 sends 0, because the program is run from this side.
    // Type 1 sends 5, the mouse's code for usage 4. "write" has to follow the key each time.
    const Case cases[] = {
        {6, 0, {"key 141 161", "write"}, "MOUSE BUTTON", "0"},
        {0, 0, {"key 136 136", "write"}, "LEFT CLICK", "0"},
        {2, 0, {"key 144 144", "write"}, "SCROLL CLICK", "0"},
        {9, 8, {"key 142 161", "write"}, "disable", "8"},
        {2, 5, {"key 144 0", "write"}, "file", "5"},
        {1, 1, {"key 137 5", "write"}, "A", "1"},
    };
    for (int type : {6, 14, 13}) {
        for (const Case &c : cases) {
            calls.clear();
            auto p = page(type);
            p->applyButton()->click(); // no button chosen yet
            EXPECT_TRUE(calls.isEmpty());
            // The panel counts buttons from 1 while the table counts rows from 0, so row 6 is
            // announced as 7, together with its code 141.
            emit p->customize()->onResult(c.row + 1, QString(), kv_mouse_assign::kButtons[c.row].code);
            p->typeCombo()->setCurrentIndex(c.type);
            // A file and a key are chosen in every case, whatever the base type. APPLY must take
            // just the one that belongs to the type: the row with type 8 shows "disable" and
            // neither the file nor "A".
            emit p->launchPage()->home_launch_application_file_string(QStringLiteral("/usr/bin/true"));
            emit p->singlePage()->home_signle_cmd(char(0x04));
            emit p->singlePage()->home_signle_text(QStringLiteral("A"));
            p->applyButton()->click();
            EXPECT_EQ(calls, c.calls) << type << " " << c.row;
            EXPECT_EQ(p->customize()->row(c.row)->text(), QString::fromLatin1(c.caption)) << type;
            // Reads the table back from the store, since a right caption on the panel alone would
            // not show that APPLY also saved the row.
            const QVector<AssignRow> rows = rowsFromStored(store.readini_macro_system_file(type, "PROFILE 1"));
            EXPECT_EQ(rows[c.row].type, QString::fromLatin1(c.stored)) << type << " " << c.row;
        }
    }
}

TEST_F(MousePageTest, MultipleTimesTakesTheCountTypedOnTheMacroPage)
{
    // Three macros with the same two events and a different delay mode each, because the typed
    // count must go out whatever the delay mode is.
    recordedMacro("M0", "60,0,50,4,92,1,44,4", 0, 0);
    recordedMacro("M1", "60,0,50,4,92,1,44,4", 1, 40);
    recordedMacro("M2", "60,0,50,4,92,1,44,4", 2, 0);
    for (int type : {6, 14, 13}) {
        for (const char *name : {"M0", "M1", "M2"}) {
            auto p = page(type);
            emit p->customize()->onResult(5, QString(), 139);
            p->typeCombo()->setCurrentIndex(2);
            emit p->macroPage()->home_macro_macro_combo_count(QString::fromLatin1(name));
            // Repeat option 1 is the one that uses a count; it goes out as mode 3.
            emit p->macroPage()->home_macro_repeat_combo_count(1);
            auto *field = p->macroPage()->findChild<QLineEdit *>();
            ASSERT_NE(field, nullptr);
            // APPLY is pressed twice with a new number in between and nothing else chosen again,
            // so a count remembered from the first press would show up as 5 instead of 7.
            field->setText(QStringLiteral("5"));
            p->applyButton()->click();
            field->setText(QStringLiteral("7"));
            calls.clear();
            p->applyButton()->click();
            // value(0) gives an empty string when nothing was sent, so that case fails the
            // comparison instead of reading past the end of the list.
            EXPECT_EQ(calls.value(0), QStringLiteral("macro 139 mode 3 events 2 count 7")) << type << " " << name;
        }
    }
}

TEST_F(MousePageTest, ChoosingAButtonShowsItsStoredChoice)
{
    for (int type : {6, 14, 13}) {
        auto p = page(type);
        // Row 0 holds type 3 with the value "4", row 1 type 1 with the key "B" and extra "5"; the
        // remaining rows are type 0.
        storeTable(type, "PROFILE 1", {"3", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, {"4", "B"}, {"", "5"});
        // The page was built before the table was stored, so it has to read the store again before
        // a button is chosen.
        p->home_macro_array_cmd_read_function();
        emit p->customize()->onResult(1, QString(), 136);
        EXPECT_EQ(p->typeCombo()->currentIndex(), 3) << type;
        // The stored value "4" is expected at index 3 of the media list, which counts from 0.
        EXPECT_EQ(p->mediaPage()->findChild<QComboBox *>()->currentIndex(), 3) << type;
        emit p->customize()->onResult(2, QString(), 137);
        EXPECT_EQ(p->typeCombo()->currentIndex(), 1) << type;
        bool shown = false;
        // Searches all labels by their text, so the test does not depend on which label shows the
        // key.
        for (QLabel *label : p->singlePage()->findChildren<QLabel *>())
            shown = shown || label->text() == QLatin1String("B");
        EXPECT_TRUE(shown) << type;
    }
}

TEST_F(MousePageTest, ProfileChangeAndKeyResetUseTheWindowsProfile)
{
    for (int type : {6, 14, 13}) {
        calls.clear();
        auto p = page(type);
        storeTable(type, "PROFILE 4", {"8"}, {}, {});
        // The profile record has to be set before the change: the change sends the number it is
        // given, 3, but the table it then shows is that of the named profile, "PROFILE 4", whose
        // first row has type 8.
        p->set_profile_info(4, QStringLiteral("PROFILE 4"));
        p->change_fw_profile(3);
        EXPECT_EQ(calls, QStringList{"profile 3"}) << type;
        EXPECT_EQ(p->customize()->row(0)->text(), QStringLiteral("disable")) << type;
        calls.clear();
        p->resetButton()->click();
        // The reset carries the slot from the profile record, 4, and not the 3 of the last change;
        // the write comes after it.
        EXPECT_EQ(calls, (QStringList{"reset 4", "write"})) << type;
        EXPECT_EQ(store.readini_macro_system_file(type, "PROFILE 4").value(0), QStringLiteral("0,0,0,0,0,0,0,0,0,0"));
        // Before the first firmware report the record has no slot: no reset.
        p->set_profile_info(0, QStringLiteral("PROFILE 4"));
        calls.clear();
        p->resetButton()->click();
        EXPECT_EQ(calls, QStringList{"write"}) << type;
    }
}

TEST_F(MousePageTest, LaunchButtonsRunByTheirCode)
{
    for (int type : {6, 14, 13}) {
        auto p = page(type);
        RecordingStarter starter;
        RecordingOpener opener;
        // Must come before the first button code is run, or the page would start real programs and
        // open real addresses.
        p->setLaunchers(&starter, &opener);
        // Rows of buttons 136, 137, 144, 138, 139, 145.
        storeTable(type, "PROFILE 1", {"5", "5", "5", "1", "5", "5"},
                   {"/bin/sh", "http://a.example/x%2Cy", "file:///etc/passwd", "A", "javascript:x", "HTTPS://b.example"},
                   {"0", "1", "1", "4", "1", "1"});
        p->home_macro_array_cmd_read_function();
        // 135 and 146 belong to no button and must pass without any launch.
        for (int code : {136, 137, 144, 138, 139, 145, 135, 146})
            p->home_start_function_by_key(code);
        EXPECT_EQ(starter.calls, QStringList{"/bin/sh []"}) << type;
        // Just the http and https addresses get through; the file: and javascript: rows open
        // nothing. "%2C" has to stay encoded and not turn into a comma, and QUrl writes the scheme
        // HTTPS in lower case.
        EXPECT_EQ(opener.urls, (QStringList{"http://a.example/x%2Cy", "https://b.example"})) << type;
    }
}

TEST_F(MousePageTest, TheStoredHandIsShownSelectedAndNoneReadsRightHanded)
{
    // The panel starts right-handed (1); a stored left hand turns it and is
    // stored again; none stored, or a value of no hand, stays right-handed
    // and the file is left as it is.
    const QString file = readini::system_file_path(QStringLiteral("mouse_handed.ini"));
    struct Case {
        const char *stored;   // null: no file
        int hand;
        const char *after;    // what the store holds then
    };
    const Case cases[] = {{"0", 0, "0"}, {"1", 1, "1"}, {nullptr, 1, ""}, {"x", 1, "x"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Starts every case without a file, so that none sees the hand stored by the one before.
        QFile::remove(file);
        if (c.stored) {
            QDir().mkpath(QFileInfo(file).path());
            // The file object lives just in this block; leaving it closes the file and writes its
            // buffer, so the pages below read the full content.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[Setting]\nhanded=") + c.stored + "\n");
        }
        // The three pages are built one after another on the same file without restoring it, so a
        // page that changed the stored value would show up in the next page or in the last check.
        for (int type : {6, 13, 14}) {
            auto p = page(type);
            EXPECT_EQ(p->customize()->hand(), c.hand) << type;
            // Collects the texts of all checked buttons. Comparing the whole list fails both when
            // no hand is selected and when two are.
            QStringList checked;
            for (QRadioButton *button : p->customize()->findChildren<QRadioButton *>())
                if (button->isChecked())
                    checked << button->text();
            EXPECT_EQ(checked, QStringList{c.hand == 0 ? "Left-handed" : "Right-handed"}) << type;
        }
        // A missing file reads as an empty string, and "x" must still be "x": falling back to
        // right-handed is for display and is not written.
        EXPECT_EQ(store.read_handed(), QString::fromLatin1(c.after));
    }
}

TEST_F(MousePageTest, SkinAndWirelessStateReachTheirPanels)
{
    auto series = page(6);
    series->setSkinView(true);
    EXPECT_EQ(series->customize()->picture()->objectName(), QStringLiteral("style_device_sorra"));
    auto wired = page(13);
    // Taken before the skin is switched, because the page of type 13 has to keep whatever picture
    // it had, while the page of type 6 changes to another one.
    const QString wiredPicture = wired->customize()->picture()->objectName();
    wired->setSkinView(true);
    EXPECT_EQ(wired->customize()->picture()->objectName(), wiredPicture);

    auto wireless = page(14);
    EXPECT_EQ(wireless->customize()->geometry(), QRect(0, 0, 940, 286));
    ASSERT_NE(wireless->customize()->stateIcon(), nullptr);
    // Mind the sense of the argument: true shows No_wireless_icon and false shows wireless_icon.
    // Both are tried in turn, so an icon that stays fixed fails one of the two.
    wireless->wireless_state_function(true);
    EXPECT_EQ(wireless->customize()->stateIcon()->objectName(), QStringLiteral("No_wireless_icon"));
    wireless->wireless_state_function(false);
    EXPECT_EQ(wireless->customize()->stateIcon()->objectName(), QStringLiteral("wireless_icon"));
}

TEST_F(MousePageTest, MouseTypeSendsTheItemItShows)
{
    for (int type : {6, 14, 13}) {
        calls.clear();
        auto p = page(type);
        emit p->customize()->onResult(4, QString(), 138);
        p->typeCombo()->setCurrentIndex(7);
        // Item 3 is chosen first, then the base type goes to 1 and back to 7. What APPLY sends
        // must match the page as it stands after that round trip.
        p->mousePage()->home_mouse_main_select_function(3);
        p->typeCombo()->setCurrentIndex(1);
        p->typeCombo()->setCurrentIndex(7);
        p->applyButton()->click();
        // 0x88 is 136, the function that LEFT CLICK sends by default, so the full line is "key 138
        // 136".
        EXPECT_EQ(calls.value(0), QStringLiteral("key 138 %1").arg(0x88)) << type;
    }
}

} // namespace

namespace {

// KV_MOUSE_PAGE_SHOTS=<folder> saves a picture of each page for a look.
TEST_F(MousePageTest, PagesDrawWithTheirPanel)
{
    // Unset gives an empty string, and then the pages are still drawn and checked but no picture
    // is saved.
    const QString folder = qEnvironmentVariable("KV_MOUSE_PAGE_SHOTS");
    for (int type : {6, 14, 13}) {
        auto p = page(type);
        // Fills the captions from the profile before the picture is taken; row 5 then shows its
        // default caption, PROFILE.
        p->commands().readBack();
        const QImage shot = p->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(960, 620)) << type;
        EXPECT_EQ(p->customize()->row(5)->text(), QStringLiteral("PROFILE")) << type;
        if (!folder.isEmpty())
            shot.save(QStringLiteral("%1/mouse_page_%2.png").arg(folder).arg(type));
    }
}

} // namespace

// The keyboards' KEY ASSIGNMENT pages in the main window: created hidden in
// their order, their commands and pauses reaching the keyboard of their type,
// the slot arrays and launch keys handed to the page of the type, and the
// current keyboard's page shown for the key-assignment view.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "keys/assign/keyboard_assign_page.h"
#include "keys/assign/launch_key.h"
#include "keys/tables/key_table_select.h"

using namespace mainwindow_test;

namespace {

// Stands in for the opener of launch keys: it notes the address and reports success, so no browser
// starts. The services keep only a pointer to it, so it must live for as long as keys can be
// launched.
struct RecordingOpener : kv_assign::UrlOpener {
    bool open(const QUrl &url) override
    {
        urls << url.toString();
        return true;
    }
    QStringList urls;
};

// The order matters: the first test expects the pages among the window's children in this same
// order.
constexpr int kKeyboards[] = {1, 5, 12};

TEST_F(QuelmarTest, KeyboardPagesAreBuiltHiddenInOrderAndSendToTheirKeyboard)
{
    Quelmar &w = start();
    // indexOf gives -1 for a page that is not a direct child of the window, so starting at -1
    // makes the first comparison fail in that case too.
    int lastIndex = -1;
    for (int type : kKeyboards) {
        keyboard_assign_page *page = w.keys()->keyboard_assign_page_of(type);
        ASSERT_NE(page, nullptr) << type;
        EXPECT_EQ(page->device_type(), type);
        EXPECT_EQ(page->geometry(), QRect(230, 140, 960, 620));
        EXPECT_FALSE(page->isVisibleTo(&w));
        const int index = w.children().indexOf(page);
        EXPECT_GT(index, lastIndex) << type;
        lastIndex = index;
    }
    // Type 6 has no keyboard page, and asking for one gives null.
    EXPECT_EQ(w.keys()->keyboard_assign_page_of(6), nullptr);

    light->take();
    for (int type : kKeyboards) {
        w.keys()->keyboard_assign_page_of(type)->custumize_reset_function();
        const QString sent = QStringLiteral("send_usb_cmd(%1)").arg(type);
        EXPECT_EQ(light->take(), (QStringList{sent, sent}));
    }
    // The full reset needs its pause between the second and the third command, so the order of the
    // calls is checked as well as their number.
    w.keys()->keyboard_assign_page_of(1)->set_fw_all_reset(0);
    EXPECT_EQ(light->take(), (QStringList{"send_usb_cmd(1)", "send_usb_cmd(1)", "send_usb_pause(1,500)",
                                          "send_usb_cmd(1)"}));
}

TEST_F(QuelmarTest, SlotArrayAnswersReachThePageOfTheirType)
{
    Quelmar &w = start();
    // Apart from bytes 0, 1 and 4 the answer is all 0xFF. Type 5's page keeps all 64 bytes and
    // counts one entry; type 12's still holds the plain 0xFF fill, which shows that the answer
    // went to one page only.
    QByteArray answer(64, char(0xFF));
    answer[0] = 0x40;
    answer[1] = 0x61;
    answer[4] = 0x04;
    emit light->light_cmd_trs_macro_array(5, answer);
    EXPECT_EQ(w.keys()->keyboard_assign_page_of(5)->commands().slot_answer(), answer);
    EXPECT_EQ(w.keys()->keyboard_assign_page_of(5)->commands().book().count(), 1);
    EXPECT_EQ(w.keys()->keyboard_assign_page_of(1)->commands().book().count(), 0);
    EXPECT_EQ(w.keys()->keyboard_assign_page_of(12)->commands().slot_answer(), QByteArray(64, char(0xFF)));
}

TEST_F(QuelmarTest, LaunchKeysRunOutsideGameModeOnTheKeyboardsPage)
{
    RecordingOpener opener;
    quelmar_services s = services();
    s.url_opener = &opener;
    Quelmar &w = start(std::move(s));
    // The table is keyed by the keyboard's key number, not by the code in the key event, so the
    // entry is stored under the number that code 0x21 looks up to.
    const int key = kv::keys::keyEventKeyNumberLookup(5, 0)(0x21);
    w.keys()->keyboard_assign_page_of(5)->commands().table().set(key, {"5", "https://example.org/", "1"});

    light->gameMode = true;
    emit light->light_cmd_trs_key_flag(5, 0x21);
    EXPECT_TRUE(opener.urls.isEmpty());
    light->gameMode = false;
    // The same code from the other keyboards opens nothing, as the entry is in type 5's table
    // alone. The final list therefore holds exactly one address.
    emit light->light_cmd_trs_key_flag(1, 0x21);
    emit light->light_cmd_trs_key_flag(12, 0x21);
    EXPECT_TRUE(opener.urls.isEmpty());
    emit light->light_cmd_trs_key_flag(5, 0x21);
    EXPECT_EQ(opener.urls, QStringList{"https://example.org/"});
}

TEST_F(QuelmarTest, KeyAssignmentViewShowsTheCurrentKeyboardsPageOnly)
{
    Quelmar &w = start();
    // Going from 12 to 1 checks that the earlier keyboard's page is hidden again. Type 6 matches
    // none of the three, so all of them must be hidden.
    for (int current : {12, 1, 6}) {
        session.set_shown_type(current);
        w.main_menu_quel_change_view(main_menu::kCustomize);
        for (int type : kKeyboards)
            EXPECT_EQ(w.keys()->keyboard_assign_page_of(type)->isVisibleTo(&w), type == current) << current << " " << type;
    }
    session.set_shown_type(5);
    w.main_menu_quel_change_view(main_menu::kCustomize);
    w.main_menu_quel_change_view(main_menu::kLighting);
    EXPECT_FALSE(w.keys()->keyboard_assign_page_of(5)->isVisibleTo(&w));
}

TEST_F(QuelmarTest, ProfileColumnChoiceResendsTheCurrentKeyboardsTable)
{
    Quelmar &w = start();
    session.set_shown_type(12);
    light->take();
    // The column passes only a profile name; the shown type set above decides which device it
    // applies to, here 12.
    w.left_profile_change_profile_function(QStringLiteral("PROFILE 2"));
    EXPECT_EQ(session.profile_name(12), "PROFILE 2");
    const QStringList calls = light->take();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "send_usb_cmd(12)");
    // Only the first two bytes of the last command are compared, so the table's contents do not
    // matter here.
    EXPECT_EQ(light->commands.last().left(2), QByteArray::fromHex("5010"));
}

} // namespace

/*
 * Drives a real main_menu through its public calls and simulated mouse events, then checks button
 * geometry, check marks, emitted signals and the profile file on disk. The TopMenu fixture builds
 * a new menu for each test on the session from ShellTest, with FakeBox taking the place of real
 * message boxes. Types passed to add_device_to_list fill the groups, and the size of a group
 * decides between choosing its device at once and opening the pop-up. The type set on the session
 * decides which slot file is written and which page buttons appear, so tests set it before the
 * click or the arrange call that depends on it.
 */
#include "app/device_view.h"
#include "app/main_device_select_btn.h"
#include "app/main_device_select_list_view.h"
#include "app/main_menu.h"
#include "core/device_models.h"
#include "core/ini_file.h"
#include "core/readini.h"
#include "platform/message_box.h"
#include "shell_test_support.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records each message instead of opening a dialog, so a test never waits for someone to close a
// box and can read the text afterwards.
class FakeBox : public kv::MessageBoxService
{
public:
    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        // Both lists grow by one entry per message, so the same index in parents and shown belongs
        // to the same call.
        parents << parent;
        shown << (title + QLatin1Char('|') + text);
    }
    bool question(QWidget *parent, const QString &title, const QString &text) override
    {
        // A question lands in the same lists as an information box, so a count of shown covers
        // both kinds. The answer is always no.
        information(parent, title, text);
        return false;
    }
    QList<QWidget *> parents;
    QStringList shown;
};

// Holds one menu per test. The box is declared before the menu, so it outlives the menu that keeps
// its address.
class TopMenu : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The null parent leaves the unique_ptr as the sole owner of the menu, and it is also the
        // parent that the message box is later expected to receive.
        menu = std::make_unique<main_menu>(session, nullptr, &box);
        menu->show();
    }
    void TearDown() override
    {
        // The menu goes before the base class tears down the surroundings it was built on.
        menu.reset();
        ShellTest::TearDown();
    }
    // Gives the path of the file that holds the chosen slot of a type. Type 1 has the folder
    // KVR_Tarsis, so its file is KVR_Tarsis/system/profile_connect.ini under the root.
    QString slot_file(int type) const
    {
        return root.path() + QLatin1Char('/') + readini::get_device_folder(type) + QStringLiteral("/system/profile_connect.ini");
    }
    // Collects the page ids from 1 upwards, so an expected list must be in ascending order. It
    // asks isHidden, which reports the button's own state and does not depend on whether the menu
    // window is on screen.
    QList<int> visible_pages() const
    {
        QList<int> ids;
        for (int id = 1; id <= main_menu::kPageCount; ++id)
            if (!menu->page_button(id)->isHidden())
                ids << id;
        return ids;
    }

    FakeBox box;
    std::unique_ptr<main_menu> menu;
};

// Indexes of the group buttons, from left to right. Index 2 has no name here because the tests
// reach that group only in loops over kGroupCount.
constexpr int kKeyboards = 0, kVarnholt = 1, kMousePads = 3, kMice = 4, kHeadsets = 5, kBungee = 6;

} // namespace

TEST_F(TopMenu, BuiltHiddenGroupsSlotAndPageRows)
{
    EXPECT_EQ(menu->size(), QSize(1200, 110));
    EXPECT_EQ(menu->focusPolicy(), Qt::ClickFocus);
    // Slot numbers start at 1 while slot_button counts from 0, so button 0 stands for slot 1.
    EXPECT_EQ(menu->current_profile_slot(), 1);
    for (int k = 0; k < main_menu::kGroupCount; ++k)
        EXPECT_TRUE(menu->group_button(k)->isHidden());
    EXPECT_EQ(menu->group_button(kKeyboards)->device_name(), QStringLiteral("KEYBOARD"));
    EXPECT_EQ(menu->group_button(kBungee)->device_name(), QStringLiteral("MOUSE BUNGEE"));
    EXPECT_TRUE(menu->device_list_view()->isHidden());

    // The step is the button width of 103 plus a gap of 9: 32, 32 + 112 = 144, 144 + 112 = 256,
    // and so on to 592.
    const int slotX[] = {32, 144, 256, 368, 480, 592};
    for (int i = 0; i < main_menu::kSlotCount; ++i) {
        QPushButton *slot = menu->slot_button(i);
        EXPECT_EQ(slot->geometry(), QRect(slotX[i], 40, 103, 24));
        EXPECT_EQ(slot->objectName(), QStringLiteral("ProFileButton"));
        EXPECT_EQ(slot->text(), QStringLiteral("PROFILE %1").arg(i + 1));
        EXPECT_EQ(slot->isChecked(), i == 0);
    }
    // Several pages share an x, such as 4, 5 and 8 at 368. That works because no device kind shows
    // two pages in one place; the arrange call moves Lighting and Control where needed.
    const struct {
        int id;
        const char *text;
        int x;
    } pages[] = {{1, "LIGHTING", 256}, {2, "MACROS", 144}, {3, "CUSTOMIZE", 32}, {4, "KV SYNC", 368},
                 {5, "PERFORMANCE", 368}, {6, "SPEAKER", 144}, {7, "MIC", 256}, {8, "EQUALIZER", 368},
                 {9, "BATTERY", 480}, {10, "CONTROL", 480}};
    for (const auto &page : pages) {
        QPushButton *button = menu->page_button(page.id);
        EXPECT_EQ(button->text(), QLatin1String(page.text));
        EXPECT_EQ(button->geometry(), QRect(page.x, 77, 103, 24));
        EXPECT_EQ(button->objectName(), QStringLiteral("MenuButton"));
        EXPECT_EQ(button->isChecked(), page.id == main_menu::kCustomize);
    }
}

// Group buttons stand in the order of their index, not of arrival: the bungee is added first and
// stands at 32, then ends up last once the others appear.
TEST_F(TopMenu, GroupButtonsStandFromX32WithNineGaps)
{
    menu->add_device_to_list(17);   // bungee
    main_device_select_btn *bungee = menu->group_button(kBungee);
    EXPECT_FALSE(bungee->isHidden());
    EXPECT_EQ(bungee->geometry(), QRect(32, 5, bungee->button_width(), 24));
    EXPECT_FALSE(bungee->badge_shown());

    menu->add_device_to_list(1);    // keyboard
    menu->add_device_to_list(20);   // headset
    menu->add_device_to_list(19);   // motorised desk
    main_device_select_btn *keyboards = menu->group_button(kKeyboards);
    main_device_select_btn *desks = menu->group_button(kVarnholt);
    main_device_select_btn *headsets = menu->group_button(kHeadsets);
    // Widths depend on the button's text, so the expected x is summed from the real widths. Groups
    // without a device take up no room.
    int x = 32;
    for (main_device_select_btn *button : {keyboards, desks, headsets, bungee}) {
        EXPECT_EQ(button->geometry(), QRect(x, 5, button->button_width(), 24));
        x += button->button_width() + 9;
    }

    // The desk group leaves: the buttons right of it move left by its width + 9.
    const int headsetX = headsets->x();
    // Read before the removal, like headsetX, because the expected position is worked out from the
    // row that still holds the desk.
    const int desksWidth = desks->width();
    menu->dle_device_to_list(19);
    EXPECT_TRUE(desks->isHidden());
    EXPECT_EQ(headsets->x(), headsetX - desksWidth - 9);
    EXPECT_EQ(menu->group_list(kVarnholt), QList<int>());
}

TEST_F(TopMenu, GroupListsWithoutDuplicatesAndBadgeFromTwo)
{
    menu->add_device_to_list(1);
    menu->add_device_to_list(1);
    // Adding type 1 a second time leaves one entry, so the badge stays off.
    EXPECT_EQ(menu->group_list(kKeyboards), QList<int>({1}));
    EXPECT_FALSE(menu->group_button(kKeyboards)->badge_shown());
    menu->add_device_to_list(12);
    EXPECT_EQ(menu->group_list(kKeyboards), QList<int>({1, 12}));
    EXPECT_TRUE(menu->group_button(kKeyboards)->badge_shown());
    EXPECT_EQ(menu->group_button(kKeyboards)->device_count(), 2);

    // Types without a group change nothing.
    for (int type : {0, 10, 11, 15, 99, -1})
        menu->add_device_to_list(type);
    // Only the two keyboards remain listed, which shows that none of the refused types slipped
    // into another group.
    for (int k = 0; k < main_menu::kGroupCount; ++k)
        EXPECT_EQ(menu->group_list(k).size(), k == kKeyboards ? 2 : 0);

    menu->add_device_to_list(9);
    menu->add_device_to_list(4);
    // Going back from two devices to one must also take the badge away.
    menu->dle_device_to_list(9);
    EXPECT_EQ(menu->group_list(kMousePads), QList<int>({4}));
    EXPECT_FALSE(menu->group_button(kMousePads)->badge_shown());
}

TEST_F(TopMenu, OneDeviceIsChosenAtOnceSeveralOpenThePopUp)
{
    QSignalSpy chosen(menu.get(), &main_menu::main_device_select_device_view_check);
    menu->add_device_to_list(13);
    menu->add_device_to_list(17);
    // A group button reacts to the press alone; no release is sent.
    QTest::mousePress(menu->group_button(kBungee), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    // takeFirst also empties the spy, so the counts below start again from zero.
    EXPECT_EQ(chosen.takeFirst().first().toInt(), 17);
    EXPECT_TRUE(menu->group_button(kBungee)->is_selected());
    EXPECT_TRUE(menu->device_list_view()->isHidden());

    menu->add_device_to_list(14);
    menu->add_device_to_list(6);
    menu->show();
    QTest::mousePress(menu->group_button(kMice), Qt::LeftButton);
    // Opening the pop-up selects the group but chooses no device yet. The signal waits for a tile.
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(menu->group_button(kMice)->is_selected());
    EXPECT_FALSE(menu->group_button(kBungee)->is_selected());
    main_device_select_list_view *list = menu->device_list_view();
    EXPECT_TRUE(list->isVisible());
    // The pop-up lines up with the left edge of its button and starts just under it: the button
    // covers y 5 to 28, and the list begins at 30.
    EXPECT_EQ(list->pos(), QPoint(menu->group_button(kMice)->x(), 30));
    EXPECT_EQ(list->tiles().size(), 3);
    // Wide enough for all three tiles.
    EXPECT_EQ(list->size(), QSize(250, 80));

    // The pick closes the pop-up, whether or not the focus leaves it.
    QTest::mouseClick(list->tiles()[2], Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    // The mice were added as 13, 14, 6, yet the third tile gives 14, so the tiles do not stand in
    // the order of adding.
    EXPECT_EQ(chosen.first().first().toInt(), 14);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(TopMenu, TwoKeyboardsOpenTheUsualPopUp)
{
    menu->add_device_to_list(1);
    menu->add_device_to_list(12);
    menu->show();
    menu->main_device_select_btn_0_function();
    main_device_select_list_view *list = menu->device_list_view();
    EXPECT_TRUE(list->isVisible());
    // Two tiles need a width of 170 and the three mice above need 250, so the third tile adds 80.
    EXPECT_EQ(list->geometry(), QRect(32, 30, 170, 80));
    EXPECT_EQ(list->tiles().size(), 2);
}

TEST_F(TopMenu, ChromaLinkRefusesEveryChoice)
{
    menu->add_device_to_list(1);
    menu->add_device_to_list(12);
    menu->add_device_to_list(4);
    // The group has a single device, so this chooses it at once and leaves a selection that the
    // refusals below must not disturb.
    menu->main_device_select_btn_3_function();
    ASSERT_TRUE(menu->group_button(kMousePads)->is_selected());

    // Set after the menu was built: the state of a session is shared with its copies, so the menu
    // sees the change. The spy comes after the first choice and counts only what follows.
    session.set_broadcast_link(true);
    QSignalSpy chosen(menu.get(), &main_menu::main_device_select_device_view_check);
    menu->main_device_select_btn_0_function();
    menu->main_device_select_btn_3_function();
    // One message for each refused choice, even for the group that is already selected.
    EXPECT_EQ(box.shown.size(), 2);
    EXPECT_EQ(box.shown.first(), QStringLiteral("Pellix|RAZER CHROMA is connecting Pellix currently, you need to turn "
                                                "off it before you select the product."));
    EXPECT_EQ(box.parents.first(), nullptr);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(menu->group_button(kMousePads)->is_selected());
    EXPECT_FALSE(menu->group_button(kKeyboards)->is_selected());
    EXPECT_TRUE(menu->device_list_view()->isHidden());
}

TEST_F(TopMenu, ShowDeviceTypeSelectsItsGroupWithoutTheChromaTest)
{
    session.set_broadcast_link(true);
    QSignalSpy chosen(menu.get(), &main_menu::main_device_select_device_view_check);
    // No headset was added to the list, so the selection follows from the type alone.
    menu->show_device_type(20);
    EXPECT_TRUE(menu->group_button(kHeadsets)->is_selected());
    // Type 0 belongs to no group: the old selection is cleared, but the signal is still sent with
    // 0.
    menu->show_device_type(0);
    for (int k = 0; k < main_menu::kGroupCount; ++k)
        EXPECT_FALSE(menu->group_button(k)->is_selected());
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[0].first().toInt(), 20);
    EXPECT_EQ(chosen[1].first().toInt(), 0);
    EXPECT_TRUE(box.shown.isEmpty());
}

TEST_F(TopMenu, SlotReleaseWritesTheSlotFileAndSignals)
{
    session.set_shown_type(12);
    QSignalSpy loading(menu.get(), &main_menu::main_menu_sat_loading_view);
    QSignalSpy slot(menu.get(), &main_menu::main_menu_sat_use_file_name);
    // The loading signal adds 0 and the slot signal adds its number, so one list shows which of
    // the two came first.
    QList<int> order;
    QObject::connect(menu.get(), &main_menu::main_menu_sat_loading_view, [&order] { order << 0; });
    QObject::connect(menu.get(), &main_menu::main_menu_sat_use_file_name, [&order](int n) { order << n; });

    // Releasing the slot already taken does nothing.
    QTest::mouseClick(menu->slot_button(0), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(slot_file(12)));
    EXPECT_EQ(loading.count() + slot.count(), 0);

    // Button 4 is slot 5, and the file and the signal both carry the number counted from 1.
    QTest::mouseClick(menu->slot_button(4), Qt::LeftButton);
    EXPECT_EQ(menu->current_profile_slot(), 5);
    EXPECT_EQ(kv_ini::read_text(slot_file(12), "/Setting/number"), QStringLiteral("5"));
    EXPECT_EQ(order, QList<int>({0, 5}));

    // Pressing alone does nothing: the slot is taken on release.
    QTest::mousePress(menu->slot_button(2), Qt::LeftButton);
    // Still the one signal from the click above.
    EXPECT_EQ(slot.count(), 1);
    QTest::mouseRelease(menu->slot_button(2), Qt::LeftButton);
    EXPECT_EQ(slot.count(), 2);
    EXPECT_EQ(kv_ini::read_text(slot_file(12), "/Setting/number"), QStringLiteral("3"));
}

TEST_F(TopMenu, SlotSetSilentlyOrByHotKey)
{
    session.set_shown_type(1);
    QSignalSpy slot(menu.get(), &main_menu::main_menu_sat_use_file_name);
    // The argument is a button index, so 3 means slot 4. This call moves the check without a
    // signal and without touching the file.
    menu->set_profile_view_disable_signal(3);
    EXPECT_TRUE(menu->slot_button(3)->isChecked());
    EXPECT_EQ(menu->current_profile_slot(), 4);
    EXPECT_EQ(slot.count(), 0);
    EXPECT_FALSE(QFile::exists(slot_file(1)));
    // Out of range (a missing slot number): nothing changes.
    menu->set_profile_view_disable_signal(-1);
    menu->set_profile_view_disable_signal(6);
    EXPECT_EQ(menu->current_profile_slot(), 4);

    // Takes the same index but acts like a release: it checks the button, writes the file and
    // signals slot 2.
    menu->hot_key_change_profile_number(1);
    EXPECT_TRUE(menu->slot_button(1)->isChecked());
    ASSERT_EQ(slot.count(), 1);
    EXPECT_EQ(slot.first().first().toInt(), 2);
    EXPECT_EQ(kv_ini::read_text(slot_file(1), "/Setting/number"), QStringLiteral("2"));
    // The slot is already taken, so a repeated hot key sends nothing more.
    menu->hot_key_change_profile_number(1);
    EXPECT_EQ(slot.count(), 1);
}

TEST_F(TopMenu, PageButtonsByDeviceType)
{
    using M = main_menu;
    // What one kind of device should show: the visible page ids in ascending order, where Lighting
    // stands, and which page is checked. Lighting moves from 256 to 32 for the kinds that have no
    // Customize page there.
    struct Kind {
        kv_catalogue::MenuPages kind;
        QList<int> shown;
        int lightingX;
        int checked;
    };
    const QList<Kind> kinds{
        {kv_catalogue::MenuPages::Keyboard, {M::kLighting, M::kMacros, M::kCustomize, M::kSync}, 256, M::kCustomize},
        {kv_catalogue::MenuPages::WiredMouse, {M::kLighting, M::kMacros, M::kCustomize, M::kPerformance}, 256,
         M::kCustomize},
        {kv_catalogue::MenuPages::WirelessMouse,
         {M::kLighting, M::kMacros, M::kCustomize, M::kPerformance, M::kBattery}, 256, M::kCustomize},
        {kv_catalogue::MenuPages::LightingOnly, {M::kLighting}, 32, M::kLighting},
        {kv_catalogue::MenuPages::Headset, {M::kLighting, M::kSpeaker, M::kMic, M::kEqualizer}, 32, M::kLighting},
        {kv_catalogue::MenuPages::MotorisedDesk, {M::kLighting, M::kControl}, 32, M::kLighting},
    };
    // Each model shows the buttons of the kind its model row names.
    QSignalSpy pages(menu.get(), &main_menu::msg_to_quel_set_view);
    // Counts the models really compared, so the test cannot pass by skipping every row.
    int arranged = 0;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        SCOPED_TRACE(row.type);
        const Kind *kind = nullptr;
        for (const Kind &k : kinds)
            if (k.kind == row.menuPages)
                kind = &k;
        if (!kind)
            continue;
        ++arranged;
        // Hides everything first, so the visible pages come from this row and not from the model
        // before it.
        menu->main_menu_set_all_close();
        session.set_shown_type(row.type);
        menu->arrange_page_buttons();
        EXPECT_EQ(visible_pages(), kind->shown);
        EXPECT_EQ(menu->page_button(M::kLighting)->x(), kind->lightingX);
        EXPECT_TRUE(menu->page_button(kind->checked)->isChecked());
        for (int i = 0; i < M::kSlotCount; ++i)
            EXPECT_FALSE(menu->slot_button(i)->isHidden());
    }
    EXPECT_GE(arranged, int(kinds.size()));
    // Control was built at 480 and moves next to Lighting for the desk; the desk opens on
    // Lighting, so Control stays unchecked.
    EXPECT_EQ(menu->page_button(M::kControl)->x(), 144);
    EXPECT_FALSE(menu->page_button(M::kControl)->isChecked());
    // Arranging checks a page without reporting it. Only a release reports.
    EXPECT_EQ(pages.count(), 0);

    // Another value leaves all ten shown and the check as it was.
    menu->page_button(M::kMic)->setChecked(true);
    session.set_shown_type(99);
    menu->arrange_page_buttons();
    // The last model arranged had left some pages hidden, so ten visible ones mean that this call
    // showed them again.
    EXPECT_EQ(visible_pages().size(), 10);
    EXPECT_TRUE(menu->page_button(M::kMic)->isChecked());
}

TEST_F(TopMenu, PageReleaseReportsItsId)
{
    session.set_shown_type(1);
    menu->show();
    menu->arrange_page_buttons();
    QSignalSpy pages(menu.get(), &main_menu::msg_to_quel_set_view);
    QTest::mouseClick(menu->page_button(main_menu::kMacros), Qt::LeftButton);
    QTest::mouseClick(menu->page_button(main_menu::kLighting), Qt::LeftButton);
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages[0].first().toInt(), main_menu::kMacros);
    EXPECT_EQ(pages[1].first().toInt(), main_menu::kLighting);

    // Closing hides the slots as well as the pages; arrange_page_buttons is what brings both back.
    menu->main_menu_set_all_close();
    EXPECT_TRUE(visible_pages().isEmpty());
    for (int i = 0; i < main_menu::kSlotCount; ++i)
        EXPECT_TRUE(menu->slot_button(i)->isHidden());
}

TEST_F(TopMenu, RetranslateSetsTheTextsAgain)
{
    menu->add_device_to_list(1);
    menu->add_device_to_list(17);
    // A marker text: retranslate leaves the Battery button alone, while the two texts set to "old"
    // below must be replaced.
    menu->page_button(main_menu::kBattery)->setText(QStringLiteral("kept"));
    menu->slot_button(2)->setText(QStringLiteral("old"));
    menu->page_button(main_menu::kMic)->setText(QStringLiteral("old"));
    menu->retranslate();
    // The name was KEYBOARD when the menu was built and now ends in 1, which widens the button.
    // The bungee's name gets no number.
    EXPECT_EQ(menu->group_button(kKeyboards)->device_name(), QStringLiteral("KEYBOARD 1"));
    EXPECT_EQ(menu->group_button(kBungee)->device_name(), QStringLiteral("MOUSE BUNGEE"));
    EXPECT_EQ(menu->slot_button(2)->text(), QStringLiteral("PROFILE 3"));
    EXPECT_EQ(menu->page_button(main_menu::kMic)->text(), QStringLiteral("MIC"));
    EXPECT_EQ(menu->page_button(main_menu::kBattery)->text(), QStringLiteral("kept"));
    // The wider keyboard text pushes the bungee button along.
    main_device_select_btn *keyboards = menu->group_button(kKeyboards);
    EXPECT_EQ(menu->group_button(kBungee)->x(), 32 + keyboards->button_width() + 9);
}

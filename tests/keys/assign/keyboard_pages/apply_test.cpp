// APPLY of each base type on the Tarsis page: the commands it sends by the
// key's old type and the slots in use, the stored row, the marks.
#include "keyboard_page_fixture.h"

#include "keys/assign/home_signle_view.h"

using namespace kv_assign;
using namespace kv_assign::test;

namespace {

constexpr int kKey = 30;
// Handed to the page by pick() and not looked up from kKey. Tests that make the page work out the
// code itself, as a profile re-send does, have to ask the layout table instead.
constexpr quint8 kCode = 0x2C;
constexpr int kHeldSlot = 3;

// `used` slots in use (codes 0x60 + s); when the key holds a slot, its code is in slot 3.
void seed(keyboard_assign_page &pg, const KeyAssignment &old, int used)
{
    SlotArray a;
    for (int s = 0; s < used; ++s)
        a.keys[s] = static_cast<quint8>(0x60 + s);
    // The count is not raised for slot 3, so an old type that holds a slot needs `used` of at
    // least 4 for the count to match the array. The cases use 5 and 20.
    a.count = used;
    if (is_slot_type(old.type))
        a.keys[kHeldSlot] = kCode;
    pg.commands().book().rebuild(a);
    pg.commands().table().set(kKey, old);
}

TEST_F(KeyboardPageTest, ApplyCommandsByOldTypeNewTypeAndSlotsInUse)
{
    recordedMacro("M2", 2);
    const QByteArray save = p::save_flash();
    // The same two events recordedMacro() writes for count 2: 60,0,5 followed by key 4, then by
    // key 5.
    const QVector<QByteArray> m2Body = p::recorded_body(
        "60,0,5,4,60,0,5,5", 2);
    // The commands are listed in the order they must leave. A key that gives up its slot is
    // unbound before it is remapped: "single on a slot key" sends unbind(3), remap to 0xE0, save,
    // and 5 slots become 4. A single key that turns into a macro is first remapped to 0xFF, then
    // bound to slot 2, as slots 0 and 1 are taken. With all 20 slots in use, disabling a default
    // key sends nothing and stores nothing.
    const struct Case {
        const char *name;
        KeyAssignment old;
        KeyType type;
        int used;
        QVector<QByteArray> commands;
        int countAfter;
        const char *storedType;
    } cases[] = {
        {"default on default", {"0", "", ""}, KeyType::Default, 0, {save}, 0, "0"},
        {"default on single", {"1", "A", "4"}, KeyType::Default, 0, {p::remap(kCode, 0xFF), save}, 0, "0"},
        {"macro keeps its slot", {"2", "Old", "0"}, KeyType::Macro, 5,
         QVector<QByteArray>{p::bind(kHeldSlot, kCode, 0x3C, 0)} + m2Body + QVector<QByteArray>{save}, 5, "2"},
        {"macro on single takes the lowest free", {"1", "A", "4"}, KeyType::Macro, 2,
         QVector<QByteArray>{p::remap(kCode, 0xFF), p::bind(2, kCode, 0x3C, 0)} + m2Body + QVector<QByteArray>{save},
         3, "2"},
        {"single on a slot key", {"2", "Old", "0"}, KeyType::SingleKey, 5,
         {p::unbind(kHeldSlot), p::remap(kCode, 0xE0), save}, 4, "1"},
        {"launch on a slot key", {"3", "2", ""}, KeyType::Launch, 5, {p::unbind(kHeldSlot), p::remap(kCode, 0), save},
         4, "5"},
        {"disable on a slot key", {"6", "101", ""}, KeyType::Disable, 5,
         {p::unbind(kHeldSlot), p::remap(kCode, 0), save}, 4, "7"},
        {"disable with every slot in use", {"0", "", ""}, KeyType::Disable, 20, {}, 20, "0"},
        {"default on a macro key with every slot in use", {"2", "Old", "0"}, KeyType::Default, 20,
         {p::unbind(kHeldSlot), save}, 19, "0"},
    };
    for (const Case &c : cases) {
        auto pg = page(1);
        seed(*pg, c.old, c.used);
        pick(*pg, kKey, kCode);
        choose(*pg, KeyType::Media); // a base type chosen once since start-up
        // A combo box reports a change only when its index changes. After pick() the combo already
        // shows the key's old type, so Default on a default key and Macro on a macro key need the
        // step through Media to count as a choice.
        choose(*pg, c.type);
        if (c.type == KeyType::SingleKey) {
            emit pg->single_page()->home_signle_text("L Ctrl");
            emit pg->single_page()->home_signle_cmd(static_cast<char>(0xE0));
        }
        if (c.type == KeyType::Macro)
            pg->home_macro_macro_combo_count_function("M2");
        if (c.type == KeyType::Launch)
            pg->home_launch_application_file_string_function("/usr/bin/true");
        // Drops whatever was sent while the page was prepared, so that the next take() holds the
        // commands of APPLY alone.
        take();
        pg->apply_button()->click();
        EXPECT_EQ(take(), c.commands) << c.name;
        EXPECT_EQ(pg->commands().book().count(), c.countAfter) << c.name;
        EXPECT_EQ(pg->commands().table().row(kKey).type, QString(c.storedType)) << c.name;
        // A refused APPLY sends no save, so there is no new file content to check for it.
        if (!c.commands.isEmpty()) {
            EXPECT_EQ(std::count(c.commands.begin(), c.commands.end(), save), 1) << c.name;
            // List 0 of the stored table holds the types, one per key, so item kKey is this key's
            // type.
            EXPECT_EQ(storedLists(1).value(0).split(',').value(kKey), QString(c.storedType)) << c.name;
            EXPECT_EQ(colour(*pg, kKey), c.type == KeyType::Default ? QColor(0, 0, 0) : QColor(255, 0, 0)) << c.name;
        }
    }
}

TEST_F(KeyboardPageTest, FunctionTypesBindThenBodyThenSaveAndPauseAfterTheSaveOfKeyFunctionAndGame)
{
    const struct Case {
        KeyType type;
        int code;
        bool pause;
    } cases[] = {{KeyType::Media, 2, false}, {KeyType::KeyFunction, 302, true}, {KeyType::Game, 101, true}};
    for (const Case &c : cases) {
        auto pg = page(1);
        pick(*pg, kKey, kCode);
        choose(*pg, c.type);
        // All three types hand over their code through this one method; the base type chosen
        // before decides what the code is stored as.
        pg->home_media_combo_count_function(c.code);
        take();
        pg->apply_button()->click();
        const QVector<QByteArray> out = take();
        // Stops the test when an entry is missing, since out[3] is read below for the types with a
        // pause.
        ASSERT_EQ(out.size(), c.pause ? 4 : 3) << int(c.type);
        // Slot 0, because a newly built page has no slot in use.
        EXPECT_EQ(out[0], p::bind(0, kCode, 0x3C, 0));
        EXPECT_EQ(static_cast<quint8>(out[1][0]), 0x53);
        EXPECT_EQ(out[2], p::save_flash());
        if (c.pause) {
            // The pause comes last, after the save. It is recorded in the same list as the
            // packets, which is what makes this order testable.
            EXPECT_EQ(out[3], pauseEntry(1000));
        }
        const KeyAssignment row = pg->commands().table().row(kKey);
        EXPECT_EQ(row.type, QString::number(int(c.type)));
        EXPECT_EQ(row.value, QString::number(c.code));
        EXPECT_EQ(pg->commands().book().find(kCode), 0);
    }
}

TEST_F(KeyboardPageTest, ApplyWaitsForAKeyAndAChoice)
{
    auto pg = page(1);
    // Right after start-up a key of type 0 leaves the combo on Default: no choice yet.
    pick(*pg, kKey, kCode);
    // Picking a key whose type the combo already shows changes no index, so nothing has been
    // chosen.
    EXPECT_FALSE(pg->choice_ready());
    pg->apply_button()->click();
    EXPECT_TRUE(take().isEmpty());

    choose(*pg, KeyType::SingleKey);
    pg->apply_button()->click(); // no key captured
    EXPECT_TRUE(take().isEmpty());
    emit pg->single_page()->home_signle_text("A");
    emit pg->single_page()->home_signle_cmd(0x04);
    // Takes away the picked key while the key captured on the sub-page stays.
    emit pg->picture()->keyboard_can_not_touch(); // a press beside the keys
    pg->apply_button()->click();
    EXPECT_TRUE(take().isEmpty());

    // The title alone makes APPLY possible again. Key number and code are not sent a second time,
    // yet the remap below still goes to kCode, so the press beside the keys left both in place.
    emit pg->picture()->keyboard_press_title("K30");
    pg->apply_button()->click();
    EXPECT_EQ(take(), (QVector<QByteArray>{p::remap(kCode, 0x04), p::save_flash()}));
    // A second Single Key waits for a new key on the sub-page.
    EXPECT_FALSE(pg->choice_ready());
    pg->apply_button()->click();
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(KeyboardPageTest, SingleKeyOfLeftCtrlStoresMinus32AndIsResentAsItsCode)
{
    auto pg = page(1);
    pick(*pg, kKey, kCode);
    choose(*pg, KeyType::SingleKey);
    emit pg->single_page()->home_signle_text("L Ctrl");
    emit pg->single_page()->home_signle_cmd(static_cast<char>(0xE0));
    pg->apply_button()->click();
    // List 2 holds the code as a signed 8-bit number: 0xE0 is 224, and 224 - 256 = -32. Any reader
    // has to cast it back to quint8 to get 0xE0 again.
    EXPECT_EQ(storedLists(1).value(2).split(',').value(kKey), "-32");
    take();
    pg->change_profile();
    // The re-send starts from key numbers and finds each code in the layout's table, so the
    // expected code is looked up the same way and not taken from kCode.
    const quint8 code = static_cast<quint8>(kv::keys::keyNumberToFwCodeLookup(0)(kKey));
    EXPECT_TRUE(take().contains(p::remap(code, 0xE0)));
}

TEST_F(KeyboardPageTest, PickingPaintsThePickedKeyWhiteAndThePreviousByItsType)
{
    auto pg = page(1);
    // Changes the table without painting. Key 5 therefore turns red only once the selection leaves
    // it and it is repainted by its type.
    pg->commands().table().set(5, {"3", "2", ""});
    pick(*pg, 4, 0x10);
    EXPECT_EQ(colour(*pg, 4), QColor(255, 255, 255));
    pick(*pg, 5, 0x11);
    EXPECT_EQ(colour(*pg, 4), QColor(0, 0, 0));
    EXPECT_EQ(colour(*pg, 5), QColor(255, 255, 255));
    EXPECT_EQ(pg->base_combo()->currentIndex(), 3);
    pick(*pg, 4, 0x10);
    EXPECT_EQ(colour(*pg, 5), QColor(255, 0, 0));
    EXPECT_EQ(pg->base_combo()->currentIndex(), 0);
    // The combo went from 0 to 3 and back to 0, so Default now counts as chosen, unlike right
    // after start-up.
    EXPECT_TRUE(pg->choice_ready());

    // While another device is current the selection changes, the picture not.
    session.set_shown_type(6);
    // The table and the selection belong to the page, while the picture is painted for the current
    // device. Key 7 is thus selected but does not turn white.
    pick(*pg, 7, 0x12);
    EXPECT_EQ(pg->selected_key(), 7);
    EXPECT_EQ(colour(*pg, 7), QColor(0, 0, 0));
}

TEST_F(KeyboardPageTest, BaseTypeOutsideTheCombosRangeHidesEverySubPageAndKeepsTheFlags)
{
    auto pg = page(1);
    choose(*pg, KeyType::Media);
    // The page is never shown in a test, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the sub-page itself was hidden.
    EXPECT_TRUE(pg->media_page()->isVisibleTo(pg.get()));
    // The combo runs from 0 (Default) to 7 (Disable); 8 and -1 are the nearest values outside it.
    for (int n : {8, -1}) {
        pg->set_macro_ctrl_view(n);
        EXPECT_FALSE(pg->media_page()->isVisibleTo(pg.get()));
        EXPECT_TRUE(pg->choice_ready());
    }
}

} // namespace

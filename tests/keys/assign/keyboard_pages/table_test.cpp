// The Tarsis page's stored table: its form, the read-back against the
// keyboard's slot array, values with commas, the profile re-send and the
// title bar's reset.
#include "keyboard_page_fixture.h"

#include "core/device_catalogue.h"
#include "keys/assign/home_signle_view.h"
#include "keys/tables/key_table_select.h"

using namespace kv_assign;
using namespace kv_assign::test;

namespace {

// Read-back and re-send both go from key number to code through the layout's table, so expected
// codes are taken from it too. Layout 0 is the default; the Korean case passes 3.
quint8 codeOf(int key, int layout = 0) { return static_cast<quint8>(kv::keys::keyNumberToFwCodeLookup(layout)(key)); }

// Goes through a whole Single Key assignment as a user would: press the key, choose the type,
// capture a key on the sub-page, click APPLY. Each call also stores the entire table, which the
// tests use to write out entries they set by hand.
void applySingle(KeyboardPageTest &t, keyboard_assign_page &pg, int key, const char *name, quint8 code)
{
    (void)t;
    emit pg.picture()->keyboard_press_key_number(key);
    emit pg.picture()->keyboard_press_title(name);
    emit pg.picture()->keyboard_press_key_code(static_cast<char>(codeOf(key)));
    pg.base_combo()->setCurrentIndex(static_cast<int>(KeyType::SingleKey));
    emit pg.single_page()->home_signle_text(name);
    emit pg.single_page()->home_signle_cmd(static_cast<char>(code));
    pg.apply_button()->click();
}

// Short lists are filled up to 108 entries, types with "0" and the others with empty text, so a
// test names just its first few keys. A failing ASSERT leaves this helper alone; the calling test
// is marked as failed but runs on.
void storeTable(readini &store, int type, const QStringList &types, const QStringList &values,
                const QStringList &extras)
{
    QStringList t = types, v = values, e = extras;
    while (t.size() < 108)
        t << "0";
    while (v.size() < 108)
        v << "";
    while (e.size() < 108)
        e << "";
    ASSERT_TRUE(store.writeini_macro_system_file(kv_profile::key_macro_group_map(t, v, e, 108),
                                                 QStringLiteral("PROFILE 1"), type));
}

TEST_F(KeyboardPageTest, StoredTableHoldsOneEntryPerKeyWithDefaultsAsZero)
{
    auto pg = page(1);
    applySingle(*this, *pg, 0, "A", 0x04);
    applySingle(*this, *pg, 2, "A", 0x04);
    const QStringList lists = storedLists(1);
    ASSERT_EQ(lists.size(), 3);
    EXPECT_TRUE(lists[0].startsWith("1,0,1,0,0,"));
    EXPECT_EQ(lists[0].split(',').size(), 108);
    // Counts the digit in the whole text. This works because every other entry is 0, so the two
    // keys assigned are the only ones.
    EXPECT_EQ(lists[0].count("1"), 2);
    // The code 0x04 is stored as decimal 4, and the untouched key 1 between the two leaves an
    // empty item, which keeps the positions aligned.
    EXPECT_TRUE(lists[2].startsWith("4,,4,"));
}

TEST_F(KeyboardPageTest, ReadBackRestoresRemapKeysAndSlotKeysTheKeyboardReports)
{
    QStringList types, values, extras;
    for (int k = 0; k < 108; ++k) {
        types << "0";
        values << "";
        extras << "";
    }
    // Each row takes a different path: a slot key the keyboard no longer names, a remapped key it
    // does name, a slot key it confirms, and a remapped key it says nothing about.
    types[10] = "2", values[10] = "Gone", extras[10] = "0";  // not reported
    types[11] = "1", values[11] = "B", extras[11] = "5";     // reported in a slot
    types[12] = "4", values[12] = "302";                      // reported
    types[104] = "1", values[104] = "C", extras[104] = "6";  // keypad key
    storeTable(store, 1, types, values, extras);

    auto pg = page(1);
    // Slot 1 is marked as not in use. The count below is therefore 2, while the code of key 12 is
    // still found in slot 2: a gap does not move later slots down.
    pg->home_macro_array_cmd_read_function(slotAnswer({codeOf(11), 0xFF, codeOf(12)}));
    const KeyAssignTable &t = pg->commands().table();
    // The keyboard's answer wins over the file for slots. Key 10 falls back to default because no
    // slot names it, and key 11 becomes a macro called "no name" because a slot does, although the
    // file had a remap. Key 104 keeps its remap, which uses no slot.
    EXPECT_EQ(t.row(10).type, "0");
    EXPECT_EQ(t.row(11), (KeyAssignment{"2", "no name", "1"}));
    EXPECT_EQ(t.row(12), (KeyAssignment{"4", "302", ""}));
    EXPECT_EQ(t.row(104), (KeyAssignment{"1", "C", "6"}));
    for (int key : {11, 12, 104})
        EXPECT_EQ(colour(*pg, key), QColor(255, 0, 0)) << key;
    EXPECT_EQ(pg->commands().book().count(), 2);
    EXPECT_EQ(pg->commands().book().find(codeOf(12)), 2);

    // The keypad key survives the next store.
    applySingle(*this, *pg, 3, "D", 0x07);
    // Every store writes all keys, so a key lost during the read-back would disappear from the
    // file at this point.
    EXPECT_EQ(storedLists(1).value(0).split(',').value(104), "1");
    EXPECT_EQ(storedLists(1).value(1).split(',').value(104), "C");
}

TEST_F(KeyboardPageTest, CommaKeyAndEveryLaterKeySurviveAStoreAndARestart)
{
    {
        // The inner block ends the first page. The second one has to get everything from the file,
        // as after a restart.
        auto pg = page(1);
        applySingle(*this, *pg, 40, ",", 0x36);
        applySingle(*this, *pg, 41, "B", 0x05);
        // Set in the table alone; the assignment of key 60 on the next line is what writes it to
        // the file.
        pg->commands().table().set(90, {"5", "https://example.org/a,b", "1"});
        applySingle(*this, *pg, 60, "C", 0x06);
    }
    auto pg = page(1);
    // An answer with no slots in use starts the read-back. The keys checked below hold no slot, so
    // none of them is reset.
    pg->home_macro_array_cmd_read_function(slotAnswer({}));
    const KeyAssignTable &t = pg->commands().table();
    // The extra 54 is 0x36 in decimal. The items of the file are separated by commas, so a comma
    // kept as it is would shift every later key by one; keys 41 and 60 show that this does not
    // happen.
    EXPECT_EQ(t.row(40), (KeyAssignment{"1", ",", "54"}));
    EXPECT_EQ(t.row(41), (KeyAssignment{"1", "B", "5"}));
    EXPECT_EQ(t.row(60), (KeyAssignment{"1", "C", "6"}));
    EXPECT_EQ(t.row(90).type, "5");
    // Inside an address the comma comes back as %2C, whereas the key name "," above is restored as
    // a comma.
    EXPECT_EQ(t.row(90).value, "https://example.org/a%2Cb");
}

TEST_F(KeyboardPageTest, LaunchOrMacroNamedWithACommaLeavesTheFileUnchanged)
{
    auto pg = page(1);
    applySingle(*this, *pg, 3, "D", 0x07);
    const QString tableAt = tableFile(qPrintable(kv_catalogue::device_folder(1)));
    QFile stored(tableAt);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The exact bytes are kept, so even a rewrite with other content in an unrelated key would be
    // noticed.
    const QByteArray before = stored.readAll();
    stored.close();

    pick(*pg, 20, 0x1A);
    choose(*pg, KeyType::Launch);
    pg->home_launch_application_file_string_function("/opt/a,b/run");
    take();
    pg->apply_button()->click();
    recordedMacro("x,y", 1);
    // Key 20 is still picked from the Launch attempt, so both refused names are tried on the same
    // key.
    choose(*pg, KeyType::Macro);
    pg->home_macro_macro_combo_count_function("x,y");
    pg->apply_button()->click();
    EXPECT_TRUE(take().isEmpty());
    // A key never assigned has an empty type in the page's table, although the file writes it as
    // 0. Still being empty shows that neither attempt reached the table.
    EXPECT_EQ(pg->commands().table().row(20).type, "");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), before);
}

TEST_F(KeyboardPageTest, ResendBindsSlotsInKeyOrderAndSkipsNoName)
{
    recordedMacro("M", 1);
    QStringList types, values, extras;
    // One key per type, numbers 0 to 7 from left to right. Keys 2 and 3 are both macros, but "no
    // name" has no recording to send.
    types << "0" << "3" << "2" << "2" << "1" << "6" << "7" << "5";
    values << "" << "2" << "no name" << "M" << "A" << "101" << "" << "/bin/true";
    extras << "" << "" << "1" << "1" << "4" << "" << "" << "0";
    storeTable(store, 1, types, values, extras);

    auto pg = page(1);
    pg->change_profile();
    const QVector<QByteArray> out = take();
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(out.first(), p::reset_profile());
    QVector<QByteArray> binds, remaps;
    for (const QByteArray &r : out) {
        // The first two bytes tell the commands apart: 51 18 begins a bind, 51 20 a remap. Macro
        // bodies, saves and the reset are passed over.
        if (r.startsWith(QByteArray::fromHex("5118")))
            binds << r;
        if (r.startsWith(QByteArray::fromHex("5120")))
            remaps << r;
    }
    // Slots are handed out as the keys come: key 1 gets 0, key 3 gets 1, key 5 gets 2. The skipped
    // key 2 uses up no slot.
    EXPECT_EQ(binds, (QVector<QByteArray>{p::bind(0, codeOf(1), 0x3C, 0), p::bind(1, codeOf(3), 0x9C, 1),
                                          p::bind(2, codeOf(5), 0x3C, 0)}));
    EXPECT_EQ(remaps, (QVector<QByteArray>{p::remap(codeOf(4), 0x04), p::remap(codeOf(6), 0), p::remap(codeOf(7), 0)}));
    // One save for each key sent: three binds and three remaps.
    EXPECT_EQ(std::count(out.begin(), out.end(), p::save_flash()), 6);
    EXPECT_EQ(pg->commands().book().count(), 3);
    // The skipped macro is painted as a default key, so the picture shows what the keyboard was
    // really given.
    EXPECT_EQ(colour(*pg, 2), QColor(0, 0, 0));
    EXPECT_EQ(colour(*pg, 3), QColor(255, 0, 0));
}

TEST_F(KeyboardPageTest, ResendUnderKoreanLayoutSendsKoreanCodes)
{
    // Set before the page is built. If the re-send used the table of layout 0, the list compared
    // at the end would differ.
    session.set_layout(3);
    QStringList types, values, extras;
    for (int k = 0; k < 105; ++k) {
        types << "7";
        values << "";
        extras << "";
    }
    storeTable(store, 1, types, values, extras);
    auto pg = page(1);
    pg->change_profile();
    QVector<QByteArray> expected{p::reset_profile()};
    for (int k = 0; k < 105; ++k) {
        const quint8 code = codeOf(k, 3);
        // Code 0 means the layout has no key at this number. Such a key is passed over completely,
        // without a remap or a save.
        if (code == 0)
            continue;
        expected << p::remap(code, 0) << p::save_flash();
    }
    // Compares the complete list, so an extra command, a missing save or another key order also
    // fails.
    EXPECT_EQ(take(), expected);
}

TEST_F(KeyboardPageTest, TitleBarResetWithAMouseCurrentLeavesTheMousesTableAlone)
{
    auto pg = page(1);
    applySingle(*this, *pg, 3, "D", 0x07);
    const QString mouseTable = tableFile(qPrintable(kv_catalogue::device_folder(6)));
    storeTable(store, 6, {"1", "0", "8"}, {"A", "", ""}, {"4", "", ""});
    QFile mouse(mouseTable);
    ASSERT_TRUE(mouse.open(QIODevice::ReadOnly));
    const QByteArray before = mouse.readAll();
    mouse.close();

    // The mouse is current while the keyboard's page does the reset. The page has to go by its own
    // type here and not by the current one.
    session.set_shown_type(6);
    // Runs through six profile numbers, so that none of them leads to the mouse's file.
    for (int profile = 0; profile < 6; ++profile)
        pg->set_fw_all_reset(profile);
    ASSERT_TRUE(mouse.open(QIODevice::ReadOnly));
    EXPECT_EQ(mouse.readAll(), before);
    // Shows that the reset did take place; without it, unchanged mouse bytes would prove nothing.
    EXPECT_EQ(storedLists(1).value(0).split(',').value(3), "0");
}

TEST_F(KeyboardPageTest, KeyResetClearsKeys0To103AndKeepsTheRest)
{
    auto pg = page(1);
    // The two sides of the limit: 103 is the last key the reset clears, 104 the first it keeps.
    pg->commands().table().set(103, {"7", "", ""});
    pg->commands().table().set(104, {"7", "", ""});
    // Occupies a slot first, so that the count of 0 at the end shows the slots were emptied by the
    // reset.
    pg->commands().book().take(0, 0x20);
    pg->reset_button()->click();
    // Compares the first two commands only: the reset of the profile, then the save.
    EXPECT_EQ(take().mid(0, 2), (QVector<QByteArray>{p::reset_profile(), p::save_flash()}));
    EXPECT_EQ(pg->commands().table().row(103).type, "0");
    EXPECT_EQ(pg->commands().table().row(104).type, "7");
    EXPECT_EQ(storedLists(1).value(0).split(',').value(104), "7");
    EXPECT_EQ(pg->commands().book().count(), 0);
}

} // namespace

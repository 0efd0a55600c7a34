// The game function table as a whole: item counts, key entries and that every
// key entry is carried out.
#include <gtest/gtest.h>

#include "function_key_recorder.h"
#include "keys/assign/function_key_table.h"
#include "keys/assign/game_function_table.h"

namespace {

// Both ranges include their end values, so 0x03 and 0x66 fail. The first runs from the HID usage
// of A (0x04) to that of Application (0x65). The second holds the eight modifiers, Left Ctrl
// (0xE0) to Right GUI (0xE7).
bool is_keyboard_usage(int key)
{
    return (key >= 0x04 && key <= 0x65) || (key >= 0xE0 && key <= 0xE7);
}

TEST(GameFunctionTable, ItemCountsPerTitle)
{
    // One count per title, in the order of kGameTitles. Adding a title or an item means changing
    // this list and the total of 405 with it.
    const int items[] = {32, 33, 20, 27, 47, 51, 43, 34, 45, 41, 32};
    // Has to be an ASSERT: with more titles than entries in the list, the loop would read past the
    // end of items.
    ASSERT_EQ(kv_assign::kGameTitleCount, 11);
    int total = 0;
    for (int t = 0; t < kv_assign::kGameTitleCount; ++t) {
        const kv_assign::GameTitle &title = kv_assign::kGameTitles[t];
        EXPECT_EQ(kv_assign::game_item_count(title), items[t]) << title.name;
        // Items come first: a row without a name only ever ends a title.
        for (int i = 0; i < items[t]; ++i)
            EXPECT_NE(title.rows[i].name, nullptr) << t << " " << i;
        total += items[t];
    }
    EXPECT_EQ(total, 405);
    // One row more than the 51 items counted for this title. The extra row, index 51, has no name
    // but still carries a key, and is looked up below as code 651.
    EXPECT_EQ(kv_assign::kGameTitles[5].rowCount, 52u);
    // Title index 8 has 45 items, so row 44 is its last. It is offered by name but has no keys,
    // and its code is (8 + 1) * 100 + 44 = 944.
    EXPECT_EQ(kv_assign::kGameTitles[8].rows[44].entry.count, 0);
}

TEST(GameFunctionTable, EveryKeyEntryIsCarriedOutOnAKeyboard)
{
    FunctionKeyRecorder rec(1);
    for (int t = 0; t < kv_assign::kGameTitleCount; ++t) {
        const kv_assign::GameTitle &title = kv_assign::kGameTitles[t];
        for (std::size_t i = 0; i < title.rowCount; ++i) {
            // A code is the title's index plus one, times 100, plus the row: title 0 row 0 is 100,
            // title 10 row 31 is 1131. A title with more than 100 rows would run into the codes of
            // the next one.
            const int code = (t + 1) * 100 + static_cast<int>(i);
            const kv_assign::KeyEntry &entry = title.rows[i].entry;
            // The recorder collects across calls, so it is emptied for each code to let the size
            // check below count this code's packets alone.
            rec.packets.clear();
            rec.cmd.function_game_key(code);
            // The row with the empty entry sends nothing. It is left out here because the check
            // for at least one key would stop the test.
            if (code == 944) {
                EXPECT_TRUE(rec.packets.isEmpty());
                continue;
            }
            ASSERT_GE(entry.count, 1) << code;
            ASSERT_LE(entry.count, 3) << code;
            EXPECT_FALSE(entry.special) << code;
            ASSERT_EQ(rec.packets.size(), 1) << code;
            const QByteArray &p = rec.packets[0];
            // Byte 2 counts events, two per key. The cast matters because char may be signed: a
            // modifier such as 0xE0 would otherwise compare as -32.
            ASSERT_EQ(static_cast<quint8>(p[2]), 2 * entry.count) << code;
            for (int k = 0; k < entry.count; ++k) {
                EXPECT_TRUE(is_keyboard_usage(entry.keys[k])) << code;
                EXPECT_EQ(static_cast<quint8>(p[4 + 4 * k]), entry.keys[k]) << code;
                // Events lie four bytes apart, and the second half repeats the keys backwards.
                // With three keys, bytes 4, 8 and 12 hold keys 0, 1, 2 and bytes 16, 20 and 24
                // hold keys 2, 1, 0.
                EXPECT_EQ(static_cast<quint8>(p[4 + 4 * (2 * entry.count - 1 - k)]), entry.keys[k]) << code;
            }
        }
    }
}

TEST(GameFunctionTable, RowsTheSystemHasAsTheyStand)
{
    using namespace kv_assign::hid;
    struct Case {
        int code;
        const char *name;
        kv_assign::KeyEntry keys;
    };
    const Case cases[] = {
        {100, "Crouch (Hold)", kv_assign::keys(kLCtrl)},
        {112, "Select Grenade", kv_assign::keys(kDigit5)},
        {129, "Walk Backward", kv_assign::keys(kDigit5)},
        {651, nullptr, kv_assign::keys(kDigit6)},
        {737, "Toggle FPS Display", kv_assign::keys(kLShift, kLCtrl, kR)},
        {805, "Hot Bar Forward", kv_assign::keys(kRShift, kUp)},
        {819, "Pet Aggressive", kv_assign::keys(kRCtrl, kDigit8)},
        {933, "Use Explosive Ammo", kv_assign::keys(kLAlt, kDigit2)},
        {934, "Use Explosive Ammo", kv_assign::keys(kLCtrl, kDigit2)},
        {1040, "Weapon Skill 5", kv_assign::keys(kD)},
        {1131, "Terran - Yamato (BC)", kv_assign::keys(kY)},
    };
    for (const Case &c : cases) {
        const kv_assign::GameFunctionRow *row = kv_assign::game_function_row(c.code);
        ASSERT_NE(row, nullptr) << c.code;
        // A nameless row matches when both pointers are null; the text is compared below when both
        // names exist.
        EXPECT_EQ(row->name == nullptr, c.name == nullptr) << c.code;
        if (c.name != nullptr && row->name != nullptr) {
            EXPECT_STREQ(row->name, c.name);
        }
        EXPECT_EQ(row->entry.count, c.keys.count) << c.code;
        // Compares the whole key container, so positions past count have to match what keys()
        // leaves there too.
        EXPECT_EQ(row->entry.keys, c.keys.keys) << c.code;
    }
    // Title index 9, rows 32 to 40: nine items in a row that share the same key, up to the title's
    // last item.
    for (int code = 1032; code <= 1040; ++code)
        EXPECT_EQ(kv_assign::game_function_row(code)->entry.keys[0], kD) << code;
}

TEST(FunctionKeyTable, EveryOfferedCodeIsCarriedOut)
{
    struct Range {
        int first;
        int count;
    };
    const Range ranges[] = {{kv_assign::kMediaFirstCode, kv_assign::kMediaItemCount},
                            {kv_assign::kWindowsShortcutFirstCode, kv_assign::kWindowsShortcutCount},
                            {kv_assign::kCommonShortcutFirstCode, kv_assign::kCommonShortcutCount},
                            {kv_assign::kMouseFunctionFirstCode, kv_assign::kMouseFunctionCount}};
    FunctionKeyRecorder rec(5);
    int offered = 0;
    for (const Range &range : ranges) {
        for (int code = range.first; code < range.first + range.count; ++code) {
            const kv_assign::FunctionKeyRow *row = kv_assign::function_key_row(code);
            ASSERT_NE(row, nullptr) << code;
            ASSERT_NE(row->name, nullptr) << code;
            // Without this the second code would already find two packets and fail the size check.
            rec.packets.clear();
            rec.cmd.function_key_windows_cmd(code);
            ASSERT_EQ(rec.packets.size(), 1) << code;
            EXPECT_EQ(static_cast<quint8>(rec.packets[0][2]), 2 * row->entry.count) << code;
            ++offered;
        }
    }
    // The four ranges reach 54 codes while the table has 59 rows, so at least five rows lie
    // outside what is offered here.
    EXPECT_EQ(offered, 54);
    EXPECT_EQ(static_cast<int>(std::size(kv_assign::kFunctionKeyRows)), 59);
}

} // namespace

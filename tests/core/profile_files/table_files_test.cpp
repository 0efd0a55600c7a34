/*
 * Checks three kinds of table files: the key macro lists of a profile, the mouse performance
 * values and the equaliser presets. Each is built as a group or text, written by the store and
 * read back as a list of fixed length, in which a missing value keeps its place. The device type
 * decides the folder and, for key macros, the number of entries. The equaliser has no type or
 * profile: its presets lie in one folder beside a file that names the chosen one.
 */
#include "core/profile_layouts.h"
#include "profile_fixture.h"

class KeyMacroTableTest : public ProfileFilesTest {};

TEST_F(KeyMacroTableTest, KeyboardTableHas108EntriesPerList)
{
    // Only three keys are given here; the group map fills the lists up to the 108 entries of this
    // type.
    const QStringList types{"2", "", "2"}; // key 1 has no kind
    const ini_group_map map = kv_profile::key_macro_group_map(types, {"Macro 1", "", "Macro 2"}, {"1", "", "3"},
                                                              kv_profile::key_macro_entries(5));
    ASSERT_TRUE(store.writeini_macro_system_file(map, "PROFILE 1", 5));
    EXPECT_EQ(contents("KVR_GT/PROFILE/PROFILE 1/macro/macro_file.ini"), golden("macro_file_keyboard.ini"));
    const QStringList table = store.readini_macro_system_file(5, "PROFILE 1");
    ASSERT_EQ(table.size(), 3);
    for (const QString &list : table)
        EXPECT_EQ(list.count(','), 107);
    // The empty kind of key 1 is written as 0, and so are the keys after the third.
    EXPECT_TRUE(table[0].startsWith("2,0,2,0,0"));
}

TEST_F(KeyMacroTableTest, MouseTablesAndTheirFixedReaders)
{
    EXPECT_EQ(kv_profile::key_macro_entries(14), 10);
    EXPECT_EQ(kv_profile::key_macro_entries(1), 108);
    EXPECT_EQ(kv_profile::key_macro_entries(12), 108);
    // A type without a key macro table has 0 entries.
    EXPECT_EQ(kv_profile::key_macro_entries(2), 0);
    ASSERT_TRUE(store.writeini_macro_system_file(kv_profile::key_macro_group_map({"2"}, {"Macro 7"}, {"1"}, 10), "PROFILE 3", 14));
    const QStringList table = store.readini_CalderMouseW_macro_system_file("PROFILE 3");
    EXPECT_EQ(table, store.readini_macro_system_file(14, "PROFILE 3"));
    EXPECT_EQ(table[0], QStringLiteral("2,0,0,0,0,0,0,0,0,0"));
    // Names that are not given stay empty, whereas kinds become 0. Nine commas still make ten
    // entries.
    EXPECT_EQ(table[1], QStringLiteral("Macro 7,,,,,,,,,"));
    // The other two mouse readers have their own folders and must not see the table written for
    // type 14.
    EXPECT_EQ(store.readini_CalderMouse_macro_system_file("PROFILE 3"), empties(3));
    EXPECT_EQ(store.readini_Trsmouse_macro_system_file("PROFILE 3"), empties(3));
    EXPECT_FALSE(exists("Calder_Mouse"));
}

class PerformanceFileTest : public ProfileFilesTest {};

TEST_F(PerformanceFileTest, LinkedAxesAndTheGivenTypesFolder)
{
    EXPECT_EQ(store.read_Performance_file("PROFILE 2", 13), empties(16));
    ini_group_map map;
    QMap<QString, QString> &group = map["Performance_file"];
    group["level_max"] = "5";
    // Six levels with two axes fill the positions 1 to 12, between level_max at 0 and the last
    // three values.
    for (int level = 1; level <= 6; ++level) {
        group[QStringLiteral("dpi%1_x").arg(level)] = "800";
        group[QStringLiteral("dpi%1_y").arg(level)] = "800";
    }
    group["revise"] = "1";
    group["hz"] = "3";
    ASSERT_TRUE(store.writeini_Performance_file(map, "PROFILE 2", 13));
    const QStringList values = store.read_Performance_file("PROFILE 2", 13);
    ASSERT_EQ(values.size(), 16);
    EXPECT_EQ(values[0], "5");
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(values[i], "800") << i;
    // The last value was never put in the group, so it reads as empty and the list still has 16
    // texts.
    EXPECT_EQ(values.mid(13), (QStringList{"1", "3", ""}));
    EXPECT_TRUE(exists("Calder_Mouse/PROFILE/PROFILE 2/Performance/Performance_file.ini"));
    // Type 6 must not read the file that type 13 has just written.
    EXPECT_EQ(store.read_Performance_file("PROFILE 2", 6), empties(16));
}

class EqualiserTest : public ProfileFilesTest {};

TEST_F(EqualiserTest, ApplyStoresThePresetAndItsNumber)
{
    // Despite its name this is the number of the chosen preset, not a count. 0 means none is
    // stored yet.
    EXPECT_EQ(store.read_EQ_count(), 0);
    EXPECT_EQ(store.read_EQ_count() - 1, -1); // the page starts with no preset
    const std::array<int, 10> bands{{-6, -3, 0, 2, 4, 6, 4, 2, 0, -12}};
    ASSERT_TRUE(store.write_EQ_file(3, kv_profile::eq_text(bands)));
    ASSERT_TRUE(store.write_EQ_count(3));
    // The list is quoted in the file because of its commas; the single number below is not. Both
    // files use the key EQ.
    EXPECT_EQ(contents("EQFfile/EQ_3.ini"), QByteArray("[Setting]\nEQ=\"-6,-3,0,2,4,6,4,2,0,-12\"\n"));
    EXPECT_EQ(contents("EQFfile/EQ_count.ini"), QByteArray("[Setting]\nEQ=3\n"));
    EXPECT_EQ(kv_profile::eq_bands(store.read_EQ_file(3)), bands);
    EXPECT_EQ(store.read_EQ_count(), 3);
}

TEST_F(EqualiserTest, NextPresetWrapsAround)
{
    // Presets run from 1 to 8, so 8 goes back to 1 and never to 0.
    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 1};
    for (int preset = 1; preset <= 8; ++preset)
        EXPECT_EQ(kv_profile::next_eq_preset(preset), expected[preset - 1]);
    const int next = kv_profile::next_eq_preset(8);
    ASSERT_TRUE(store.write_EQ_file(next, "1,1,1,1,1,1,1,1,1,1"));
    ASSERT_TRUE(store.write_EQ_count(next));
    EXPECT_EQ(store.read_EQ_count(), 1);
    EXPECT_TRUE(exists("EQFfile/EQ_1.ini"));
}

TEST_F(EqualiserTest, ShortOrDamagedPresetsReadMissingBandsAsZero)
{
    // Bands left out of an initialiser are zero, so {{3, 4}} means 3, 4 and eight zeros. Entries
    // past the tenth are dropped. In "1,x,,4" the bad and the empty entry become 0 but keep their
    // places, so 4 stays the fourth band.
    const struct { const char *text; std::array<int, 10> bands; } rows[] = {
        {"", {}},
        {"3,4", {{3, 4}}},
        {"1,2,3,4,5,6,7,8,9,10,11,12", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
        {"1,x,,4", {{1, 0, 0, 4}}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(kv_profile::eq_bands(QLatin1String(row.text)), row.bands) << row.text;
    put("EQFfile/EQ_5.ini", "[Setting]\nEQ=\"2,2\"\n");
    EXPECT_EQ(kv_profile::eq_bands(store.read_EQ_file(5)), (std::array<int, 10>{{2, 2}}));
    EXPECT_TRUE(store.read_EQ_file(7).isEmpty());
}

TEST_F(EqualiserTest, OnlyEightPresets)
{
    // 0 and 9 are the nearest numbers outside the range. Neither writing nor reading them may
    // create a file.
    for (int n : {0, 9, -1}) {
        EXPECT_FALSE(store.write_EQ_file(n, "1")) << n;
        EXPECT_TRUE(store.read_EQ_file(n).isEmpty()) << n;
    }
    EXPECT_TRUE(files().isEmpty());
}

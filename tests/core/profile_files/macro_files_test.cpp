/*
 * Runs macro files through their whole life in the store: created, written, changed key by key,
 * imported and refused for a bad name. Recorded and text macros share one folder and one set of
 * readers. What the eight texts of readini_file mean therefore depends on the kind, which stands
 * at index 5 as 0 for recorded and 1 for text. The four-text reader works on either kind and
 * leaves empty what the file does not hold.
 */
#include "core/profile_layouts.h"
#include "profile_fixture.h"

class MacroFilesTest : public ProfileFilesTest {};

TEST_F(MacroFilesTest, NewRecordedMacro)
{
    ASSERT_TRUE(store.newini_file(3));
    EXPECT_EQ(contents("macrofile/Macro 3.ini"), golden("macro_new_recorded.ini"));
    const QStringList macro = store.readini_file("Macro 3");
    ASSERT_EQ(macro.size(), 8);
    // 63 commas part 64 entries, and the next check finds all 64 to be "0". The list can then
    // stand for itself in the comparison of all eight texts.
    EXPECT_EQ(macro[4].count(','), 63);
    EXPECT_EQ(macro[4].split(',').count("0"), 64);
    EXPECT_EQ(macro, (QStringList{"0", "0", "0", "0", macro[4], "0", "0", "10"}));
    EXPECT_EQ(store.read_macro_file_del_time("Macro 3"), QStringLiteral("10"));
    // A recorded macro read as a text macro: only the count is there.
    EXPECT_EQ(store.read_macro_text_cmd_file("Macro 3"), (QStringList{"", "0", "", ""}));
}

TEST_F(MacroFilesTest, NewTextMacroAndSignedCodes)
{
    ASSERT_TRUE(store.new_text_ini_file(2));
    EXPECT_EQ(contents("macrofile/Text 2.ini"), golden("macro_new_text.ini"));
    // In a text macro index 0 holds the text to type, where a recorded one has its key count.
    EXPECT_EQ(store.readini_file("Text 2"), (QStringList{"", "0", "0", "null", "null", "1", "0", "0"}));

    ASSERT_TRUE(store.write_text_ini_file("Hi, there", "Text 2", "11,12,44", 3, "Left Ctrl", "Right Alt",
                                          kv_profile::macro_key_code_text(224), kv_profile::macro_key_code_text(230)));
    const QStringList codes = store.read_macro_text_cmd_file("Text 2");
    // The key codes are stored as signed bytes: 224 - 256 = -32 and 230 - 256 = -26. Reading has
    // to add the 256 again to get the code back.
    EXPECT_EQ(codes, (QStringList{"11,12,44", "3", "-32", "-26"}));
    EXPECT_EQ(kv_profile::macro_key_code_value(codes[2]), 224);
    EXPECT_EQ(kv_profile::macro_key_code_value(codes[3]), 230);
    EXPECT_EQ(store.read_macro_file_type("Text 2"), QStringLiteral("1"));
    // The comma in the text must not split it into a list.
    EXPECT_EQ(store.readini_file("Text 2")[0], QStringLiteral("Hi, there"));
    EXPECT_TRUE(contents("macrofile/Text 2.ini").contains("macro_staet_key_cmd=-32\n"));
}

TEST_F(MacroFilesTest, SignedCodeTable)
{
    // Codes up to 127 stay as they are and those from 128 on are stored less 256, so the rows
    // stand on both sides of that border: 127 stays 127, 128 becomes -128.
    const struct { int code; const char *text; } rows[] = {{0, "0"}, {4, "4"}, {127, "127"}, {128, "-128"}, {224, "-32"}, {255, "-1"}};
    for (const auto &row : rows) {
        EXPECT_EQ(kv_profile::macro_key_code_text(row.code), QLatin1String(row.text)) << row.code;
        EXPECT_EQ(kv_profile::macro_key_code_value(QLatin1String(row.text)), row.code) << row.text;
    }
}

TEST_F(MacroFilesTest, RecordedWriteKeepsTheKindAndDelays)
{
    ASSERT_TRUE(store.newini_file(1));
    ini_group_map map;
    map["macro"] = {{"macro_key", "A,A"}, {"macro_key_state", "down,up"}, {"macro_key_delaytime", "0,120"},
                    {"macro_cmd_str", "60,0,0,4,92,0,120,4"}, {"macro_key_count", "2"}, {"macro_user_del_time", "25"}};
    ASSERT_TRUE(store.writeini_file("Macro 1", map));
    // Index 6 was "0" in the new file and is empty now, because the group gave no value for it.
    // The kind at index 5 still reads 0, though the group does not name it either.
    EXPECT_EQ(store.readini_file("Macro 1"),
              (QStringList{"2", "A,A", "down,up", "0,120", "60,0,0,4,92,0,120,4", "0", "", "25"}));
    // These two writers change one key each. The commands, delays and count read afterwards must
    // be those of the group written before.
    ASSERT_TRUE(store.write_macro_del_time_type("Macro 1", 2));
    ASSERT_TRUE(store.write_macro_del_time("Macro 1", 300));
    EXPECT_EQ(store.read_macro_file_del_type("Macro 1"), QStringLiteral("2"));
    EXPECT_EQ(store.read_macro_file_del_time("Macro 1"), QStringLiteral("300"));
    EXPECT_EQ(store.read_macro_file_cmd_str("Macro 1"), QStringLiteral("60,0,0,4,92,0,120,4"));
    EXPECT_EQ(store.read_macro_key_dle_time("Macro 1"), QStringLiteral("0,120"));
    EXPECT_EQ(store.read_macro_file_macro_key_count("Macro 1"), QStringLiteral("2"));
}

TEST_F(MacroFilesTest, MissingMacroReadsAsAnEmptyTextMacro)
{
    EXPECT_EQ(store.readini_file("Macro 9"), empties(8));
    EXPECT_EQ(store.read_macro_text_cmd_file("Macro 9"), empties(4));
    // Reading a macro that does not exist must not leave a file behind.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(MacroFilesTest, ImportCopiesOnlyTheKeysOfItsKind)
{
    ASSERT_TRUE(store.newini_file(4));
    // The picked file is a text macro, while Macro 4 was created as a recorded one. It has no code
    // for the end key, which is why the fourth text is empty after the import.
    put("outside/picked.ini", "[Setting]\nmacro_type=1\nmacro_key=abc\nmacro_key_cmd=\"4,5,6\"\nmacro_key_count=3\n"
                              "macro_staet_key=null\nmacro_end_key=null\nmacro_staet_key_cmd=0\n");
    ASSERT_TRUE(store.readinport_macro_file(path("outside/picked.ini"), "Macro 4"));
    EXPECT_EQ(store.read_macro_file_type("Macro 4"), QStringLiteral("1"));
    EXPECT_EQ(store.read_macro_text_cmd_file("Macro 4"), (QStringList{"4,5,6", "3", "0", ""}));
    // The recorded keys of the library file stay as they were.
    EXPECT_EQ(store.read_macro_file_del_time("Macro 4"), QStringLiteral("10"));
    // Still the 64 zeros from newini_file, since a text import does not touch the recorded
    // commands.
    EXPECT_EQ(store.read_macro_file_cmd_str("Macro 4").count(','), 63);

    EXPECT_FALSE(store.import_macro_file(path("outside/none.ini"), "Macro 5"));
    EXPECT_FALSE(exists("macrofile/Macro 5.ini"));
}

TEST_F(MacroFilesTest, MacroNamesThatAreNoPlainFileNameAreRefused)
{
    put("outside/picked.ini", "[Setting]\nmacro_type=0\n");
    for (const char *name : {"", ".", "..", "../profile", "a/b", "a\\b", "/etc/passwd"}) {
        EXPECT_TRUE(readini::macro_file_path(name).isEmpty()) << name;
        EXPECT_FALSE(store.writeini_file(name, {})) << name;
        EXPECT_FALSE(store.write_macro_del_time(name, 1)) << name;
        EXPECT_FALSE(store.write_text_ini_file("", name, "", 0, "", "", "", "")) << name;
        // The picked file exists, so only the target name can make this import fail.
        EXPECT_FALSE(store.readinport_macro_file(path("outside/picked.ini"), name)) << name;
        EXPECT_EQ(store.readini_file(name), empties(8));
    }
    EXPECT_EQ(files(), QStringList{"outside/picked.ini"});
    EXPECT_EQ(readini::macro_file_path("Macro 1"), root() + "/macrofile/Macro 1.ini");
}

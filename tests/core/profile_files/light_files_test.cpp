/*
 * Checks that light settings, customized colours and music colours survive the way into each
 * device's INI files and back. The writers take a map or texts plus a type number that picks the
 * device folder; the readers return lists of fixed length in a fixed key order, with an empty
 * string for whatever is missing. Some tests also look at the bytes on disk, because section
 * layout and the recovery of a damaged file cannot be seen through the readers.
 */
#include "core/device_catalogue.h"
#include "core/profile_layouts.h"
#include "profile_fixture.h"

namespace {

// The n-th value goes under the n-th name of kLightKeys, and a shorter list leaves the later keys
// out of the map. The index is not checked, so a list must not be longer than that table.
ini_group_map light(std::initializer_list<int> values)
{
    ini_group_map map;
    int i = 0;
    for (int value : values)
        map["light"][QLatin1String(kv_profile::kLightKeys[i++])] = QString::number(value);
    return map;
}

} // namespace

class LightFilesTest : public ProfileFilesTest {};

TEST_F(LightFilesTest, SettingAndOutsideSectionsLiveSideBySide)
{
    // These nines must be gone at the end: the third write replaces them in [Setting] and leaves
    // [outside], written in between, as it was.
    ASSERT_TRUE(store.write_profile_light_cmd(light({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}), "PROFILE 1", 1));
    ASSERT_TRUE(store.write_profile_light_outside_cmd(light({3, 1, 0, 255, 128, 0, 2, 4, 1, 0}), "PROFILE 1", 1));
    ASSERT_TRUE(store.write_profile_light_cmd(light({0, 0, 1, 255, 0, 0, 3, 4, 0, 1}), "PROFILE 1", 1));
    EXPECT_EQ(contents("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/light_apply.ini"), golden("light_apply_keyboard.ini"));

    // The keyboard readers always read their own folder.
    const QStringList trs = store.readini_profile_light_trs_cmd("PROFILE 1");
    EXPECT_EQ(trs, (QStringList{"0", "0", "1", "255", "0", "0", "3", "4", "0", "1",
                                "3", "1", "0", "255", "128", "0", "2", "4", "1", "0"}));
    EXPECT_EQ(store.readini_profile_light_cmd("KVR_Tarsis", "PROFILE 1"), trs.mid(0, 10));
    EXPECT_EQ(store.readini_profile_light_CalderKB_cmd("PROFILE 1"), empties(20));
}

TEST_F(LightFilesTest, MouseRegionsAndMissingGroup)
{
    ASSERT_TRUE(store.write_profile_mouse_light_cmd(light({5, 0, 0, 1, 2, 3, 1, 4, 0, 0}), "PROFILE 2", 2, 13));
    const QStringList regions = store.readini_profile_mouse_light_cmd(0, "PROFILE 2", 13);
    ASSERT_EQ(regions.size(), 40);
    // Four regions of ten fields lie one after the other, so region 2 fills places 20 to 29.
    EXPECT_EQ(regions.mid(20, 10), (QStringList{"5", "0", "0", "1", "2", "3", "1", "4", "0", "0"}));
    EXPECT_EQ(regions.mid(0, 20) + regions.mid(30), empties(30));
    EXPECT_TRUE(contents("Calder_Mouse/PROFILE/PROFILE 2/lightfile/light_apply.ini").startsWith("[Region2]\n"));

    // A map without the "light" group writes every key empty.
    ASSERT_TRUE(store.write_profile_light_cmd(ini_group_map{{"other", {{"effect", "1"}}}}, "PROFILE 2", 4));
    EXPECT_EQ(store.readini_profile_light_cmd("KVR_mousepad", "PROFILE 2"), empties(10));
    EXPECT_TRUE(contents("KVR_mousepad/PROFILE/PROFILE 2/lightfile/light_apply.ini").contains("effect=\n"));
}

TEST_F(LightFilesTest, ReadingAnAbsentProfileCreatesNothing)
{
    EXPECT_EQ(store.readini_profile_light_cmd("KVR_GT", "PROFILE 9"), empties(10));
    EXPECT_EQ(store.readini_profile_mouse_light_cmd(0, "PROFILE 9", 6), empties(40));
    EXPECT_EQ(store.readini_light_customized_color(2, "PROFILE 9"), empties(3));
    EXPECT_EQ(store.readini_music_file_by_device(3), empties(3));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(LightFilesTest, UnsafeNamesAndFolderlessTypesWriteNothing)
{
    for (const char *profile : {"", ".", "..", "../../../etc", "a/b", "a\\b"}) {
        EXPECT_FALSE(store.write_profile_light_cmd(light({1}), profile, 1)) << profile;
        EXPECT_FALSE(store.writeini_light_customized_color(1, profile, "1", "2", "3")) << profile;
        EXPECT_EQ(store.readini_profile_light_cmd("KVR_Tarsis", profile), empties(10));
    }
    for (int type : {0, 10, 11, 15, kv_catalogue::kTypeCount, 99}) {
        EXPECT_FALSE(store.write_profile_light_cmd(light({1}), "PROFILE 1", type)) << type;
        EXPECT_FALSE(store.write_music_file_by_device({{"r", "1"}}, type)) << type;
    }
    EXPECT_EQ(store.readini_profile_light_cmd("..", "PROFILE 1"), empties(10));
    EXPECT_TRUE(files().isEmpty());
    // Folders are listed as well as files, so even an empty folder made by a refused write would
    // fail here.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(LightFilesTest, CustomizedListLengthsPerType)
{
    // The index is the type number, 0 to 20. Types 10, 11 and 15, which the writers refuse above,
    // have length 0; type 0 is refused as well but does have a length.
    const int expected[21] = {115, 180, 278, 25, 15, 120, 18, 3, 2, 3, 0, 0, 191, 27, 2, 0, 20, 13, 20, 30, 15};
    for (int type = 0; type <= 20; ++type)
        EXPECT_EQ(kv_profile::customized_length(type), expected[type]) << type;
    EXPECT_EQ(kv_profile::customized_length(-1), 0);

    QStringList red;
    // The numbers wrap after 255, so the last entry, 277, is 21. The 278 entries hold 277 commas,
    // and the text has to come back as one string, not split at them.
    for (int i = 0; i < kv_profile::customized_length(2); ++i)
        red << QString::number(i % 256);
    const QString r = red.join(',');
    ASSERT_TRUE(store.writeini_light_customized_color(2, "PROFILE 1", r, "0,1", ""));
    const QStringList read = store.readini_light_customized_color(2, "PROFILE 1");
    EXPECT_EQ(read, (QStringList{r, "0,1", ""}));
    EXPECT_EQ(read[0].count(','), 277);
}

TEST_F(LightFilesTest, MusicColoursPerDevice)
{
    ASSERT_TRUE(store.write_music_file_by_device({{"r", "255,0,0,0,0,255"}, {"g", "0,255,0,0,0,255"}}, 19));
    EXPECT_EQ(store.readini_music_file_by_device(19), (QStringList{"255,0,0,0,0,255", "0,255,0,0,0,255", ""}));
    EXPECT_TRUE(exists("Calder_Desk/system/music_file.ini"));
}

TEST_F(LightFilesTest, FileCutOffMidSectionReadsMissingKeysEmptyAndIsRestoredByTheNextWrite)
{
    put("KVR_GT/PROFILE/PROFILE 1/lightfile/light_apply.ini", golden("light_apply_truncated.ini"));
    EXPECT_EQ(store.readini_profile_light_cmd("KVR_GT", "PROFILE 1"),
              (QStringList{"3", "1", "0", "255", "", "", "", "", "", ""}));
    // Type 5 writes to the same KVR_GT file. Saving [outside] has to carry over the four values
    // that could still be read from the damaged [Setting].
    ASSERT_TRUE(store.write_profile_light_outside_cmd(light({1, 0, 0, 0, 0, 255, 2, 4, 0, 0}), "PROFILE 1", 5));
    const QStringList setting = store.readini_profile_light_cmd("KVR_GT", "PROFILE 1");
    EXPECT_EQ(setting.mid(0, 4), (QStringList{"3", "1", "0", "255"}));
    // The whole file parses again, both sections in it.
    const QByteArray whole = contents("KVR_GT/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    EXPECT_TRUE(whole.startsWith("[Setting]\n")) << whole.constData();
    // bir gets the eighth value of the list, the 4, yet stands first in the section: the key order
    // on disk is not that of kLightKeys.
    EXPECT_TRUE(whole.contains("[outside]\nbir=4\n")) << whole.constData();
    EXPECT_TRUE(whole.endsWith("\n"));
    EXPECT_TRUE(exists("KVR_GT/PROFILE/PROFILE 1/lightfile/light_apply.ini.corrupt"));
}

/*
 * Checks the light pattern files of a profile: their default content, their replacement and the
 * cases in which no file may appear. Files are numbered from 1, and newini_light_pattern_file
 * takes that number. The reader and writeini_light_pattern_file take an index from 0 instead, so
 * index 2 means pattern3.ini. Mixing up the two hits the neighbouring pattern.
 */
#include "core/profile_layouts.h"
#include "profile_fixture.h"

class PatternFilesTest : public ProfileFilesTest {};

TEST_F(PatternFilesTest, NewFileHoldsTheDefaultsAndIsReadByIndex)
{
    ASSERT_TRUE(store.newini_light_pattern_file(3, "PROFILE 1", 12));
    EXPECT_EQ(contents("Calder_KB/PROFILE/PROFILE 1/lightfile/pattern/pattern3.ini"), golden("pattern_new.ini"));
    // The five texts come in the order RColor, GColor, BColor, VColor, YValue. VColor has three
    // entries, the others eleven.
    EXPECT_EQ(store.readini_light_pattern_file(2, "PROFILE 1", 12),
              (QStringList{"255,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "255,0,0",
                           "1,0,0,0,0,0,0,0,0,0,1"}));
    EXPECT_EQ(store.readini_light_pattern_file_by_device("Calder_KB", 2, "PROFILE 1"),
              store.readini_light_pattern_file(2, "PROFILE 1", 12));
    // Index 0 is pattern1.ini, which was never created.
    EXPECT_EQ(store.readini_light_pattern_file(0, "PROFILE 1", 12), empties(5));
    EXPECT_EQ(readini::pattern_folder_path("Calder_KB", "PROFILE 1"), root() + "/Calder_KB/PROFILE/PROFILE 1/lightfile/pattern");
}

TEST_F(PatternFilesTest, WriteThenNewReplacesAllFiveValues)
{
    ini_group_map map;
    map["pattern"] = {{"RColor", "1,2,3,4,5,6,7,8,9,10,11"}, {"GColor", "0,0,0,0,0,0,0,0,0,0,9"},
                      {"BColor", "7,0,0,0,0,0,0,0,0,0,0"}, {"YValue", "1,1,0,0,0,0,0,0,0,0,1"}};
    ASSERT_TRUE(store.writeini_light_pattern_file(0, map, "PROFILE 2", 4));
    const QStringList written = store.readini_light_pattern_file(0, "PROFILE 2", 4);
    EXPECT_EQ(written[0], QStringLiteral("1,2,3,4,5,6,7,8,9,10,11"));
    EXPECT_EQ(written[3], QString()); // VColor missing from the group
    EXPECT_EQ(written[4], QStringLiteral("1,1,0,0,0,0,0,0,0,0,1"));
    EXPECT_TRUE(exists("KVR_mousepad/PROFILE/PROFILE 2/lightfile/pattern/pattern1.ini"));

    // Number 1 is the same file as index 0 above, so the defaults replace the written values and
    // fill VColor again.
    ASSERT_TRUE(store.newini_light_pattern_file(1, "PROFILE 2", 4));
    EXPECT_EQ(store.readini_light_pattern_file(0, "PROFILE 2", 4)[0], QStringLiteral("255,0,0,0,0,0,0,0,0,0,0"));
    EXPECT_EQ(store.readini_light_pattern_file(0, "PROFILE 2", 4)[3], QStringLiteral("255,0,0"));
}

TEST_F(PatternFilesTest, NoFileWithoutADeviceFolderOrANumber)
{
    EXPECT_FALSE(store.newini_light_pattern_file(1, "PROFILE 1", 99)); // a page switch in progress
    EXPECT_FALSE(store.newini_light_pattern_file(0, "PROFILE 1", 1));
    // Index -1 would be file number 0, which the line above refuses as a number.
    EXPECT_FALSE(store.writeini_light_pattern_file(-1, {}, "PROFILE 1", 1));
    EXPECT_FALSE(store.newini_light_pattern_file(1, "..", 1));
    EXPECT_EQ(store.readini_light_pattern_file(-1, "PROFILE 1", 1), empties(5));
    EXPECT_TRUE(files().isEmpty());
}

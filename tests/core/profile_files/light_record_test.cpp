/*
 * Checks the light record both through the store and on its own in memory. The store tests write
 * records section by section into one file, compare its bytes with a golden file and read them
 * back in the order the sections are asked for. The in-memory test sets raw values and sees which
 * of them are handed on to a field.
 */
#include "core/light_record.h"
#include "profile_fixture.h"

using kv_profile::LightField;
using kv_profile::LightRecord;

class LightRecordTest : public ProfileFilesTest {};

// The typed writer and reader go through the same file as the group-map ones:
// the keyboard's golden file comes out byte for byte, and reads back typed.
TEST_F(LightRecordTest, WritesTheGoldenFileAndReadsItBack)
{
    const LightRecord key = LightRecord::of(0, 0, 1, 255, 0, 0, 3, 4, 0, 1);
    const LightRecord edge = LightRecord::of(3, 1, 0, 255, 128, 0, 2, 4, 1, 0);
    // The outside section goes in first, so the write after it must keep a section it does not
    // touch. Reading then gives the setting section first, as the list asks, not as written.
    ASSERT_TRUE(store.write_light_record(edge, "PROFILE 1", 1, kv_profile::light_outside_section()));
    ASSERT_TRUE(store.write_light_record(key, "PROFILE 1", 1, kv_profile::light_setting_section()));
    EXPECT_EQ(contents("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/light_apply.ini"), golden("light_apply_keyboard.ini"));

    const QVector<LightRecord> read = store.read_light_records(
        "KVR_Tarsis", "PROFILE 1", {kv_profile::light_setting_section(), kv_profile::light_outside_section()});
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0], key);
    EXPECT_EQ(read[1], edge);
}

TEST_F(LightRecordTest, MissingAndCutOffRecordsReadAsZero)
{
    put("KVR_GT/PROFILE/PROFILE 1/lightfile/light_apply.ini", golden("light_apply_truncated.ini"));
    const QVector<LightRecord> read =
        store.read_light_records("KVR_GT", "PROFILE 1", {kv_profile::light_setting_section(), "Region3"});
    // One record comes back for each section asked for, so a section that is not in the file still
    // takes its place in the result.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0], LightRecord::of(3, 1, 0, 255, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(read[1], LightRecord{});
    // Nothing is written for a type without a folder.
    EXPECT_FALSE(store.write_light_record(LightRecord{}, "PROFILE 1", 10, kv_profile::light_setting_section()));
}

TEST(LightRecord, RangeChecksKeepTheFieldOnABadValue)
{
    struct Case {
        LightField field;
        int good;
        int bad;
    };
    const Case cases[] = {
        {kv_profile::kRed, 255, 256},   {kv_profile::kGreen, 0, -1},  {kv_profile::kBlue, 128, 300},
        {kv_profile::kSpeed, 4, 5},     {kv_profile::kBir, 0, -1},    {kv_profile::kMode, 9, 10},
        {kv_profile::kMode2, 0, -2},    {kv_profile::kPattern, 15, 16},
    };
    for (const Case &c : cases) {
        LightRecord rec;
        rec.set(c.field, c.good);
        // 7 is none of the good values, so the first check passes only if the value was really
        // taken. After that the bad one, such as 256 for red, must leave the 255 standing.
        int field = 7;
        rec.take(c.field, field, 1);
        EXPECT_EQ(field, c.good) << kv_profile::kLightKeys[c.field];
        rec.set(c.field, c.bad);
        rec.take(c.field, field, 1);
        EXPECT_EQ(field, c.good) << kv_profile::kLightKeys[c.field];
    }
    // Effect and fan link are taken as stored; the file holds the link as 1 or 0.
    LightRecord rec = LightRecord::fromTexts({"99", "x"}, 0);
    EXPECT_TRUE(rec.inRange(kv_profile::kEffect));
    EXPECT_EQ(rec.raw(kv_profile::kMode), 0);
    rec.set(kv_profile::kSync, 2);
    EXPECT_EQ(rec.text(kv_profile::kSync), "1");
    // The number is the index reading starts at: with 1 the first text is skipped and the effect
    // comes from "2".
    EXPECT_EQ(LightRecord::fromTexts({"1", "2"}, 1).raw(kv_profile::kEffect), 2);
}

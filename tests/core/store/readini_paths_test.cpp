/*
 * Checks how readini builds file paths below the store root and what happens when a folder or
 * profile name cannot be used. The path functions answer an empty string for such a name, and the
 * store's reads and writes then fail without creating a file. Refusals are also logged as Qt
 * warnings, which a message handler collects in g_refusals so that they can be counted.
 */
#include "core/device_catalogue.h"
#include "core/readini.h"
#include "tests/core/common/temp_root.h"

class StorePathTest : public TempRootTest {};

TEST_F(StorePathTest, PathShapes)
{
    EXPECT_EQ(readini::profile_file_path("KVR_GT", "PROFILE 2", "lightfile/light_apply.ini"),
              root() + "/KVR_GT/PROFILE/PROFILE 2/lightfile/light_apply.ini");
    EXPECT_EQ(readini::device_file_path("Calder_Desk", "music_file.ini"), root() + "/Calder_Desk/system/music_file.ini");
    EXPECT_EQ(readini::system_file_path("language.ini"), root() + "/system/language.ini");
}

TEST_F(StorePathTest, UnsafeProfileAndFolderNamesAreRefused)
{
    const char *bad[] = {"", ".", "..", "../../x", "a/b", "a\\b"};
    for (const char *name : bad) {
        EXPECT_TRUE(readini::profile_file_path("KVR_GT", name, "x.ini").isEmpty()) << name;
        EXPECT_TRUE(readini::profile_file_path(name, "PROFILE 1", "x.ini").isEmpty()) << name;
        EXPECT_TRUE(readini::device_file_path(name, "x.ini").isEmpty()) << name;
    }
    // Types without a folder give no path at all instead of R//PROFILE/...
    for (int type : {0, 10, 11, 15, kv_catalogue::kTypeCount, -1, 99})
        EXPECT_TRUE(readini::profile_file_path(readini::get_device_folder(type), "PROFILE 1", "x.ini").isEmpty());
}

namespace {

// Kept outside the fixture because a Qt message handler is a plain function pointer and cannot
// capture anything.
QStringList g_refusals;
void capture_refusals(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg && text.contains("refused profile path"))
        g_refusals << text;
}

} // namespace

TEST_F(StorePathTest, AnUnboundProfileIsRefusedOnEveryWriteButSaidOncePerFolder)
{
    readini store;
    const ini_group_map light{{"light", {{"effect", "1"}}}};
    g_refusals.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture_refusals);
    // Two writes and one read per round, three rounds over one folder, must leave a single
    // message.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.write_profile_light_cmd(light, "", 17));
        EXPECT_FALSE(store.writeini_light_customized_color(17, "", "1", "2", "3"));
        EXPECT_EQ(store.readini_profile_light_cmd("Calder_Bungee", "").join(""), QString());
    }
    // A second folder gets a message of its own, so the memory of what was said is kept per
    // folder.
    EXPECT_FALSE(store.write_profile_light_cmd(light, "", 3));
    EXPECT_FALSE(store.write_profile_light_cmd(light, "", 3));
    // A name that is there but unsafe is said every time.
    EXPECT_FALSE(store.write_profile_light_cmd(light, "..", 17));
    EXPECT_FALSE(store.write_profile_light_cmd(light, "..", 17));
    // Put back before the checks, so that their own output is not captured.
    qInstallMessageHandler(previous);

    EXPECT_EQ(g_refusals.filter("\"Calder_Bungee\" profile \"\"").size(), 1);
    EXPECT_EQ(g_refusals.filter("\"headsetstand\" profile \"\"").size(), 1);
    EXPECT_EQ(g_refusals.filter("profile \"..\"").size(), 2);
    EXPECT_TRUE(files().isEmpty());
}

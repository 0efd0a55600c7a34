/*
 * Checks how exported settings files are read into a named profile, and that writers which take a
 * type number pick that type's folder. exportFile puts the test's bytes at one fixed path outside
 * the profile root, the store reads them from there, and the device number in [Setting] decides
 * the target folder. Accepted imports are then read back through the store's readers, while
 * refused ones are judged by the absence of files.
 */
#include "core/profile_layouts.h"
#include "profile_fixture.h"

class ImportFilesTest : public ProfileFilesTest
{
protected:
    // An exported profile file outside the profile root.
    QString exportFile(const QByteArray &bytes)
    {
        const QString file = dir.path() + QStringLiteral("/export.ini");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Flushed before the time is set, as a write on closing would stamp the file with the
        // current time again.
        f.flush();
        // A distinct time per fixture, so that the INI cache sees each rewrite.
        static int step = 0;
        f.setFileTime(QDateTime::currentDateTime().addSecs(-50000 + ++step), QFileDevice::FileModificationTime);
        return file;
    }
};

TEST_F(ImportFilesTest, TypeTakingWritersUseTheGivenTypesFolder)
{
    ini_group_map pattern;
    pattern["pattern"] = {{"RColor", "1,2"}, {"YValue", "3"}};
    // Pattern index 1 ends up in pattern2.ini: the number in the file name is one above the index,
    // and the reader below takes the same index.
    ASSERT_TRUE(store.writeini_light_pattern_file(1, pattern, "Game", 13));
    ini_group_map macro;
    macro["macro_file"] = {{"type", "0,2"}, {"file", ",M"}, {"once", "1,0"}};
    ASSERT_TRUE(store.writeini_macro_system_file(macro, "Game", 13));
    EXPECT_EQ(files(), QStringList({"Calder_Mouse/PROFILE/Game/lightfile/pattern/pattern2.ini",
                                    "Calder_Mouse/PROFILE/Game/macro/macro_file.ini"}));
    EXPECT_EQ(store.readini_light_pattern_file_by_device("Calder_Mouse", 1, "Game"), QStringList({"1,2", "", "", "", "3"}));
    EXPECT_EQ(store.readini_macro_system_file(13, "Game"), QStringList({"0,2", ",M", "1,0"}));
    EXPECT_FALSE(store.writeini_macro_system_file(macro, "Game", 10));
    EXPECT_FALSE(store.writeini_light_pattern_file(0, pattern, "..", 13));
}

TEST_F(ImportFilesTest, DeviceTypeOfAnExportedFile)
{
    // Quoted and bare numbers both count. A missing or non-numeric device and an empty file give
    // 0, as does an absent file.
    const struct {
        QByteArray bytes;
        int type;
    } cases[] = {
        {"[Setting]\ndevice=\"13\"\n", 13},
        {"[Setting]\ndevice=6\npattern=2\n", 6},
        {"[Setting]\npattern=\"2\"\n", 0},
        {"[Setting]\ndevice=\"mouse\"\n", 0},
        {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        EXPECT_EQ(store.read_inport_ini_file_type(exportFile(c.bytes), "x"), c.type);
    }
    EXPECT_EQ(store.read_inport_ini_file_type(dir.path() + "/none.ini", "x"), 0);
}

TEST_F(ImportFilesTest, StoreRefusesATargetOutsideAProfileFolder)
{
    // Device 1 has a folder, so the last three cases fail through their profile name; the first
    // three have a usable name and fail through device 0, 11 or -1.
    const QByteArray keyboard = "[Setting]\ndevice=\"1\"\npattern=\"1\"\n[pattern1]\nRColor=\"x\"\n[apply]\neffect=\"2\"\n";
    const struct {
        QByteArray bytes;
        const char *name;
    } cases[] = {
        {"[Setting]\ndevice=\"0\"\npattern=\"1\"\n[apply]\neffect=\"2\"\n", "Game"},
        {"[Setting]\ndevice=\"11\"\n[apply]\neffect=\"2\"\n", "Game"},
        {"[Setting]\ndevice=\"-1\"\n", "Game"},
        {keyboard, ""},
        {keyboard, ".."},
        {keyboard, "a/b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(store.readinport_ini_file(exportFile(c.bytes), c.name));
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root()));
}

TEST_F(ImportFilesTest, ValuesAreStoredAsTheExportWroteThem)
{
    // UTF-8 as the export writes it; a lone Latin-1 byte is kept as read.
    const QString file = exportFile("[Setting]\ndevice=\"12\"\npattern=\"-3\"\n[Customized]\nRColor=\"1,2\"\n"
                                    "[macro]\ntype=\"1\"\nfile=\"M\xC3\xA1kr\xC3\xB3\"\nonce=\"\xE9\"\n[apply]\nsync=\"1\"\n");
    ASSERT_TRUE(store.readinport_ini_file(file, "Game"));
    EXPECT_EQ(store.readini_macro_system_file(12, "Game"),
              QStringList({"1", QString::fromUtf8("Mákró"), QString(QChar(0xE9))}));
    EXPECT_EQ(store.readini_light_customized_color(12, "Game"), QStringList({"1,2", "", ""}));
    // Ten light keys are read and the export gave only sync, the last of them, so index 9 is set
    // and the rest stay empty. Device 12 is the type behind Calder_KB.
    QStringList light = empties(10);
    light[9] = QStringLiteral("1");
    EXPECT_EQ(store.readini_profile_light_cmd("Calder_KB", "Game"), light);
    // A negative count writes no pattern file.
    EXPECT_FALSE(QFileInfo::exists(path("Calder_KB/PROFILE/Game/lightfile/pattern")));
}

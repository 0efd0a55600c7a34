#include "core/ini_file.h"
#include "tests/core/common/temp_root.h"

#include <QFile>
#include <sys/stat.h>

using kv_ini::is_safe_path_component;

namespace {
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(IniPathComponent, RefusesNamesThatLeaveTheirFolder)
{
    for (const char *bad : {"", ".", "..", "a/b", "/etc", "..\\x", "a\\b", "../PROFILE 1"})
        EXPECT_FALSE(is_safe_path_component(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(is_safe_path_component(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    for (const char *good : {"PROFILE 1", "PROFILE 12", "...", "..a", "Race", "my.game", "Macro 3"})
        EXPECT_TRUE(is_safe_path_component(QString::fromLatin1(good))) << good;
    EXPECT_TRUE(is_safe_path_component(QStringLiteral("\u914d\u7f6e")));
}

class IniFileTest : public TempRootTest {};

TEST_F(IniFileTest, RoundTripKeepsTextsAndOtherSections)
{
    const QString file = path(QStringLiteral("a/b/light_apply.ini"));
    ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/effect", "3"}, {"/Setting/list", "255,0,0,0,0,0,0,0,0,0,0"}}));
    ASSERT_TRUE(kv_ini::write_texts(file, {{"/outside/effect", "7"}, {"/Setting/empty", ""}}));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/effect", "/Setting/list", "/outside/effect", "/Setting/empty", "/Setting/none"}),
              (QStringList{"3", "255,0,0,0,0,0,0,0,0,0,0", "7", "", ""}));
    // The list stands in quotes in the file, the way older files hold it.
    EXPECT_TRUE(contents(QStringLiteral("a/b/light_apply.ini")).contains("list=\"255,0,0,0,0,0,0,0,0,0,0\""));
    EXPECT_FALSE(exists(QStringLiteral("a/b/light_apply.ini.corrupt")));
}

TEST_F(IniFileTest, ReadingNeverCreates)
{
    const QString file = path(QStringLiteral("x/y/z.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/a", "/Setting/b"}), (QStringList{"", ""}));
    EXPECT_TRUE(kv_ini::read_text(QString(), "/Setting/a").isEmpty());
    EXPECT_FALSE(QDir(root()).exists());
}

TEST_F(IniFileTest, UnquotedListReadsAsItsText)
{
    put(QStringLiteral("l.ini"), fixture("unquoted_list.ini"));
    EXPECT_EQ(kv_ini::read_text(path(QStringLiteral("l.ini")), "/Setting/RColor"), QStringLiteral("255,0,0"));
}

TEST_F(IniFileTest, TruncatedFileReadsMissingKeysAsEmptyAndNextWriteRestoresIt)
{
    put(QStringLiteral("t.ini"), fixture("truncated_language.ini"));
    const QString file = path(QStringLiteral("t.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/Setting/keyboard_layout"}), (QStringList{"3", ""}));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/keyboard_layout", "1"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/Setting/keyboard_layout"}), (QStringList{"3", "1"}));
    EXPECT_EQ(contents(QStringLiteral("t.ini")), QByteArray("[Setting]\nkeyboard_layout=1\nlanguage=3\n"));
    EXPECT_EQ(contents(QStringLiteral("t.ini.corrupt")), fixture("truncated_language.ini"));
}

TEST_F(IniFileTest, CorruptFileIsKeptAsideAndRewrittenWhole)
{
    put(QStringLiteral("c.ini"), fixture("corrupt_handed.ini"));
    const QString file = path(QStringLiteral("c.ini"));
    (void)kv_ini::read_texts(file, {"/Setting/handed", "/Setting/other"}); // must not crash
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "5"));
    EXPECT_EQ(contents(QStringLiteral("c.ini.corrupt")), fixture("corrupt_handed.ini"));
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/other"), QStringLiteral("5"));
    // A second write finds a sound file and sets nothing more aside.
    QFile::remove(path(QStringLiteral("c.ini.corrupt")));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "6"));
    EXPECT_FALSE(exists(QStringLiteral("c.ini.corrupt")));
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/other"), QStringLiteral("6"));
}

TEST_F(IniFileTest, WindowsMadeFilesAreWholeFiles)
{
    // A byte-order mark, CR LF lines, comments and blanks around "=" are no damage.
    put(QStringLiteral("w.ini"), "\xEF\xBB\xBF[Setting]\r\n; note\r\nlanguage = 2\r\n\r\n[outside]\r\nflag=1\r\n");
    const QString file = path(QStringLiteral("w.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/outside/flag"}), (QStringList{"2", "1"}));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/handed", "0"));
    EXPECT_FALSE(exists(QStringLiteral("w.ini.corrupt")));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/outside/flag", "/Setting/handed"}), (QStringList{"2", "1", "0"}));
}

TEST_F(IniFileTest, DamagedFileWrittenWithoutReadingFirstReportsSuccess)
{
    put(QStringLiteral("d.ini"), fixture("corrupt_handed.ini"));
    EXPECT_TRUE(kv_ini::write_text(path(QStringLiteral("d.ini")), "/Setting/x", "1"));
    EXPECT_EQ(kv_ini::read_text(path(QStringLiteral("d.ini")), "/Setting/x"), QStringLiteral("1"));
    EXPECT_TRUE(exists(QStringLiteral("d.ini.corrupt")));
}

TEST_F(IniFileTest, FailedWriteReportsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    const QString file = path(QStringLiteral("ro/f.ini"));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/a", "1"));
    const QByteArray before = contents(QStringLiteral("ro/f.ini"));
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("ro"))).constData(), 0500), 0);
    EXPECT_FALSE(kv_ini::write_text(file, "/Setting/a", "2"));
    ::chmod(QFile::encodeName(path(QStringLiteral("ro"))).constData(), 0700);
    EXPECT_EQ(contents(QStringLiteral("ro/f.ini")), before);
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/a"), QStringLiteral("1"));
}

TEST_F(IniFileTest, WriteIntoAFileThatIsAFolderFails)
{
    QDir().mkpath(path(QStringLiteral("dir.ini")));
    EXPECT_FALSE(kv_ini::write_text(path(QStringLiteral("dir.ini")), "/Setting/a", "1"));
    // A file where a folder of the path should be: nothing can be created.
    put(QStringLiteral("blocker"), "x");
    EXPECT_FALSE(kv_ini::write_text(path(QStringLiteral("blocker/sub/f.ini")), "/Setting/a", "1"));
    EXPECT_EQ(contents(QStringLiteral("blocker")), QByteArray("x"));
}

TEST_F(IniFileTest, AWriteThatChangesNothingLeavesTheFileAndItsTimeAlone)
{
    put("system/a.ini", "[Setting]\nkey=1\nlist=\"1,2,3\"\n");
    const QDateTime before = QFileInfo(path("system/a.ini")).lastModified();
    ASSERT_TRUE(kv_ini::write_texts(path("system/a.ini"), {{"/Setting/key", "1"}, {"/Setting/list", "1,2,3"}}));
    EXPECT_EQ(QFileInfo(path("system/a.ini")).lastModified(), before);
    EXPECT_EQ(contents("system/a.ini"), "[Setting]\nkey=1\nlist=\"1,2,3\"\n");

    // One text differs, or a key is new: the file is written.
    ASSERT_TRUE(kv_ini::write_texts(path("system/a.ini"), {{"/Setting/key", "1"}, {"/Setting/other", ""}}));
    EXPECT_NE(QFileInfo(path("system/a.ini")).lastModified(), before);
    EXPECT_EQ(kv_ini::read_text(path("system/a.ini"), "/Setting/other"), "");
    EXPECT_TRUE(contents("system/a.ini").contains("other="));
}

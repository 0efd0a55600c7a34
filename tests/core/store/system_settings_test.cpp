/*
 * Tests the program-wide settings, which readini keeps in small ini files below system/, and the
 * tables that map a language or theme number to files and texts. The settings tests write through
 * the store or seed a file with put, then compare the raw bytes and the value read back. The
 * access code is special: it is stored in a protected form that depends on a separate key file.
 * Its tests therefore also replace, remove, link or loosen the mode of those two files and check
 * what the store makes of it.
 */
#include "core/installation_keys.h"
#include "core/readini.h"
#include "core/system_settings.h"
#include "tests/core/common/temp_root.h"

#include <QFileInfo>
#include <sys/stat.h>

using namespace kv_settings;

class SystemSettingsTest : public TempRootTest
{
protected:
    readini store;
};

TEST_F(SystemSettingsTest, MissingFilesReadAsDefaults)
{
    EXPECT_TRUE(store.read_language().isEmpty());
    EXPECT_TRUE(store.read_layout().isEmpty());
    EXPECT_TRUE(store.read_handed().isEmpty());
    EXPECT_EQ(store.read_skin_setting(), 0);
    EXPECT_FALSE(store.read_open_and_mini());
    EXPECT_TRUE(store.read_password().isEmpty());
    // Reading must leave no trace: neither a settings file with defaults nor a key file may
    // appear.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(SystemSettingsTest, EachSettingInItsOwnFileAndKey)
{
    ASSERT_TRUE(store.write_language(4));
    ASSERT_TRUE(store.write_layout(1));
    ASSERT_TRUE(store.write__skin_setting(2));
    ASSERT_TRUE(store.write_handed(1));
    ASSERT_TRUE(store.set_open_and_mini(true));
    // Both trace writes go to the same key, so the second replaces the first. Language 9 is past
    // the end of the table, which is why the file ends up with lanuage_no_country. The odd
    // spelling is part of the stored format.
    ASSERT_TRUE(store.write_log_int(QString::fromLatin1(trace::kLanguage), QStringLiteral("lanuage_en")));
    ASSERT_TRUE(store.write_log_int(QString::fromLatin1(trace::kLanguage), language_trace_value(9)));

    EXPECT_EQ(contents("system/language.ini"), QByteArray("[Setting]\nlanguage=4\n"));
    EXPECT_EQ(contents("system/keyboard_layout.ini"), QByteArray("[Setting]\nkeyboard_layout=1\n"));
    EXPECT_EQ(contents("system/SystemTheme.ini"), QByteArray("[Setting]\nflag=2\n"));
    EXPECT_EQ(contents("system/mouse_handed.ini"), QByteArray("[Setting]\nhanded=1\n"));
    EXPECT_EQ(contents("system/SystemOpen.ini"), QByteArray("[Setting]\nflag=1\n"));
    EXPECT_EQ(contents("system/z7_log.ini"), QByteArray("[Setting]\nlog_lanuage=lanuage_no_country\n"));

    EXPECT_EQ(store.read_language(), QStringLiteral("4"));
    EXPECT_EQ(store.read_layout(), QStringLiteral("1"));
    EXPECT_EQ(store.read_skin_setting(), 2);
    EXPECT_EQ(store.read_handed(), QStringLiteral("1"));
    EXPECT_TRUE(store.read_open_and_mini());
    ASSERT_TRUE(store.set_open_and_mini(false));
    EXPECT_FALSE(store.read_open_and_mini());
}

TEST_F(SystemSettingsTest, OpenAndMinimiseIsTrueOnlyForOne)
{
    // The value is compared as a number and not as text: "01" counts as 1, while "2", an empty
    // value and "x" read as false.
    for (const char *value : {"2", "", "x", "01"}) {
        put("system/SystemOpen.ini", QByteArray("[Setting]\nflag=") + value + "\n");
        EXPECT_EQ(store.read_open_and_mini(), QByteArray(value) == "01") << value;
    }
}

TEST(LanguageTable, TranslationLayoutAndTrace)
{
    // An empty trace marks a language that exists but has no trace text. Numbers outside the table
    // give lanuage_no_country instead, so the two cases stay distinguishable.
    struct Row { int language; const char *qm; int layout; const char *trace; };
    const Row rows[] = {
        {0, "Language/en.qm", 0, "lanuage_en"}, {1, "Language/tc.qm", 0, "lanuage_tc"},
        {2, "Language/cn.qm", 0, "lanuage_cn"}, {3, "Language/ge.qm", 1, ""},
        {4, "Language/en.qm", 1, ""},           {5, "Language/fr.qm", 1, ""},
        {6, "Language/it.qm", 1, ""},           {7, "Language/jp.qm", 2, ""},
        {8, "Language/kr.qm", 3, ""},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(translation_file(row.language), QString::fromLatin1(row.qm)) << row.language;
        EXPECT_EQ(layout_for_language(row.language), row.layout) << row.language;
        EXPECT_EQ(language_trace_value(row.language), QString::fromLatin1(row.trace)) << row.language;
    }
    // Language 4 shares en.qm with language 0 but has its own list entry and layout 1, so the
    // number cannot be derived from the translation file.
    EXPECT_EQ(language_list_entry(4), QStringLiteral("British"));
    EXPECT_EQ(language_list_entry(8), QStringLiteral("Korean"));
    for (int bad : {9, -1}) {
        EXPECT_TRUE(translation_file(bad).isEmpty());
        EXPECT_EQ(language_trace_value(bad), QStringLiteral("lanuage_no_country"));
    }
    EXPECT_EQ(theme_style_sheet(0), QStringLiteral("quel_qss.qss"));
    EXPECT_EQ(theme_style_sheet(2), QStringLiteral("sorra2_qss.qss"));
    EXPECT_TRUE(theme_style_sheet(3).isEmpty());
}

class AccessCodeTest : public SystemSettingsTest {};

TEST_F(AccessCodeTest, NullIsStoredUnchanged)
{
    // The word null is the exception to protection: it goes to the file as plain text, without the
    // enc1: prefix.
    ASSERT_TRUE(store.write_password(QStringLiteral("null")));
    EXPECT_EQ(contents("system/password.ini"), QByteArray("[Setting]\npassword=null\n"));
    EXPECT_EQ(store.read_password(), QStringLiteral("null"));
}

TEST_F(AccessCodeTest, CodeIsNeverStoredInTheClearAndOnlyTheUserReadsIt)
{
    ASSERT_TRUE(store.write_password(QStringLiteral("4821")));
    const QByteArray stored = contents("system/password.ini");
    EXPECT_FALSE(stored.contains("4821"));
    EXPECT_TRUE(stored.contains("password=enc1:"));
    EXPECT_EQ(store.read_password(), QStringLiteral("4821"));
    // Both files have to be closed to others, because the stored code can be recovered by whoever
    // holds the key as well.
    EXPECT_TRUE(ownerOnly(path("system/password.ini")));
    EXPECT_TRUE(ownerOnly(kv_keys::key_file_path(root())));
    // The key file holds no code either.
    EXPECT_FALSE(contents("system/installation_keys").contains("4821"));
}

TEST_F(AccessCodeTest, LegacyPlainCodeIsReadAndProtected)
{
    put("system/password.ini", "[Setting]\npassword=7Ab9\n");
    // The first read returns the plain code and also rewrites the file in protected form. The
    // second read below then has to decode that form to give the same code.
    EXPECT_EQ(store.read_password(), QStringLiteral("7Ab9"));
    EXPECT_FALSE(contents("system/password.ini").contains("7Ab9"));
    EXPECT_EQ(store.read_password(), QStringLiteral("7Ab9"));
}

TEST_F(AccessCodeTest, ForeignKeyGivesNoCodeInsteadOfGarbage)
{
    ASSERT_TRUE(store.write_password(QStringLiteral("1234")));
    // The stored value was made with the key that is removed here. Without it the read must come
    // back empty, since a wrong key would otherwise yield a wrong code.
    QFile::remove(kv_keys::key_file_path(root()));
    EXPECT_TRUE(store.read_password().isEmpty());
}

// Run as root over a user's folder, a link planted at a secret file must not
// make the program rewrite, or change the mode of, the file it names.
TEST_F(AccessCodeTest, LinksAtTheSecretFilesAreReplacedNeverFollowed)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.path() + "/victim";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text has the shape of an old plain code. A read that followed the link would return
        // "victim" and then rewrite this file in protected form, so either mistake would show
        // below.
        file.write("[Setting]\npassword=victim\n");
    }
    // Group and others may read the file, so tightening its mode to owner-only through the link
    // would change victimMode.
    ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
    const QFileDevice::Permissions victimMode = QFileInfo(victim).permissions();
    QDir().mkpath(path("system"));
    for (const char *secret : {"system/password.ini", "system/installation_keys"})
        ASSERT_TRUE(QFile::link(victim, path(secret)));

    EXPECT_TRUE(store.read_password().isEmpty());
    ASSERT_TRUE(store.write_password(QStringLiteral("4821")));
    EXPECT_EQ(store.read_password(), QStringLiteral("4821"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Setting]\npassword=victim\n"));
    EXPECT_EQ(QFileInfo(victim).permissions(), victimMode);
    for (const char *secret : {"system/password.ini", "system/installation_keys"}) {
        EXPECT_FALSE(QFileInfo(path(secret)).isSymLink()) << secret;
        EXPECT_TRUE(ownerOnly(path(secret))) << secret;
    }
}

TEST_F(AccessCodeTest, FifoAtTheSecretFilesIsReplacedWithoutWaiting)
{
    QDir().mkpath(path("system"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
    // opened these paths would hang the test instead of failing it.
    for (const char *secret : {"system/password.ini", "system/installation_keys"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(secret)).constData(), 0600), 0);
    EXPECT_TRUE(store.read_password().isEmpty());
    ASSERT_TRUE(store.write_password(QStringLiteral("4821")));
    EXPECT_EQ(store.read_password(), QStringLiteral("4821"));
    for (const char *secret : {"system/password.ini", "system/installation_keys"})
        EXPECT_TRUE(QFileInfo(path(secret)).isFile() && ownerOnly(path(secret))) << secret;
}

TEST_F(AccessCodeTest, KeyFileOthersCouldReadIsWrittenAnewOwnerOnly)
{
    const auto key = kv_keys::installation_key(root(), "access_code");
    ASSERT_TRUE(key);
    const QString file = kv_keys::key_file_path(root());
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // The file is replaced but the key in it must stay the same, otherwise codes already stored
    // under it could no longer be read.
    EXPECT_EQ(kv_keys::installation_key(root(), "access_code"), key);
    EXPECT_TRUE(ownerOnly(file));
}

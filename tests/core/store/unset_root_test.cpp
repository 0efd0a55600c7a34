// Before the start hands the profile store its root, and for a root that is no
// absolute folder, nothing is read or written anywhere: not below the folder
// the process runs in, not below the file system's root.
#include "core/default_data.h"
#include "core/ini_file.h"
#include "core/readini.h"
#include "core/regular_file.h"
#include "core/store_root.h"
#include "tests/core/common/store_root_scope.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The process runs in an empty folder of its own for the case.
class UnsetRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cwd.isValid());
        before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    }
    void TearDown() override { QDir::setCurrent(before); }

    // Everything below the folder the process runs in.
    QStringList written() const
    {
        QStringList found;
        QDirIterator it(cwd.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(cwd.path()).relativeFilePath(it.next());
        return found;
    }

    QTemporaryDir cwd;
    QString before;
};

struct StoreWrite {
    const char *name;
    std::function<bool(readini &)> write;
};

const std::vector<StoreWrite> &store_writes()
{
    static const std::vector<StoreWrite> writes = {
        {"language", [](readini &s) { return s.write_language(3); }},
        {"layout", [](readini &s) { return s.write_layout(1); }},
        {"equaliser preset", [](readini &s) { return s.write_EQ_file(1, QStringLiteral("0,0,0,0,0,0,0,0,0,0")); }},
        {"macro", [](readini &s) { return s.new_macro_file(QStringLiteral("m1")); }},
        {"profile light",
         [](readini &s) {
             return s.write_profile_light_cmd({{QStringLiteral("light"), {{QStringLiteral("effect"), QStringLiteral("1")}}}},
                                              QStringLiteral("PROFILE 1"), 1);
         }},
        {"device music file",
         [](readini &s) { return s.write_music_file_by_device({{QStringLiteral("color_r"), QStringLiteral("255")}}, 1); }},
    };
    return writes;
}

// What a root below "/" would name, were the unset root taken as "".
const QStringList kBelowSlash = {QStringLiteral("/system"), QStringLiteral("/EQFfile"), QStringLiteral("/macrofile"),
                                 QStringLiteral("/KVR_Tarsis")};

} // namespace

TEST_F(UnsetRootTest, NoRootNoPathsNoFiles)
{
    const StoreRootScope unset{QString()};
    QStringList slashBefore;
    for (const QString &path : kBelowSlash)
        slashBefore << (QFileInfo::exists(path) ? path : QString());

    EXPECT_TRUE(readini::system_file_path(QStringLiteral("language.ini")).isEmpty());
    EXPECT_TRUE(readini::device_file_path(QStringLiteral("KVR_Tarsis"), QStringLiteral("music_file.ini")).isEmpty());
    EXPECT_TRUE(readini::profile_file_path(QStringLiteral("KVR_Tarsis"), QStringLiteral("PROFILE 1"), QStringLiteral("x.ini"))
                    .isEmpty());
    EXPECT_TRUE(readini::macro_file_path(QStringLiteral("m1")).isEmpty());
    EXPECT_TRUE(readini::root_pattern_folder_path(QStringLiteral("PROFILE 1")).isEmpty());

    readini store;
    for (const StoreWrite &w : store_writes())
        EXPECT_FALSE(w.write(store)) << w.name;
    EXPECT_TRUE(DefaultData::lay_down().created.isEmpty());

    EXPECT_EQ(written(), QStringList{});
    QStringList slashAfter;
    for (const QString &path : kBelowSlash)
        slashAfter << (QFileInfo::exists(path) ? path : QString());
    EXPECT_EQ(slashAfter, slashBefore);
}

// The profile root of the spec's initial value, relative: refused, and the
// root stays as it was.
TEST_F(UnsetRootTest, ARelativeRootIsRefused)
{
    const StoreRootScope unset{QString()};
    for (const char *relative : {"KV_PREMIUM_Z7", "./KV_PREMIUM_Z7", "a/b"}) {
        EXPECT_FALSE(kv_store::set_root(QString::fromLatin1(relative))) << relative;
        EXPECT_TRUE(kv_store::root().isEmpty()) << relative;
    }
    readini store;
    for (const StoreWrite &w : store_writes())
        EXPECT_FALSE(w.write(store)) << w.name;
    EXPECT_EQ(written(), QStringList{});

    const QString absolute = cwd.path() + QStringLiteral("/root");
    EXPECT_TRUE(kv_store::set_root(absolute));
    EXPECT_FALSE(kv_store::set_root(QStringLiteral("KV_PREMIUM_Z7")));
    EXPECT_EQ(kv_store::root(), absolute);
}

// The file writers below the store take no relative path either, whoever
// built it.
TEST_F(UnsetRootTest, WritersRefuseARelativePath)
{
    EXPECT_FALSE(kv_files::create_file(QStringLiteral("KV_PREMIUM_Z7.txt"), "x"));
    EXPECT_FALSE(kv_files::replace_file(QStringLiteral("KV_PREMIUM_Z7/UUID.txt"), "x"));
    EXPECT_FALSE(kv_files::make_folders_for(QStringLiteral("KV_PREMIUM_Z7/system/x.ini"), "test:"));
    EXPECT_FALSE(kv_ini::write_text(QStringLiteral("KV_PREMIUM_Z7/system/language.ini"), QStringLiteral("/Setting/language"),
                                    QStringLiteral("1")));
    EXPECT_FALSE(kv_ini::write_secret_text(QStringLiteral("KV_PREMIUM_Z7/system/pw.ini"), QStringLiteral("/Setting/pw"),
                                           QStringLiteral("1")));
    EXPECT_EQ(written(), QStringList{});
}

// Once handed an absolute root the same writes land below it.
TEST_F(UnsetRootTest, AnAbsoluteRootIsWrittenBelow)
{
    const QString root = cwd.path() + QStringLiteral("/data/KV_PREMIUM_Z7");
    const StoreRootScope scope{root};
    readini store;
    for (const StoreWrite &w : store_writes())
        EXPECT_TRUE(w.write(store)) << w.name;
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/system/language.ini")));
    for (const QString &path : written())
        EXPECT_TRUE(QStringLiteral("data/KV_PREMIUM_Z7").startsWith(path) || path.startsWith(QStringLiteral("data/KV_PREMIUM_Z7/")))
            << qPrintable(path);
}

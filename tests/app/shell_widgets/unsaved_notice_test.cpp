// The line at the window's foot that says settings cannot be saved until
// space is freed: after a start that could not write its files (how many,
// where and why), and from a save of the run that finds no space until a save
// succeeds again.
#include "app/unsaved_notice.h"
#include "core/ini_file.h"
#include "core/regular_file.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(UnsavedNotice, SaysHowManyFilesWhereAndWhyOnlyWhenSomeFailed)
{
    const QString root = QStringLiteral("/full/disk/Kv/KV_PREMIUM_Z7");
    QWidget window;
    window.resize(1200, 800);
    UnsavedNotice none(&window, root);
    none.show_start(DefaultData::Result{{"a.ini"}, {}, 0});
    EXPECT_EQ(none.label(), nullptr);
    EXPECT_TRUE(window.findChildren<QLabel *>().isEmpty());

    UnsavedNotice notice(&window, root);
    notice.show_start({{}, {"KVR_Tarsis/system/profile_connect.ini", "EQFfile/EQ_1.ini", "macrofile"}, ENOSPC});
    ASSERT_NE(notice.label(), nullptr);
    window.show();
    EXPECT_TRUE(notice.label()->isVisible());
    EXPECT_TRUE(QRect(0, 0, 1200, 800).contains(notice.label()->geometry()));
    const QString text = notice.label()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Settings cannot be saved until space is freed"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3 files"))) << text.toStdString();
    EXPECT_TRUE(text.contains(root)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
    // The start's files stay missing after a later save succeeds.
    notice.saved_again();
    EXPECT_TRUE(notice.label()->isVisible());
    EXPECT_EQ(notice.label()->text(), text);
}

// A save of the run that finds no space shows the notice with the file's
// name; the next save that succeeds takes it away. A long path is shortened
// so that the text keeps to the notice's place; the tooltip holds it whole.
TEST(UnsavedNotice, ShowsFromAFailedSaveOfTheRunUntilASaveSucceeds)
{
    QTemporaryDir home;
    const QString root = home.path() + QStringLiteral("/KV_PREMIUM_Z7");
    QWidget window;
    window.resize(1200, 800);
    UnsavedNotice notice(&window, root);
    window.show();
    QString deep = root;
    while (deep.size() < 400)
        deep += QStringLiteral("/a-folder-with-a-long-name");
    const QString light = deep + QStringLiteral("/lightfile/light_apply.ini");
    ASSERT_TRUE(kv_ini::write_text(light, "/Setting/effect", "1"));
    settle();
    EXPECT_EQ(notice.label(), nullptr);

    kv_files::set_full_folder_for_tests(root + QLatin1Char('/'));
    EXPECT_FALSE(kv_ini::write_text(light, "/Setting/effect", "2"));
    settle();
    ASSERT_NE(notice.label(), nullptr);
    QLabel *label = notice.label();
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Settings cannot be saved until space is freed"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QStringLiteral("light_apply.ini"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << label->text().toStdString();
    EXPECT_TRUE(label->toolTip().contains(light)) << label->toolTip().toStdString();
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the text keeps to its place";

    kv_files::set_full_folder_for_tests(QString());
    EXPECT_TRUE(kv_ini::write_text(light, "/Setting/effect", "3"));
    settle();
    EXPECT_FALSE(label->isVisible());
}

} // namespace

// The line at the window's foot after a start that could not write its files:
// shown only then, saying that settings cannot be saved until space is freed,
// how many files, where and why.
#include "app/unsaved_notice.h"
#include "core/process_globals.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(UnsavedNotice, SaysHowManyFilesWhereAndWhyOnlyWhenSomeFailed)
{
    const QString savedRoot = data_root;
    data_root = QStringLiteral("/full/disk/Kv/KV_PREMIUM_Z7");
    QWidget window;
    window.resize(1200, 800);
    EXPECT_EQ(unsaved_notice::show_if_needed(&window, DefaultData::Result{{"a.ini"}, {}, 0}, data_root), nullptr);
    EXPECT_TRUE(window.findChildren<QLabel *>().isEmpty());

    DefaultData::Result failed{{}, {"KVR_Tarsis/system/profile_connect.ini", "EQFfile/EQ_1.ini", "macrofile"}, ENOSPC};
    QLabel *notice = unsaved_notice::show_if_needed(&window, failed, data_root);
    ASSERT_NE(notice, nullptr);
    window.show();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(QRect(0, 0, 1200, 800).contains(notice->geometry()));
    const QString text = notice->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Settings cannot be saved until space is freed"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3 files"))) << text.toStdString();
    EXPECT_TRUE(text.contains(data_root)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
    data_root = savedRoot;
}

} // namespace

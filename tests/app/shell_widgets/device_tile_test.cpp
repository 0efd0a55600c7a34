/*
 * Builds the device tile and the no-device page directly, reads back their geometry, palette,
 * style sheet and labels, and grabs them as images to see that their pictures really appear. The
 * tile gets its type through set_device_picture and hands it out again as a signal after a mouse
 * click. The expected files lie under the build folder, which ShellTest also gives the session as
 * its app_dir, so paths and style sheets can be compared as whole strings.
 */
#include "app/device_pictures.h"
#include "app/device_view.h"
#include "app/main_usb_view.h"
#include "core/device_catalogue.h"
#include "core/session.h"
#include "shell_test_support.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

QString picture_file(const QString &name)
{
    return QStringLiteral(KV_BIN_DIR "/") + QStringLiteral("Image/base/General/device/") + name + QStringLiteral(".png");
}

} // namespace

using DeviceTile = ShellTest;

TEST_F(DeviceTile, PicturesByTypeAndTypesWithoutPictureKeepTheLastOne)
{
    struct Case {
        QList<int> given;   // set one after the other
        const char *picture;
        int reports;
    };
    // Type 13 sets CalderMouse and type 10 has no picture of its own, so {13, 10} keeps that
    // picture yet reports 10. The same goes for -3 and kTypeCount. Type 0 is different: it
    // replaces the picture by an empty name.
    const Case cases[] = {
        {{14}, "CalderMouseW", 14},
        {{7}, "KVR_trs_zazivevure", 7},
        {{8}, "KVR_trs_zazivevure", 8},
        {{20}, "CalderV8", 20},
        {{6}, "KVR_trs_mouse", 6},
        {{13, 10}, "CalderMouse", 10},
        {{13, 15}, "CalderMouse", 15},
        {{1, -3}, "KVR_trs_keyboard", -3},
        {{12, kv_catalogue::kTypeCount}, "CalderKB", kv_catalogue::kTypeCount},
        {{5, 0}, "", 0},
    };
    for (const Case &c : cases) {
        device_view tile(session.app_dir());
        for (int type : c.given)
            tile.set_device_picture(type);
        SCOPED_TRACE(c.reports);
        EXPECT_EQ(tile.picture_name(), QLatin1String(c.picture));
        EXPECT_EQ(tile.device_number(), c.reports);
        EXPECT_EQ(tile.styleSheet(), QStringLiteral("border-image: url(\"%1\");").arg(picture_file(QLatin1String(c.picture))));

        QSignalSpy checks(&tile, &device_view::device_view_check);
        QSignalSpy clicked(&tile, &QPushButton::clicked);
        QSignalSpy released(&tile, &QPushButton::released);
        QTest::mouseClick(&tile, Qt::LeftButton);
        // The tile reports by its own signal, while the button's clicked and released stay silent.
        // This has to hold before first() is called, as an empty spy has no first entry.
        ASSERT_EQ(checks.count(), 1);
        EXPECT_EQ(checks.first().first().toInt(), c.reports);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_EQ(released.count(), 0);
        EXPECT_FALSE(tile.isDown());
    }
}

TEST_F(DeviceTile, SquareTransparentTile)
{
    device_view tile(session.app_dir());
    EXPECT_EQ(tile.geometry(), QRect(0, 0, 75, 75));
    // A colour set for one group does not reach the other two, so each group is read.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        EXPECT_EQ(tile.palette().color(static_cast<QPalette::ColorGroup>(group), QPalette::Window).alpha(), 0);
    EXPECT_EQ(tile.device_number(), 0);
    EXPECT_TRUE(tile.picture_name().isEmpty());
}

TEST_F(DeviceTile, EveryTilePictureIsBuiltAndShows)
{
    // A tile of type 0 names ".png", which shows nothing.
    device_view empty(session.app_dir());
    empty.set_device_picture(0);
    const QImage blank = empty.grab().toImage();
    for (const kv_tiles::DevicePicture &row : kv_tiles::kDevicePictures) {
        // A nameless row draws the same as the blank tile, so the difference below would be zero.
        if (QLatin1String(row.name).isEmpty())
            continue;
        SCOPED_TRACE(row.name);
        const QImage picture(picture_file(QLatin1String(row.name)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(drawn_pixels(picture), picture.width() * picture.height() / 10);
        // 5625 / 10 gives 562, so at least 563 pixels must change. Both grabs need one size, since
        // differing_pixels counts the whole area when sizes differ.
        device_view tile(session.app_dir());
        tile.set_device_picture(row.type);
        // The picture is drawn, not just named: a good part of the tile changes.
        EXPECT_GT(differing_pixels(tile.grab().toImage(), blank), 75 * 75 / 10);
    }
}

TEST_F(DeviceTile, NoDevicePage)
{
    session.set_font_family(QStringLiteral("Arial Unicode MS"));
    QWidget window;
    auto *page = new main_usb_view(session, &window);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 1200, 620));
    // isHidden reads the page's own flag and can be false although the window was never shown.
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(page->autoFillBackground());
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(Qt::black));

    const QString textStyle = QStringLiteral("color:white;  font-family:Arial Unicode MS");
    auto *picture = page->findChild<QLabel *>(QStringLiteral("MainUsbViewPicture"));
    auto *text = page->findChild<QLabel *>(QStringLiteral("MainUsbViewText"));
    ASSERT_TRUE(picture && text);
    EXPECT_EQ(picture->geometry(), QRect(450, 250, 82, 94));
    EXPECT_TRUE(picture->text().isEmpty());
    const QString file = session.app_dir() + QLatin1String(main_usb_view::kPicture);
    EXPECT_EQ(picture->styleSheet(), QStringLiteral("border-image: url(\"%1\");").arg(file) + textStyle);
    EXPECT_FALSE(QImage(file).isNull());
    EXPECT_EQ(text->geometry(), QRect(550, 250, 400, 75));
    EXPECT_EQ(text->text(), QStringLiteral("Please plug in Corvalen device to get started"));
    EXPECT_EQ(text->styleSheet(), textStyle);
    // The picture shows: the label differs from one without it.
    QLabel bare(&window);
    // Same place and text style but no border-image, so a difference can only come from the
    // picture.
    bare.setGeometry(picture->geometry());
    bare.setStyleSheet(textStyle);
    EXPECT_GT(differing_pixels(picture->grab().toImage(), bare.grab().toImage()), 82 * 94 / 10);
}

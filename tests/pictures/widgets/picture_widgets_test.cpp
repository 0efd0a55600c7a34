// The shared picture widgets (key view, rubber band, balloon) and the
// WirraPro headset's picture: painting, hit test, presses and drags.
#include "pictures/WirraPro_view.h"
#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"

#include "core/process_globals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(PictureWidgets, AKeyPaintsItsDrawnRectangleInItsColour)
{
    QWidget parent;
    parent.resize(200, 100);
    auto *narrow = new keyboard_key_view(&parent);
    // The widget is 16 columns wide but its drawn size is only 15, so columns 0 to 14 take the
    // colour and column 15 must not. Widget and drawn size are set separately, and this pair shows
    // the smaller one deciding.
    narrow->setGeometry(0, 0, 16, 31);
    narrow->set_size(15, 31);
    auto *wide = new keyboard_key_view(&parent);
    wide->setGeometry(50, 0, 57, 30);
    // The opposite case: a drawn height of 60 in a widget 30 high. Painting is cut at the widget's
    // edge, so (56, 29) is the last pixel that can be checked.
    wide->set_size(57, 60);
    narrow->set_rgb(10, 200, 30);
    wide->set_rgb(250, 0, 5);

    const QImage a = narrow->grab().toImage();
    EXPECT_EQ(QColor(a.pixel(0, 0)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(a.pixel(14, 30)), QColor(10, 200, 30));
    EXPECT_NE(QColor(a.pixel(15, 10)), QColor(10, 200, 30));  // the last column stays unpainted
    const QImage b = wide->grab().toImage();
    EXPECT_EQ(QColor(b.pixel(56, 29)), QColor(250, 0, 5));

    // A fresh key: black, drawn 24 x 22, no key.
    keyboard_key_view fresh;
    EXPECT_EQ(fresh.colour(), QColor(0, 0, 0));
    EXPECT_EQ(fresh.drawn_size(), QSize(24, 22));
    // 300 and "NULL" together mean no key; the headset's hit test answers with the same pair
    // outside its zones.
    EXPECT_EQ(fresh.key_number(), 300);
    EXPECT_EQ(fresh.get_key_name(), QStringLiteral("NULL"));
    fresh.set_key_info(QStringLiteral("Esc"), 0x29, 0);
    EXPECT_EQ(fresh.get_key_name(), QStringLiteral("Esc"));
    EXPECT_EQ(fresh.key_code(), 0x29);
}

TEST(PictureWidgets, RubberBandAndBalloon)
{
    keyboard_draw_rect band;
    EXPECT_EQ(band.geometry(), QRect(0, 0, 800, 290));
    // A drag up and to the left from (100, 100) gives negative sizes. The band must hand them back
    // as given, not turned into a rectangle with positive width and height.
    band.change_draw_rect(100, 100, -50, -20);
    const QRect r = band.draw_rect();
    EXPECT_EQ((QList<int>{r.x(), r.y(), r.width(), r.height()}), (QList<int>{100, 100, -50, -20}));


    key_show_img balloon;
    EXPECT_EQ(balloon.key_name(), QStringLiteral("A"));
    EXPECT_EQ(balloon.key_text(), QStringLiteral("A"));
    balloon.set_key_name(QStringLiteral("Esc"));
    EXPECT_EQ(balloon.key_name(), QStringLiteral("Esc"));
}

class WirraProPicture : public ::testing::Test {
protected:
    // The layout is a process-wide global, and the drag test ends with it at 1. Without this reset
    // the tests that run later would start on that layout.
    void TearDown() override { keyboard_layout = 0; }

    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(&view, button, Qt::NoModifier, at); }

    WirraPro_view view;
    // The spies connect to the view when they are constructed, so they must be declared after it.
    QSignalSpy left{&view, &WirraPro_view::keyboard_customized_left};
    QSignalSpy right{&view, &WirraPro_view::keyboard_customized_right};
};

TEST_F(WirraProPicture, HitTestNamesTheZones)
{
    struct Case {
        QPoint at;
        const char *name;
        int code;
        int number;
    };
    // The hits are opposite corners of each zone: led0 covers at least x 218 to 263 and y 171 to
    // 193, and x 217 already misses. Zone 1 has code 8, so code and number can't be swapped
    // unnoticed. Each miss follows a hit, which shows that a miss overwrites the previous result
    // with 255 and 300.
    const Case cases[] = {{{218, 171}, "led0", 0, 0}, {{263, 193}, "led0", 0, 0}, {{217, 180}, "NULL", 255, 300},
                          {{442, 171}, "led1", 8, 1}, {{484, 193}, "led1", 8, 1}, {{486, 180}, "NULL", 255, 300}};
    for (const Case &c : cases) {
        // The select call must come first, because hit_code() and hit_number() report the result
        // of the latest hit test.
        EXPECT_EQ(view.keyboard_key_select(c.at.x(), c.at.y()), QLatin1String(c.name)) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(view.hit_code(), c.code);
        EXPECT_EQ(view.hit_number(), c.number);
    }
    EXPECT_EQ(view.geometry(), QRect(0, 0, 800, 290));
    EXPECT_NE(view.findChild<QLabel *>(QStringLiteral("DeviceImg_WirraPro")), nullptr);
}

TEST_F(WirraProPicture, PressesReportZonesOnlyInCustomiseMode)
{
    // This point lies inside led0, so only the mode that is still off keeps the signal back.
    press(Qt::LeftButton, {230, 180});
    EXPECT_EQ(left.count(), 0);

    view.set_can_touch(true);
    press(Qt::LeftButton, {230, 180});
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {230, 180});

    press(Qt::RightButton, {470, 180});
    ASSERT_EQ(right.count(), 1);
    // The signal carries the zone number 1, not the hit code 8.
    EXPECT_EQ(right.at(0).at(0).toInt(), 1);
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, {470, 180});

    // A press outside both zones stays silent even in customise mode; the unchanged counts also
    // show that the earlier releases reported nothing.
    press(Qt::LeftButton, {486, 180});
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {486, 180});
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
}

TEST_F(WirraProPicture, ADragSelectsTheEnclosedZonesOnTheUsLayoutOnly)
{
    view.set_can_touch(true);
    for (int layout : {0, 1}) {
        keyboard_layout = layout;
        left.clear();
        // The drag starts outside both zones, so the press alone reports nothing. The rectangle
        // from (100, 100) to (700, 250) encloses both zones, and layout 0 reports them in number
        // order.
        press(Qt::LeftButton, {100, 100});
        QTest::mouseMove(&view, {700, 250});
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {700, 250});
        QList<int> zones;
        for (const auto &args : left)
            zones << args.at(0).toInt();
        EXPECT_EQ(zones, layout == 0 ? QList<int>({0, 1}) : QList<int>()) << layout;
    }
}

// The zones take the page's colour; the picture stays in KV_SCREENSHOT_DIR
// when it is set, for a person to look at.
TEST_F(WirraProPicture, ZonesTakeTheColourAndRender)
{
    view.change_all_color(0, 120, 255, 100);
    EXPECT_EQ(view.zone(0)->colour(), QColor(0, 120, 255));
    EXPECT_EQ(view.zone(1)->colour(), QColor(0, 120, 255));
    view.show();
    const QImage image = view.grab().toImage();
    // Both points lie inside the zones, so this also shows that the headset's picture does not
    // cover the colour.
    EXPECT_EQ(QColor(image.pixel(230, 180)), QColor(0, 120, 255));
    EXPECT_EQ(QColor(image.pixel(470, 180)), QColor(0, 120, 255));
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    // An unset variable reads as an empty string, so an ordinary run writes no file.
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(image.save(out + "/wirrapro_view.png"));
    }
}

} // namespace

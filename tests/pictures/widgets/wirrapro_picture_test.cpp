// The shared picture widgets (key view, rubber band, balloon) and the
// WirraPro headset's picture: painting, hit test, presses and drags.
#include "pictures/WirraPro_view.h"
#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"


#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets its own session, so a layout changed by one test can't reach the next and no
// reset is needed. The order of the members matters: the view is built from the session, and the
// spies connect to the view.
class WirraProPicture : public ::testing::Test {
protected:
    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(&view, button, Qt::NoModifier, at); }

    // The session the picture reads the layout from.
    kv::Session session;
    WirraPro_view view{session};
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
    // Two opposite corners are tried for each zone, then a point just outside. After a hit, the
    // miss must replace the stored result with code 255 and number 300. For zone 1 code and number
    // differ (8 and 1), which tells the two getters apart.
    const Case cases[] = {{{218, 171}, "led0", 0, 0}, {{263, 193}, "led0", 0, 0}, {{217, 180}, "NULL", 255, 300},
                          {{442, 171}, "led1", 8, 1}, {{484, 193}, "led1", 8, 1}, {{486, 180}, "NULL", 255, 300}};
    for (const Case &c : cases) {
        // Runs the hit test whose result the two getters below read, so it has to stay ahead of
        // them.
        EXPECT_EQ(view.keyboard_key_select(c.at.x(), c.at.y()), QLatin1String(c.name)) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(view.hit_code(), c.code);
        EXPECT_EQ(view.hit_number(), c.number);
    }
    EXPECT_EQ(view.geometry(), QRect(0, 0, 800, 290));
    EXPECT_NE(view.findChild<QLabel *>(QStringLiteral("DeviceImg_WirraPro")), nullptr);
}

TEST_F(WirraProPicture, PressesReportZonesOnlyInCustomiseMode)
{
    press(Qt::LeftButton, {230, 180});
    EXPECT_EQ(left.count(), 0);

    // The same press at (230, 180) was silent a moment ago; this switch is the only difference.
    view.set_can_touch(true);
    press(Qt::LeftButton, {230, 180});
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {230, 180});

    press(Qt::RightButton, {470, 180});
    ASSERT_EQ(right.count(), 1);
    // Right presses have their own signal, and its argument is the zone number, here 1 and not
    // code 8.
    EXPECT_EQ(right.at(0).at(0).toInt(), 1);
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, {470, 180});

    press(Qt::LeftButton, {486, 180});
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {486, 180});
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
}

TEST_F(WirraProPicture, ADragSelectsTheEnclosedZonesOnTheUsLayoutOnly)
{
    view.set_can_touch(true);
    for (int layout : {0, 1}) {
        // The view already exists when the layout changes, so it has to look at the session during
        // the drag and not only at construction.
        session.set_layout(layout);
        left.clear();
        // This corner is outside both zones, so whatever is reported comes from the drag
        // rectangle, which encloses them both.
        press(Qt::LeftButton, {100, 100});
        QTest::mouseMove(&view, {700, 250});
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, {700, 250});
        QList<int> zones;
        for (const auto &args : left)
            zones << args.at(0).toInt();
        // The parentheses around the braces keep the macro from splitting the list at its comma.
        EXPECT_EQ(zones, layout == 0 ? QList<int>({0, 1}) : QList<int>()) << layout;
    }
}

// The zones take the page's colour; the picture stays in KV_SCREENSHOT_DIR
// when it is set, for a person to look at.
TEST_F(WirraProPicture, ZonesTakeTheColourAndRender)
{
    view.change_all_color(0, 120, 255, 100);
    EXPECT_EQ(QColor(view.zone(0)->red(), view.zone(0)->green(), view.zone(0)->blue()), QColor(0, 120, 255));
    EXPECT_EQ(QColor(view.zone(1)->red(), view.zone(1)->green(), view.zone(1)->blue()), QColor(0, 120, 255));
    // One zone at a time; a number without a zone is ignored.
    view.change_signle_color(1, 9, 8, 7);
    // 2 and -1 are the first numbers past either end of the valid range 0 to 1. Had one of them
    // reached a zone, the colours compared next would show 1, 1, 1.
    view.change_signle_color(2, 1, 1, 1);
    view.change_signle_color(-1, 1, 1, 1);
    EXPECT_EQ(QColor(view.zone(0)->red(), view.zone(0)->green(), view.zone(0)->blue()), QColor(0, 120, 255));
    EXPECT_EQ(QColor(view.zone(1)->red(), view.zone(1)->green(), view.zone(1)->blue()), QColor(9, 8, 7));
    // Gives zone 1 the page's colour again, because the pixel checks below expect 0, 120, 255 in
    // both zones.
    view.change_signle_color(1, 0, 120, 255);
    view.show();
    const QImage image = view.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(230, 180)), QColor(0, 120, 255));
    EXPECT_EQ(QColor(image.pixel(470, 180)), QColor(0, 120, 255));
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    // Without the variable the string is empty and nothing is saved; the pixel checks above run
    // either way.
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(image.save(out + "/wirrapro_view.png"));
    }
}

} // namespace

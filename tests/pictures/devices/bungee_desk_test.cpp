// The bungee's ring and drag painting, the premium desk's group clicks.
#include <gtest/gtest.h>

#include <QLabel>

#include "device_support.h"
#include "picture_fixture.h"
#include "pictures/devices/bungee_led_view.h"
#include "pictures/devices/device_views.h"

namespace {

using namespace kvtest;
using namespace kv::pictures;

// The ring's rectangle (191, 6, 275, 275) has its centre at (328, 143). This point is 125 straight
// below it, on the ring and in the middle of LED 0's arc.
constexpr QPoint kLed0{328, 268};
constexpr QPoint kLogo{331, 235};

TEST(Bungee, RingSegmentsStartAt288AndTurnClockwise)
{
    keyboard_moravelBungee_view bungee{kv::Session{}};
    for (int i = 0; i < 13; ++i) {
        auto *led = static_cast<keyboard_key_view_moravelBungee *>(bungee.zone(i));
        EXPECT_EQ(led->led(), i);
        EXPECT_EQ(led->objectName(), QStringLiteral("widget_DeviceFanArc"));
        if (i <= 9) {
            // Angles run counterclockwise from the right, so a negative span turns clockwise. LED
            // 0 goes from 288 to 252, around the bottom at 270; LED 3 goes from 180 to 144; LED 9
            // starts at -36, which is not wrapped to 324.
            EXPECT_FLOAT_EQ(led->start_angle(), 288.0f - 36.0f * i);
            EXPECT_FLOAT_EQ(led->span_angle(), -36.0f);
            EXPECT_EQ(led->geometry(), QRect(191, 6, 275, 275));
        } else {
            EXPECT_EQ(led->geometry(), QRect(300, 221, 62, 28));
        }
    }
    // The label is created after the zones and so lies above them. It has to let the mouse
    // through, or it would take the presses meant for the LEDs.
    EXPECT_TRUE(bungee.picture_label()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(bungee.picture_label()->mask().contains(QPoint(328, 143)));
    EXPECT_FALSE(bungee.picture_label()->mask().contains(QPoint(328, 268))) << "the ring stays visible";
}

TEST(Bungee, LogoLedsShareOneRectangleAndAllColourSetsThirteen)
{
    keyboard_moravelBungee_view bungee{kv::Session{}};
    // Numbers 10, 11 and 29 all end in zone 12, the one that stands for the three stacked logo
    // LEDs. Zone 10 keeps its initial red until the all-colour call, which does reach each of the
    // 13.
    bungee.change_signle_color(10, 1, 2, 3);
    EXPECT_EQ(bungee.zone_colour(12), QColor(1, 2, 3));
    bungee.change_signle_color(11, 4, 5, 6);
    EXPECT_EQ(bungee.zone_colour(12), QColor(4, 5, 6));
    EXPECT_EQ(bungee.zone_colour(10), QColor(Qt::red));
    bungee.change_signle_color(29, 7, 8, 9);  // above 9: the logo
    EXPECT_EQ(bungee.zone_colour(12), QColor(7, 8, 9));
    bungee.change_signle_color(3, 0, 0, 255);
    EXPECT_EQ(bungee.zone_colour(3), QColor(0, 0, 255));
    bungee.change_all_color(10, 20, 30, 0);
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(bungee.zone_colour(n), QColor(10, 20, 30)) << n;
}

TEST(Bungee, ClicksReportTheLedUnderThePointer)
{
    keyboard_moravelBungee_view bungee{kv::Session{}};
    Reports got(bungee);
    bungee.set_light_can_touch(true);
    press_on_child(&bungee, kLed0, Qt::LeftButton);
    press_on_child(&bungee, kLed0, Qt::RightButton);
    press_on_child(&bungee, kLed0, Qt::MiddleButton);
    press_on_child(&bungee, {205, 120}, Qt::LeftButton);
    press_on_child(&bungee, kLogo, Qt::LeftButton);
    // Right-button reports are stored as -1 - n, so that LED 0 can be told from a left report: the
    // right press gives -1. The middle press adds nothing, and (205, 120) lies about 11 degrees
    // above the left, inside LED 3.
    EXPECT_EQ(got.order, (std::vector<int>{0, -1, 3, 12}));
}

TEST(Bungee, DragPaintsByAngleAndDistance)
{
    // Each point is read as an angle and a distance from (328, 143). At (203, 143) the angle is
    // exactly 180, where LED 3 starts; one pixel lower it falls to LED 2. A distance of 109 or 138
    // misses the ring. The logo is also judged by distance: (328, 227) is 84 below the centre and
    // gives nothing, although it lies in the logo's rectangle.
    const struct {
        QPoint at;
        int led;  // -1: nothing
    } cases[] = {
        {{203, 143}, 3}, {{203, 144}, 2}, {{328, 18}, 5},  {{454, 143}, 7},  {{454, 144}, 8},
        {{328, 269}, 0}, {{328, 235}, 12}, {{328, 50}, -1}, {{328, 5}, -1},  {{328, 252}, -1},
        {{328, 227}, -1},
    };
    keyboard_moravelBungee_view bungee{kv::Session{}};
    Reports got(bungee);
    bungee.set_light_can_touch(true);
    // A right press on an LED arms the painting and is itself reported as right (-1). The moves
    // that follow come through the left signal, hence the plain LED numbers expected below.
    press_on_child(&bungee, kLed0, Qt::RightButton);
    ASSERT_TRUE(bungee.moving_colour());
    ASSERT_EQ(got.order, (std::vector<int>{-1}));
    for (const auto &c : cases) {
        got.clear();
        move(&bungee, c.at, Qt::RightButton);
        EXPECT_EQ(got.order, c.led < 0 ? std::vector<int>{} : std::vector<int>{c.led})
            << "(" << c.at.x() << ", " << c.at.y() << "): the rest of a right drag reports left";
    }
    got.clear();
    move(&bungee, {203, 143}, Qt::RightButton);
    move(&bungee, {203, 143}, Qt::RightButton);
    EXPECT_EQ(got.order, (std::vector<int>{3, 3})) << "every qualifying move reports";
}

TEST(Bungee, DragPaintingNeedsAClickOnAnLedAndEndsWithAReleaseInTheMode)
{
    keyboard_moravelBungee_view bungee{kv::Session{}};
    Reports got(bungee);
    bungee.set_light_can_touch(true);
    // A press that hits no LED must not arm the painting, so the move onto the ring stays silent.
    press_on_child(&bungee, {328, 143}, Qt::LeftButton);  // the centre: no LED
    move(&bungee, {203, 143});
    EXPECT_TRUE(got.order.empty());

    press_on_child(&bungee, kLed0, Qt::LeftButton);
    // With the mode off, both the release and the move are ignored. The armed state therefore
    // survives, and the first move after the mode returns paints LED 3 without a new press.
    bungee.set_light_can_touch(false);
    release(&bungee, kLed0);
    move(&bungee, {203, 143});
    EXPECT_EQ(got.order, (std::vector<int>{0}));
    bungee.set_light_can_touch(true);
    move(&bungee, {203, 143});
    EXPECT_EQ(got.order, (std::vector<int>{0, 3})) << "a release outside the mode left it armed";
    release(&bungee, {203, 143});
    move(&bungee, {203, 143});
    EXPECT_EQ(got.order, (std::vector<int>{0, 3}));
}

TEST(Bungee, ModeOffReportsNothing)
{
    keyboard_moravelBungee_view bungee{kv::Session{}};
    Reports got(bungee);
    press_on_child(&bungee, kLed0, Qt::LeftButton);
    move(&bungee, {203, 143});
    EXPECT_TRUE(got.order.empty());
    EXPECT_FALSE(bungee.moving_colour());
}

// ------------------------------------------------------------ premium desk

TEST(Desk, ClickPicksItsGroupInOrder)
{
    // Several points sit one pixel from a limit: (5, 10) picks a group and (4, 10) does not, while
    // (650, 285) and (657, 285) belong to different groups.
    const struct {
        QPoint at;
        Qt::MouseButton button;
        std::vector<int> picked;
    } cases[] = {
        {{600, 10}, Qt::LeftButton, range(40, 53)},
        {{650, 250}, Qt::RightButton, range(0, 11)},
        {{4, 100}, Qt::LeftButton, range(138, 151)},
        {{650, 285}, Qt::LeftButton, range(180, 193)},
        {{657, 285}, Qt::LeftButton, range(0, 11)},
        {{5, 10}, Qt::LeftButton, range(124, 137)},
        {{4, 10}, Qt::LeftButton, {}},
        {{4, 285}, Qt::LeftButton, {}},
        {{1, 100}, Qt::LeftButton, {}},
        {{657, 10}, Qt::LeftButton, {}},
        {{300, 150}, Qt::LeftButton, {}},
        {{600, 10}, Qt::MiddleButton, {}},
    };
    for (const auto &c : cases) {
        kvrdisk_view desk{kv::Session{}};
        Reports got(desk);
        desk.set_light_can_touch(true);
        click(&desk, c.at, c.button);
        const std::vector<int> &signalled = c.button == Qt::RightButton ? got.right : got.left;
        EXPECT_EQ(signalled, c.picked) << c.at.x() << ", " << c.at.y();
        // The order list holds both signals, so equal sizes prove that the other button's signal
        // stayed silent.
        EXPECT_EQ(got.order.size(), c.picked.size());
    }
}

TEST(Desk, BandCoversAllLeds)
{
    kvrdisk_view desk{kv::Session{}};
    Reports got(desk);
    desk.set_light_can_touch(true);
    // The drag starts at y = 0, where the press picks no group; from (600, 10) the group 40 to 53
    // would be reported ahead of the band's LEDs.
    drag(&desk, {600, 0}, {660, 20});
    EXPECT_EQ(got.left, range(38, 45));
    got.clear();
    // Numbers that are far apart meet in this corner: zone 179 is at (6, 273) and zone 277 at (6,
    // 280), both strictly inside the band.
    drag(&desk, {0, 270}, {20, 300});
    EXPECT_EQ(got.left, (std::vector<int>{179, 276, 277}));
}

TEST(Desk, SecondDrawingSwapsTheLabelOnly)
{
    kvrdisk_view desk{kv::Session{}};
    desk.change_signle_color(100, 1, 2, 3);
    desk.set_disk_view(false);
    EXPECT_EQ(desk.picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk2"));
    desk.set_disk_view(true);
    EXPECT_EQ(desk.picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk"));
    EXPECT_EQ(desk.zone_colour(100), QColor(1, 2, 3));
    // Nothing is checked after this call: it just has to accept kNoKey and return.
    desk.return_customized_key_number(true, kNoKey);
}

} // namespace

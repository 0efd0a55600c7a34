// The polygon zones and the information icon, painted and hovered offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include "device_support.h"
#include "pictures/calder_wireless_label.h"
#include "pictures/polygon_zone_view.h"

namespace {

using namespace kvtest;

// QColor compares alpha as well, so a pixel is lit when it is the fully opaque fill colour; a
// transparent one, or one blended with the outline, is not.
bool lit(const QImage &image, int x, int y) { return image.pixelColor(x, y) == QColor(0, 200, 0); }

TEST(PolygonZone, SmallRectangleIsFilledAndOutlinedOnFourSides)
{
    keyboard_key_view_ZaZivevUre zone;
    zone.resize(27, 16);
    // The call takes five corners, so a rectangle repeats its last one, (0, 0), in the fifth
    // place.
    zone.set_Polygon({0, 16}, {26, 16}, {26, 0}, {0, 0}, {0, 0});
    zone.set_rgb(0, 200, 0);
    const QImage image = render(zone);
    EXPECT_TRUE(lit(image, 13, 8)) << "filled inside";
    EXPECT_TRUE(lit(image, 2, 2));
    EXPECT_TRUE(lit(image, 24, 13));
    // The fill covers the inner half of the grey outline: the edges on the
    // widget's own left and top are fill, the outline's outer half shows in
    // the column past the shape.
    EXPECT_TRUE(lit(image, 0, 8));
    EXPECT_TRUE(lit(image, 13, 0));
    const QColor rim = image.pixelColor(26, 8);
    // The image starts transparent, so alpha here was painted by the zone.
    EXPECT_GT(rim.alpha(), 0) << "outlined on the right";
    EXPECT_NE(rim.rgb(), QColor(0, 200, 0).rgb());
    EXPECT_EQ(qRed(rim.rgb()), qGreen(rim.rgb())) << "the outline is grey";
}

TEST(PolygonZone, FiveCornerStripIsAnLShapedBandClippedToTheWidget)
{
    keyboard_key_view_ZaZivevUre zone;
    zone.resize(624, 264);
    // The origin is not among the five corners. A straight close from (626, 0) to (0, 58) would
    // pass x = 10 at about y = 57 and leave (10, 20) outside; the case below expects it lit, so
    // the shape has to take in the top-left corner too.
    zone.set_Polygon({0, 58}, {596, 58}, {596, 262}, {626, 262}, {626, 0});
    zone.set_rgb(0, 200, 0);
    const QImage image = render(zone);
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},    {300, 30, true},  {610, 200, true}, {610, 10, true},
        {300, 150, false}, {10, 120, false}, {590, 250, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lit(image, c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(PolygonZone, SevenCornerWidgetKeepsItsCornersInOrder)
{
    keyboard_key_view_R540mousepad zone;
    zone.set_Polygon({0, 58}, {253, 58}, {253, 204}, {0, 204}, {0, 290}, {340, 290}, {340, 0});
    ASSERT_EQ(zone.corners().size(), 7);
    EXPECT_EQ(zone.corners()[2], QPoint(253, 204));
    EXPECT_EQ(zone.corners()[6], QPoint(340, 0));
}

TEST(InfoIcon, ReportsEnterAndLeaveOnceEach)
{
    CalderWirelessLabel info;
    ASSERT_NE(info.icon(), nullptr);
    EXPECT_EQ(info.geometry(), QRect(925, 30, 15, 15));
    EXPECT_EQ(info.icon()->geometry(), QRect(0, 0, 15, 15));
    EXPECT_EQ(info.icon()->objectName(), QStringLiteral("info_icon"));
    QSignalSpy spy(&info, &CalderWirelessLabel::emitInfoState);
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the spy fills without an event loop. The move between enter
    // and leave must not add a report.
    QApplication::sendEvent(&info, &enter);
    QMouseEvent move(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&info, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&info, &leave);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toBool(), true);
    EXPECT_EQ(spy[1][0].toBool(), false);
}

} // namespace

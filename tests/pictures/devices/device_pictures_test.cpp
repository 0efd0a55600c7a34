// The nine zone pictures: how they are built, how they take colours, how a
// click or a band maps to zones, and the descriptors' own consistency.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "device_support.h"
#include "picture_fixture.h"
#include "pictures/devices/device_maps.h"
#include "pictures/devices/device_views.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/key_show_img.h"
#include "pictures/keyboard_key_view.h"

namespace {

using namespace kvtest;
using namespace kv::pictures;

// One row of expectations per picture. The factory builds the picture from a session, and fresh is
// the colour its zones have before any change.
struct PictureCase {
    const char *name;
    std::function<device_picture *(const kv::Session &)> make;
    int zones;
    const char *label;
    QSize labelSize;
    QColor fresh;
};

// Wraps a constructor call in one common function type, so that different classes fit in one
// table. The result is a plain pointer without a parent: the caller owns it, and the tests put it
// in a unique_ptr at once.
template <class T>
std::function<device_picture *(const kv::Session &)> maker()
{
    return [](const kv::Session &session) { return new T(session); };
}

// Tests of shared behaviour loop over this table, so a picture added here is covered by them too.
// The label sizes are not uniform: widths are 658 or 659, and one height is 290 instead of 292.
const PictureCase kCases[] = {
    {"calder_headset_stand_view", maker<calder_headset_stand_view>(), 20, "DeviceImg_CalderHeadSetStand", {659, 292}, Qt::black},
    {"Calder_headset_view", maker<Calder_headset_view>(), 16, "DeviceImg_CalderHeadset", {658, 292}, Qt::black},
    {"headsetstand_view", maker<headsetstand_view>(), 25, "DeviceImg_TrsHeadSetStand", {659, 292}, Qt::black},
    {"keyboard_CalderDesk_view", maker<keyboard_CalderDesk_view>(), 30, "DeviceImg_CalderDesk", {659, 292}, Qt::black},
    {"Keyboard_CalderMouseWireless_view", maker<Keyboard_CalderMouseWireless_view>(), 2, "DeviceImg_CalderMouseWireless", {659, 292}, Qt::red},
    {"keyboard_ZaZivevUre_view", maker<keyboard_ZaZivevUre_view>(), 3, "DeviceImg_ZAZivevUre", {659, 292}, Qt::black},
    {"keyboard_R540mousepad_view", maker<keyboard_R540mousepad_view>(), 3, "DeviceImg_R540", {659, 290}, Qt::black},
    {"keyboard_mousepad_view", maker<keyboard_mousepad_view>(), 15, "DeviceImg_TrsMousePad", {659, 292}, Qt::black},
    {"keyboard_moravelmousepad_view", maker<keyboard_moravelmousepad_view>(), 20, "DeviceImg_CalderMousePad", {659, 292}, Qt::black},
    {"keyboard_moravelBungee_view", maker<keyboard_moravelBungee_view>(), 13, "DeviceImg_CalderBungee", {658, 292}, Qt::red},
    {"kvrdisk_view", maker<kvrdisk_view>(), 278, "DeviceImg_TrsDesk", {659, 292}, Qt::black},
};

TEST(DevicePictures, FreshPictureHasItsZonesLabelAndHiddenOverlays)
{
    const kv::Session session = picture_session(0, 0);
    for (const PictureCase &c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<device_picture> p(c.make(session));
        EXPECT_EQ(p->geometry(), QRect(0, 0, 800, 290));
        // An ASSERT, because the loop below asks for the colour of each expected zone and must not
        // run past the zones that exist.
        ASSERT_EQ(p->zone_count(), c.zones);
        EXPECT_EQ(p->picture_label()->objectName(), QString::fromLatin1(c.label));
        EXPECT_EQ(p->picture_label()->geometry(), QRect(QPoint(0, 0), c.labelSize));
        EXPECT_TRUE(p->picture_label()->text().isEmpty());
        for (int n = 0; n < c.zones; ++n)
            EXPECT_EQ(p->zone_colour(n), c.fresh) << "zone " << n;
        // Creation order: zones, label, balloon, band; the last two hidden.
        const QObjectList kids = p->children();
        // The order of the children is also their stacking order, later ones on top. With 3 zones
        // the label must be child 3, the balloon 4 and the band 5, so the overlays appear above
        // the picture.
        const int labelAt = kids.indexOf(p->picture_label());
        EXPECT_EQ(labelAt, c.zones);
        EXPECT_EQ(kids.indexOf(p->balloon()), labelAt + 1);
        EXPECT_EQ(kids.indexOf(p->band()), labelAt + 2);
        // The picture itself is not shown here, so isVisible() would be false for its children in
        // any case; isHidden() tells whether they were hidden on their own account.
        EXPECT_TRUE(p->balloon()->isHidden());
        EXPECT_TRUE(p->band()->isHidden());
        EXPECT_EQ(p->band()->geometry(), QRect(0, 0, 800, 290));
        // Without tracking, moves would arrive only while a button is held.
        EXPECT_TRUE(p->hasMouseTracking());
    }
}

TEST(DevicePictures, ZoneGeometryFollowsTheTables)
{
    // Samples with uneven shapes and places. On the desk, zones 179 and 180 follow each other in
    // number but lie in opposite lower corners, at x = 6 and x = 648, so a table shifted by one
    // row would show.
    const struct {
        std::function<device_picture *(const kv::Session &)> make;
        int zone;
        QRect rect;
    } cases[] = {
        {maker<calder_headset_stand_view>(), 1, {279, 48, 16, 31}},
        {maker<headsetstand_view>(), 13, {310, 209, 57, 30}},
        {maker<Calder_headset_view>(), 15, {328, 74, 31, 24}},
        {maker<keyboard_CalderDesk_view>(), 29, {327, 11, 54, 12}},
        {maker<keyboard_mousepad_view>(), 14, {146, 6, 61, 36}},
        {maker<keyboard_R540mousepad_view>(), 0, {320, 3, 331, 290}},
        {maker<kvrdisk_view>(), 41, {638, 5, 6, 7}},
        {maker<kvrdisk_view>(), 180, {648, 280, 6, 9}},
        {maker<kvrdisk_view>(), 277, {6, 280, 7, 9}},
        {maker<kvrdisk_view>(), 179, {6, 273, 5, 6}},
    };
    for (const auto &c : cases) {
        std::unique_ptr<device_picture> p(c.make(kv::Session{}));
        EXPECT_EQ(p->zone(c.zone)->geometry(), c.rect) << p->map().label << " zone " << c.zone;
    }
}

// The desk's zones 20-29 lie on zone 19's place: they keep their own colours,
// and the place shows zone 19's, the one an all-zone colour and a click reach.
TEST(DevicePictures, DeskAllColourLeavesTheStackOnZone19sPlaceUnseen)
{
    keyboard_CalderDesk_view desk{kv::Session{}};
    // Zone 29 gets a colour of its own first, to show that the all-zone call, which stops at zone
    // 19, leaves it alone.
    desk.change_signle_color(29, 200, 0, 0);
    desk.change_all_color(10, 20, 30, 0);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(desk.zone_colour(n), QColor(10, 20, 30)) << n;
    for (int n = 20; n < 29; ++n)
        EXPECT_EQ(desk.zone_colour(n), QColor(Qt::black)) << n;
    EXPECT_EQ(desk.zone_colour(29), QColor(200, 0, 0));
    const QImage image = render(desk);
    // The point (350, 16) also lies in zone 29's rectangle, columns 327 to 380 and rows 11 to 22.
    // Painting the stack in plain number order would show 200, 0, 0 here.
    EXPECT_EQ(image.pixelColor(350, 16), QColor(10, 20, 30)) << "zone 19's place shows zone 19";
    EXPECT_EQ(image.pixelColor(290, 16), QColor(10, 20, 30)) << "zone 0, opaque although alpha was 0";
}

TEST(DevicePictures, SingleColourIgnoresZonesThePictureLacks)
{
    Calder_headset_view headset{kv::Session{}};
    // The headset has zones 0 to 15, so 29, -1 and 300 must all be dropped without touching a
    // neighbour.
    headset.change_signle_color(29, 1, 2, 3);
    headset.change_signle_color(-1, 1, 2, 3);
    headset.change_signle_color(300, 1, 2, 3);
    for (int n = 0; n < headset.zone_count(); ++n)
        EXPECT_EQ(headset.zone_colour(n), QColor(Qt::black));
    // Zone 15 lies on zone 14's place, which shows zone 14, the one a click picks.
    headset.change_signle_color(14, 9, 9, 9);
    EXPECT_EQ(render(headset).pixelColor(340, 80), QColor(9, 9, 9));
    // The colour of zone 15 is stored and can be read back, but the rendered point inside its
    // rectangle keeps zone 14's colour.
    headset.change_signle_color(15, 7, 7, 7);
    EXPECT_EQ(headset.zone_colour(15), QColor(7, 7, 7));
    EXPECT_EQ(render(headset).pixelColor(340, 80), QColor(9, 9, 9));
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints and the count does not
        // alter what is measured.
        return false;
    }
    int paints = 0;
};

TEST(DevicePictures, ShownDeskPaintsOnlyAfterAChange)
{
    kvrdisk_view desk{kv::Session{}};
    desk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
    // Lets the paints caused by showing the window finish before the counters are attached; they
    // would be counted as idle repaints otherwise.
    QTest::qWait(30);
    // Two counters, because the picture and its zones are separate widgets and each can be
    // repainted without the other.
    PaintCounter picture;
    PaintCounter zones;
    desk.installEventFilter(&picture);
    for (int n = 0; n < desk.zone_count(); ++n)
        desk.zone(n)->installEventFilter(&zones);
    // Many idle passes of the event loop: a paint handler that asked for another update would
    // drive the counts up here.
    for (int pass = 0; pass < 200; ++pass)
        QCoreApplication::processEvents();
    QTest::qWait(30);
    EXPECT_EQ(picture.paints, 0);
    EXPECT_EQ(zones.paints, 0);

    // Sets the colour on the zone itself, past the picture, and expects one paint among all the
    // zone widgets. The next step goes through the picture and counts the picture's own paint
    // instead.
    static_cast<keyboard_key_view *>(desk.zone(7))->set_rgb(5, 6, 7);
    QTest::qWait(30);
    EXPECT_EQ(zones.paints, 1) << "one set_rgb, one repaint";

    // Repainting a child can repaint the parent behind it, so the picture's count starts again at
    // 0 before the next change.
    picture.paints = 0;
    desk.change_signle_color(7, 8, 9, 10);
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents();
    QTest::qWait(30);
    EXPECT_EQ(picture.paints, 1);
}

// ------------------------------------------------------------ hit tests

struct Hit {
    std::function<device_picture *(const kv::Session &)> make;
    QPoint at;
    int zone;
};

// Checks both ways of finding a zone. Where zones share a place the table decides: (340, 80) gives
// 14, not 15. A hit area can also be smaller than the drawn zone: (340, 250) lies in zone 0's
// rectangle of the R540 picture, yet picks nothing.
TEST(DevicePictures, HitTestsByTableOrderAndByHighestZone)
{
    const Hit cases[] = {
        {maker<Calder_headset_view>(), {270, 148}, 3},
        {maker<Calder_headset_view>(), {380, 179}, 10},
        {maker<Calder_headset_view>(), {358, 90}, 13},
        {maker<Calder_headset_view>(), {340, 80}, 14},
        {maker<Calder_headset_view>(), {10, 10}, kNoKey},
        {maker<keyboard_mousepad_view>(), {462, 285}, 5},
        {maker<keyboard_mousepad_view>(), {462, 250}, 6},
        {maker<headsetstand_view>(), {320, 20}, kNoKey},
        {maker<headsetstand_view>(), {389, 247}, 15},
        {maker<keyboard_ZaZivevUre_view>(), {630, 100}, 0},
        {maker<keyboard_ZaZivevUre_view>(), {30, 60}, 1},
        {maker<keyboard_ZaZivevUre_view>(), {300, 280}, 2},
        {maker<keyboard_R540mousepad_view>(), {330, 10}, 1},
        {maker<keyboard_R540mousepad_view>(), {339, 250}, 2},
        {maker<keyboard_R540mousepad_view>(), {340, 250}, kNoKey},
        {maker<Keyboard_CalderMouseWireless_view>(), {305, 223}, 1},
        // Zone rectangles: the last column is inside, the next is not.
        {maker<calder_headset_stand_view>(), {304, 20}, 0},
        {maker<calder_headset_stand_view>(), {305, 20}, kNoKey},
        {maker<calder_headset_stand_view>(), {286, 16}, 0},
        {maker<keyboard_CalderDesk_view>(), {380, 22}, 19},
        {maker<keyboard_CalderDesk_view>(), {381, 22}, 18},
        {maker<keyboard_moravelmousepad_view>(), {505, 71}, 16},
        {maker<keyboard_moravelmousepad_view>(), {506, 71}, kNoKey},
    };
    for (const Hit &c : cases) {
        std::unique_ptr<device_picture> p(c.make(kv::Session{}));
        // The selection returns an empty text for these pictures; its result is left in
        // selected_zone(), which is why both are read.
        EXPECT_TRUE(p->keyboard_key_select(c.at.x(), c.at.y()).isEmpty());
        EXPECT_EQ(p->selected_zone(), c.zone) << p->map().label << " at " << c.at.x() << ", " << c.at.y();
    }
}

// Two overlapping zones: the higher number wins.
constexpr DeviceZone kOverlap[] = {zones::R(10, 10, 40, 40), zones::R(30, 30, 40, 40), zones::R(0, 200, 5, 5)};
// A made-up picture for a case that needs exact overlaps. Its hit range is 0 to 1, while the band
// and all-colour ranges reach zone 2, so a zone can exist and still not be clickable.
constexpr DevicePictureMap kOverlapPicture{
    0, ZoneKind::Rect, kOverlap, "x", 10, 10, false, HitTest::ZoneRects, {0, 1}, {}, {0, 2}, {0, 2}, {0, 0, 0},
    "", nullptr, nullptr, "", false, ""};

TEST(DevicePictures, OverlappingZoneRectanglesGiveTheHigherZone)
{
    device_picture p(kOverlapPicture, kv::Session{}, nullptr);
    // Zone 0 covers 10 to 49 and zone 1 covers 30 to 69 both ways, so (35, 35) is in both and
    // gives 1. The point (2, 202) is inside zone 2, which is outside the hit range.
    const struct {
        QPoint at;
        int zone;
    } cases[] = {{{35, 35}, 1}, {{15, 15}, 0}, {{65, 65}, 1}, {{2, 202}, kNoKey}};
    for (const auto &c : cases) {
        p.keyboard_key_select(c.at.x(), c.at.y());
        EXPECT_EQ(p.selected_zone(), c.zone) << c.at.x() << ", " << c.at.y();
    }
}

TEST(DevicePictures, PressReportsByButtonAndAnyButtonArmsTheBand)
{
    Calder_headset_view headset{kv::Session{}};
    Reports got(headset);
    headset.set_light_can_touch(true);
    click(&headset, {270, 148}, Qt::LeftButton);
    click(&headset, {270, 148}, Qt::RightButton);
    EXPECT_EQ(got.order, (std::vector<int>{3, -4})) << "a click without a drag picks only its zone";

    got.clear();
    // A middle press reports nothing, its drag still picks, with the left signal.
    press(&headset, {300, 100}, Qt::MiddleButton);
    move(&headset, {350, 200}, Qt::MiddleButton);
    EXPECT_FALSE(headset.band()->isHidden());
    // The band's size is the plain difference of the two points, 350 - 300 = 50 and 200 - 100 =
    // 100, without the extra pixel that a QRect built from two corners would have.
    EXPECT_EQ(headset.band()->band(), QRect(300, 100, 50, 100));
    release(&headset, {350, 210}, Qt::MiddleButton);
    EXPECT_TRUE(headset.band()->isHidden());
    EXPECT_TRUE(got.right.empty());
    EXPECT_EQ(got.left, (std::vector<int>{0})) << "only zone 0's corner lies strictly inside (300,100)-(350,210)";
}

TEST(DevicePictures, BandPicksCornersStrictlyInsideAndOnlyTowardsTheLowerRight)
{
    const kv::Session session = picture_session(0, 0);
    for (const PictureCase &c : kCases) {
        std::unique_ptr<device_picture> p(c.make(session));
        // Skips a picture that has its own hit test and an empty band range, marked by a last zone
        // below 0.
        if (p->map().hitTest == HitTest::Own && p->map().bandZones.last < 0)
            continue;  // the bungee paints by dragging instead
        SCOPED_TRACE(c.name);
        Reports got(*p);
        p->set_light_can_touch(true);
        drag(p.get(), {0, 0}, {799, 289}, Qt::RightButton);
        // The expectation is worked out from the live zone positions. Both limits are strict: a
        // zone whose corner has x = 0 is left out, while the desk's zone 277 at (6, 280) counts.
        std::vector<int> expected;  // the press at (0, 0) picks no zone or group
        for (int n = p->map().bandZones.first; n <= p->map().bandZones.last; ++n) {
            const QPoint corner = p->zone(n)->pos();
            if (0 < corner.x() && corner.x() < 799 && 0 < corner.y() && corner.y() < 289)
                expected.push_back(n);
        }
        // The numbers are expected without the right-button mark although the drag is made with
        // the right button: a band reports through the left signal whichever button draws it.
        EXPECT_EQ(got.order, expected);
        EXPECT_FALSE(got.left.empty());
        got.clear();
        // The same two points in reverse give no zones, because the corners are compared with the
        // press point as the lower limit and the band is not normalised.
        drag(p.get(), {799, 289}, {0, 0});
        EXPECT_TRUE(got.order.empty()) << "a drag up and left picks nothing";
    }
}

TEST(DevicePictures, HeadsetBandPicksZone15WithZone14AndReleasePointCounts)
{
    Calder_headset_view headset{kv::Session{}};
    Reports got(headset);
    headset.set_light_can_touch(true);
    press(&headset, {320, 60});
    move(&headset, {330, 70}, Qt::LeftButton);
    // Zone 15's corner is at (328, 74). A band closed at the last move, (330, 70), would miss it,
    // while the release at (370, 110) takes it in.
    release(&headset, {370, 110});
    EXPECT_EQ(got.left, (std::vector<int>{13, 14, 15})) << "the release point, not the last move, closes the band";
}

TEST(DevicePictures, ModeOffEmitsNothing)
{
    for (const PictureCase &c : kCases) {
        std::unique_ptr<device_picture> p(c.make(kv::Session{}));
        Reports got(*p);
        // Presses the centre of each zone first, then tries free presses and drags, so that both
        // routes to a report, the zone and the band, are shown to be shut while the mode is off.
        for (int n = 0; n < p->zone_count(); ++n)
            press_on_child(p.get(), p->zone(n)->geometry().center(), Qt::LeftButton);
        press(p.get(), {300, 100});
        press(p.get(), {600, 10}, Qt::RightButton);
        move(p.get(), {700, 280}, Qt::RightButton);
        release(p.get(), {700, 280});
        drag(p.get(), {0, 0}, {799, 289});
        EXPECT_TRUE(got.order.empty()) << c.name;
        EXPECT_TRUE(p->band()->isHidden());
    }
}

TEST(DevicePictures, ModeSwitchedOffKeepsAPressForTheNextReleaseInTheMode)
{
    keyboard_mousepad_view pad{kv::Session{}};
    Reports got(pad);
    pad.set_light_can_touch(true);
    // The middle button sets the start of the band without a report of its own, so whatever is
    // reported later can come from the band alone.
    press(&pad, {140, 0}, Qt::MiddleButton);
    pad.set_light_can_touch(false);
    release(&pad, {600, 289});
    EXPECT_TRUE(got.order.empty());
    pad.set_light_can_touch(true);
    // No new press is made: the start (140, 0) is still held from before the mode went off. Zone
    // 14 at (146, 6) lies just inside it, so the band takes the whole pad.
    release(&pad, {600, 289});
    EXPECT_EQ(got.left, range(0, 14));
}

// ------------------------------------------------------------ descriptors

TEST(DevicePictureMaps, HitRowsNameZonesAndEveryPickableZoneHasARow)
{
    for (const DevicePictureMap *map : kDevicePictureMaps) {
        SCOPED_TRACE(map->label);
        // Ranges include their last zone, so the limit is count - 1. A last value of -1 stands for
        // an empty range and passes as well.
        EXPECT_LE(map->hitZones.last, map->zones.count - 1);
        EXPECT_LE(map->bandZones.last, map->zones.count - 1);
        EXPECT_LE(map->allColour.last, map->zones.count - 1);
        if (map->hitTest != HitTest::Table)
            continue;
        // A row naming a zone outside the hit range would select something the picture does not
        // offer, and one with its limits swapped would match no point at all.
        for (const HitRow &row : map->hitRows) {
            EXPECT_GE(row.zone, map->hitZones.first);
            EXPECT_LE(row.zone, map->hitZones.last);
            EXPECT_LE(row.range.x0, row.range.x1);
            EXPECT_LE(row.range.y0, row.range.y1);
        }
        // The reverse check: a zone in the hit range without a row could not be reached by a
        // click, and nothing else would show it.
        for (int n = map->hitZones.first; n <= map->hitZones.last; ++n) {
            bool found = false;
            for (const HitRow &row : map->hitRows)
                found = found || row.zone == n;
            EXPECT_TRUE(found) << "zone " << n << " has no row";
        }
    }
}

TEST(DevicePictureMaps, PolygonZonesHaveFiveOrSevenCornersAndRectanglesNone)
{
    for (const DevicePictureMap *map : kDevicePictureMaps) {
        // Rectangle zones must carry no corners, so the kind of the map and the data of its zones
        // cannot disagree about how a zone is drawn.
        for (const DeviceZone &z : map->zones) {
            if (map->kind == ZoneKind::Polygon)
                EXPECT_TRUE(z.corners.count == 5 || z.corners.count == 7) << map->label;
            else
                EXPECT_EQ(z.corners.count, 0) << map->label;
        }
    }
}

} // namespace

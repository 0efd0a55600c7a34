// The two mouse pictures: the zone and hit tables' invariants, clicks, right
// clicks and bands through QTest, and picking switched off.
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/mouse/mouse_picture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace kv::pictures;

namespace {

// Checks the tables without building a widget. The first model needs a range for each of its 18
// zones; the second has 27 zones, of which 2, 6, 17 and 21 must have none.
TEST(MouseZoneMaps, EveryPickableZoneHasOneHitRangeAndNoneOverlap)
{
    const struct {
        const MousePictureModel *model;
        int zones;
        std::set<int> unpickable;
    } cases[] = {{&kSeriesMousePicture, 18, {}}, {&kMoravelMousePicture, 27, {2, 6, 17, 21}}};
    for (const auto &c : cases) {
        // Stops the test on a wrong count, because the bounds and the final loop below rely on it.
        ASSERT_EQ(c.model->zones.count, c.zones);
        std::set<int> hit;
        for (const ZoneHit &h : c.model->hits) {
            ASSERT_GE(h.zone, 0);
            ASSERT_LT(h.zone, c.zones);
            EXPECT_TRUE(hit.insert(h.zone).second) << "zone " << h.zone << " twice";
            for (const ZoneHit &o : c.model->hits) {
                // Compared by address, so that a range is skipped only against itself; two entries
                // with equal contents are still reported.
                if (&o != &h) {
                    EXPECT_FALSE(h.range.overlaps(o.range)) << h.zone << " and " << o.zone;
                }
            }
        }
        // Holds in both directions: a pickable zone without a range fails, and so does a range for
        // a zone listed as unpickable.
        for (int z = 0; z < c.zones; ++z)
            EXPECT_EQ(hit.count(z) == 1, c.unpickable.count(z) == 0) << c.model->deviceType << " zone " << z;
    }
}

// Owns a shown mouse picture with picking switched on, and records its left and right signals.
struct Picture {
    explicit Picture(mouse_picture *p) : picture(p), left(p, &mouse_picture::keyboard_customized_left),
                                         right(p, &mouse_picture::keyboard_customized_right)
    {
        picture->set_light_can_touch(true);
        picture->show();
    }
    // Returns the zones reported since the last call and empties the spy, so each check sees only
    // its own clicks.
    QList<int> lefts()
    {
        QList<int> z;
        for (const QList<QVariant> &call : qAsConst(left))
            z << call.at(0).toInt();
        left.clear();
        return z;
    }
    // Must stay the first member: members are destroyed in reverse order, so both spies go before
    // the picture they watch.
    std::unique_ptr<mouse_picture> picture;
    QSignalSpy left;
    QSignalSpy right;
};

void drag(QWidget *w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // Built by hand to carry the left button as held; a move event itself has no button that
    // caused it, hence NoButton.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

TEST(MousePicture, ClicksOnTheSeriesMouse)
{
    Picture p(new mouse_view(kv::Session{}));
    QTest::mouseClick(p.picture.get(), Qt::LeftButton, {}, QPoint(400, 120));
    EXPECT_EQ(p.lefts(), QList<int>{12});
    EXPECT_EQ(p.right.count(), 0);

    QTest::mouseClick(p.picture.get(), Qt::RightButton, {}, QPoint(400, 120));
    ASSERT_EQ(p.right.count(), 1);
    // takeFirst also empties the spy, so the count of 0 further down concerns the empty spot
    // alone.
    EXPECT_EQ(p.right.takeFirst().at(0).toInt(), 12);
    // An empty spot after a hit: nothing.
    QTest::mouseClick(p.picture.get(), Qt::RightButton, {}, QPoint(600, 20));
    QTest::mouseClick(p.picture.get(), Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_EQ(p.right.count(), 0);
    EXPECT_TRUE(p.lefts().isEmpty());
    // The miss must also clear zone 12, left over from the earlier hit.
    EXPECT_EQ(p.picture->current_zone(), kNoKey);
    EXPECT_EQ(p.picture->keyboard_key_select(600, 20), QStringLiteral("NULL"));
    EXPECT_EQ(p.picture->keyboard_key_select(330, 70), QStringLiteral("Q"));
}

TEST(MousePicture, BandsSelectOnlyRightAndDown)
{
    Picture p(new mouse_view(kv::Session{}));
    drag(p.picture.get(), {230, 30}, {300, 120});
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(p.lefts(), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(p.picture->band()->isHidden());
    // The same two corners in reverse order select nothing.
    drag(p.picture.get(), {300, 120}, {230, 30});
    EXPECT_TRUE(p.lefts().isEmpty());
}

TEST(MousePicture, CoBrandedMouseHitsZoneThreeNotTwo)
{
    // Its zone table starts 5 rows down the picture.
    Picture p(new Moravelmouse_view(kv::Session{}));
    EXPECT_EQ(p.picture->zone_view(3)->geometry(), QRect(370, 63 + 5, 50, 11));
    // This point lies 5 left of and 5 above the zone's rectangle, which starts at (370, 68), so
    // the hit range reaches beyond the drawn zone.
    QTest::mouseClick(p.picture.get(), Qt::LeftButton, {}, QPoint(365, 58 + 5));
    EXPECT_EQ(p.lefts(), QList<int>{3});
    EXPECT_EQ(p.picture->keyboard_key_select(235, 220 + 5), QStringLiteral("27"));
    EXPECT_EQ(p.picture->keyboard_key_select(235, 199), QStringLiteral("NULL"));
    // A band does report zone 2, though it has no hit range and no click can pick it.
    drag(p.picture.get(), {355, 55}, {400, 79});
    EXPECT_EQ(p.lefts(), (QList<int>{2, 3}));
    EXPECT_EQ(p.picture->picture_label()->objectName(), QStringLiteral("DeviceImg_MoravelMouse"));
}

TEST(MousePicture, PickingOffEmitsNothing)
{
    Picture p(new mouse_view(kv::Session{}));
    // Undoes what the Picture constructor switched on. The points and the drag are ones that give
    // zones 12 and 0 to 3 in the tests above, so silence here comes from the switch.
    p.picture->set_light_can_touch(false);
    QTest::mouseClick(p.picture.get(), Qt::LeftButton, {}, QPoint(400, 120));
    QTest::mouseClick(p.picture.get(), Qt::RightButton, {}, QPoint(400, 120));
    drag(p.picture.get(), {230, 30}, {300, 120});
    EXPECT_TRUE(p.lefts().isEmpty());
    EXPECT_EQ(p.right.count(), 0);
    EXPECT_TRUE(p.picture->band()->isHidden());
}

TEST(MousePicture, ColoursAndSkin)
{
    mouse_view picture{kv::Session{}};
    for (int z = 0; z < picture.zone_count(); ++z)
        EXPECT_EQ(picture.zone_view(z)->red(), 255);
    // 17 is the last of the 18 zones, which makes 18 the first number outside.
    picture.change_signle_color(17, 0, 10, 20);
    EXPECT_EQ(picture.zone_view(17)->blue(), 20);
    picture.change_signle_color(18, 1, 2, 3);   // outside: dropped
    picture.change_signle_color(-1, 1, 2, 3);
    EXPECT_EQ(picture.picture_label()->objectName(), QStringLiteral("DeviceImg_TrsMouse"));

    kv::Session session;
    session.set_skin(2, true);
    mouse_view skinned{session};
    EXPECT_EQ(skinned.picture_label()->objectName(), QStringLiteral("DeviceImg_TrsMouse_Sorra"));
}

} // namespace

// The shared keyboard picture on the Calder maps: modes, clicks, bands, the
// balloon, the colour walks and numbers that name no widget.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <vector>

#include "picture_fixture.h"
#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

// Takes the first argument of each emission, oldest first, so a comparison checks order and
// repeats as well as values. Use it with signals whose first argument converts to an int.
std::vector<int> ints(const QSignalSpy &spy)
{
    std::vector<int> out;
    for (const QList<QVariant> &args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

// Listens to five of the picture's signals at once. A spy counts from its creation, so build this
// after the modes are set and before the first event.
struct Spies {
    explicit Spies(keyboard_picture *p)
        : left(p, &keyboard_picture::keyboard_customized_left), right(p, &keyboard_picture::keyboard_customized_right),
          touch(p, &keyboard_picture::keyboard_static_touch_signal),
          refused(p, &keyboard_picture::keyboard_can_not_touch), number(p, &keyboard_picture::keyboard_press_key_number)
    {
    }
    // The sum lets a test show that nothing besides the expected signal was sent: a total equal to
    // the touch count leaves no room for the other four.
    int all() const { return left.size() + right.size() + touch.size() + refused.size() + number.size(); }
    QSignalSpy left, right, touch, refused, number;
};

// Picture points of the US keys used below.
const QPoint kEsc = at(40, 85);
const QPoint kF1 = at(95, 85);

TEST(KeyboardPicture, CustomClickReportsAtPressOnlyAndPerButton)
{
    const kv::Session session = picture_session(0, 0);
    keyborad_CalderKB_view picture{session};
    picture.set_light_can_touch(true);
    Spies spies(&picture);

    press(&picture, kEsc);
    EXPECT_EQ(ints(spies.left), std::vector<int>{0});
    // The spy is not cleared before the release, so an unchanged list of one number shows that the
    // release added nothing.
    release(&picture, kEsc);
    EXPECT_EQ(ints(spies.left), std::vector<int>{0}) << "the release reported again";

    click(&picture, kF1, Qt::RightButton);
    EXPECT_EQ(ints(spies.right), std::vector<int>{1});
    EXPECT_EQ(spies.left.size(), 1);
    // One touch signal for each press, whichever the button; the two releases add none.
    EXPECT_EQ(spies.touch.size(), 2);
}

TEST(KeyboardPicture, BandsReportCaughtKeysLeftInOrderWithTheirGroups)
{
    // Each caught key reports its own number and then its group's. On UK the upper Enter, 40, is
    // followed by its group 54, 40, which gives 40, 54, 40. Above Esc, 104 and 105 are both caught
    // and share a group, so 104, 104, 105 is followed by 105, 104, 105. A band drawn upwards
    // catches nothing, whether it goes left or right.
    const struct {
        const char *what;
        int layout;
        QPoint from, to;
        Qt::MouseButton button;
        std::vector<int> atPress, band;
    } cases[] = {
        // Esc's own corner lies left of the press point: not caught.
        {"down-right over F1 and F2", 0, at(35, 70), at(120, 100), Qt::LeftButton, {}, {1, 2}},
        {"up-left", 0, at(120, 100), at(20, 60), Qt::LeftButton, {}, {}},
        {"up-right", 0, at(28, 100), at(120, 60), Qt::LeftButton, {}, {}},
        {"right button, bottom edge", 0, at(500, 250), at(600, 270), Qt::RightButton, {170}, {167, 168, 169}},
        {"over the zone above Esc", 0, at(20, 45), at(60, 70), Qt::LeftButton, {141}, {104, 104, 105, 105, 104, 105}},
        {"UK, only the upper Enter", 1, at(385, 135), at(390, 150), Qt::LeftButton, {}, {40, 54, 40}},
        {"JP, only the upper Enter", 2, at(385, 135), at(390, 150), Qt::LeftButton, {}, {41, 55, 41}},
        {"edge LEDs", 3, at(-5, 20), at(70, 35), Qt::LeftButton, {}, {141, 142, 143}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const kv::Session session = picture_session(c.layout, 0);
        keyborad_CalderKB_view picture{session};
        picture.set_light_can_touch(true);
        Spies spies(&picture);
        press(&picture, c.from, c.button);
        // The press reports through its own button's signal, but the band reports through left
        // even for a right drag. The press's numbers are therefore saved and left is cleared
        // before the pointer moves, or they would mix with the band's.
        const std::vector<int> atPress = c.button == Qt::LeftButton ? ints(spies.left) : ints(spies.right);
        spies.left.clear();
        move(&picture, c.to, c.button);
        // The picture itself is never shown, so isVisible would be false throughout; isVisibleTo
        // tells whether the band would show if its parent did.
        EXPECT_TRUE(picture.band()->isVisibleTo(&picture));
        // The rectangle keeps its sign: dragging from (120, 100) to (20, 60) gives a width of -100
        // and a height of -40, not a normalised rectangle.
        EXPECT_EQ(picture.band()->band(), QRect(c.from.x(), c.from.y(), c.to.x() - c.from.x(), c.to.y() - c.from.y()));
        release(&picture, c.to, c.button);
        EXPECT_FALSE(picture.band()->isVisibleTo(&picture));
        EXPECT_EQ(ints(spies.left), c.band);
        EXPECT_EQ(atPress, c.atPress);
    }
}

TEST(KeyboardPicture, AssignmentModeReportsLeftPressesOnly)
{
    const kv::Session session = picture_session(0, 0);
    keyborad_CalderKB_view picture{session};
    picture.set_home_can_touch(true);
    Spies spies(&picture);
    QSignalSpy title(&picture, &keyboard_picture::keyboard_press_title);

    // The right click comes first, while the counts are still zero, so a total of 1 proves that it
    // sent the touch signal and no other signal in Spies.
    click(&picture, kEsc, Qt::RightButton);
    EXPECT_EQ(spies.touch.size(), 1);
    EXPECT_EQ(spies.all(), 1) << "a right press did more than touch";

    click(&picture, kEsc);
    EXPECT_EQ(ints(spies.number), std::vector<int>{0});
    EXPECT_EQ(title.size(), 1);
    EXPECT_TRUE(spies.left.isEmpty());
    EXPECT_FALSE(picture.band()->isVisibleTo(&picture));
}

TEST(KeyboardPicture, BalloonShowsCaptionAndAssignmentOverKeysWithACode)
{
    const kv::Session session = picture_session(0, 0);
    keyborad_CalderKB_view picture{session};
    picture.set_home_can_touch(true);
    key_show_img *balloon = picture.balloon();

    move(&picture, kEsc);
    ASSERT_TRUE(balloon->isVisibleTo(&picture));
    EXPECT_EQ(balloon->key_name(), QStringLiteral("Esc"));
    EXPECT_EQ(balloon->key_text(), QStringLiteral("Esc")) << "an empty assignment shows the caption";
    const QRect esc = picture.key_view(0)->geometry();
    // The balloon is 75 high and starts 78 above the key's top, which leaves three free rows
    // between them.
    EXPECT_EQ(balloon->geometry(), QRect(esc.x() - 26, esc.y() - 78, 75, 75));

    // The text is stored under the key's number, 1 for F1, and is read when the pointer next
    // reaches that key.
    picture.set_key_show_text(1, QStringLiteral("Macro 1"));
    move(&picture, kF1);
    EXPECT_EQ(balloon->key_name(), QStringLiteral("F1"));
    EXPECT_EQ(balloon->key_text(), QStringLiteral("Macro 1"));

    // A key without a code, an LED and a gap hide it; leaving does not.
    for (QPoint p : {at(80, 230), at(650, 150), at(30, 80)}) {
        // Going back to F1 shows the balloon again before each point. Without this step the second
        // and third points would pass on the hiding done by the first.
        move(&picture, kF1);
        move(&picture, p);
        EXPECT_FALSE(balloon->isVisibleTo(&picture));
        EXPECT_EQ(picture.current_key_code(), 255);
    }
    move(&picture, kF1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picture, &leave);
    EXPECT_TRUE(balloon->isVisibleTo(&picture));
}

TEST(KeyboardPicture, ModesDecideWhatPointerEventsReport)
{
    const kv::Session session = picture_session(0, 0);
    {
        keyborad_CalderKB_view picture{session};
        Spies spies(&picture);
        click(&picture, kEsc);
        move(&picture, kF1);
        // The drag adds the second touch signal, from its press; the hover before it adds none.
        drag(&picture, at(20, 60), at(200, 200));
        EXPECT_EQ(spies.touch.size(), 2);
        EXPECT_EQ(spies.all(), 2) << "with both modes off only the touch signal";
        EXPECT_FALSE(picture.balloon()->isVisibleTo(&picture));
    }
    {
        // A new picture and new spies, so that neither modes nor counts carry over from the block
        // above.
        keyborad_CalderKB_view picture{session};
        picture.set_home_can_touch(true);
        picture.set_light_can_touch(true);
        Spies spies(&picture);
        move(&picture, kF1);
        EXPECT_EQ(ints(spies.left), std::vector<int>{1}) << "with both modes on a hover reports left";
    }
}

TEST(KeyboardPicture, ColourWalksReachKeysAndEdgeAndIgnoreForeignNumbers)
{
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const kv::Session session = picture_session(layout, 0);
        keyborad_CalderKB_view picture{session};
        // The plate above the number pad holds no LED: no widget stands for it.
        EXPECT_EQ(picture.key_view(191), nullptr);
        picture.change_all_color(10, 20, 30, 255);
        // This walk runs second, so key 0 still holding red 10 shows that the edge walk leaves the
        // keys alone.
        picture.change_outside_color(40, 50, 60, 255);
        EXPECT_EQ(picture.key_view(0)->red(), 10);
        EXPECT_EQ(picture.key_view(141)->red(), 40);
        EXPECT_EQ(picture.key_view(190)->blue(), 60);
        // The last main key differs between layouts, so it is read from the map. The number after
        // it must be free, which keeps a gap between the keys and the edge starting at 141.
        const int lastMain = picture.key_map()->mainKeys[0].last;
        EXPECT_EQ(picture.key_view(lastMain)->green(), 20);
        EXPECT_EQ(picture.key_view(lastMain + 1), nullptr);

        // These lie below zero, in the gap between keys and edge, just past the edge's last widget
        // at 190, and far beyond. The calls must simply return, and number 5 must still take its
        // colour afterwards.
        for (int n : {-1, 120, 191, 192, 194, 195, 300, 100000})
            picture.change_signle_color(n, 1, 2, 3);
        picture.change_signle_color(5, 7, 8, 9);
        EXPECT_EQ(picture.key_view(5)->blue(), 9);
        // 180 is an edge number, not a key, so texts are tried there as well as outside the
        // numbering.
        for (int n : {-1, 180, 300})
            picture.set_key_show_text(n, QStringLiteral("x"));
    }
}

// With no map there are no widgets, yet the calls and pointer events must still be harmless. The
// click and the drag each send touch and refused once, from their presses; the hover, which
// reports left on a real layout with both modes on, sends neither.
TEST(KeyboardPicture, LayoutOutsideTheFourBuildsNothingAndDoesNothing)
{
    const kv::Session session = picture_session(7, 0);
    keyborad_CalderKB_view picture{session};
    EXPECT_EQ(picture.key_map(), nullptr);
    EXPECT_EQ(picture.picture_label(), nullptr);
    for (int n = 0; n < 195; ++n)
        ASSERT_EQ(picture.key_view(n), nullptr);
    picture.change_all_color(1, 2, 3, 255);
    picture.change_outside_color(1, 2, 3, 255);
    picture.change_signle_color(0, 1, 2, 3);
    picture.set_home_can_touch(true);
    picture.set_light_can_touch(true);
    Spies spies(&picture);
    move(&picture, kEsc);
    click(&picture, kEsc);
    drag(&picture, at(0, 0), at(600, 280));
    EXPECT_EQ(spies.touch.size(), 2);
    EXPECT_EQ(spies.refused.size(), 2);
    EXPECT_EQ(spies.left.size() + spies.right.size() + spies.number.size(), 0);
    // The size does not depend on the layout being known.
    EXPECT_EQ(picture.size(), QSize(920, 290));
}

} // namespace

// The shared pieces of the settings pages: the slider style and the page frame.
#include "settings/common/reference_view.h"
#include "settings/common/slider_style.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two shared widgets are exercised through real Qt widgets: the style that SliderStyle::install
// puts on a slider, and the ReferenceView frame with its left column and right area. Slider checks
// go through the style hint and an actual click, because the hint alone would not show that the
// slider obeys it. Frame checks pass plain labels through add, remove and replace, counting the
// visible direct children of the right area after each swap. The counts need the frame to be shown
// first, since a child of a hidden window is never visible.
TEST(SliderStyle, AnyPrimaryButtonSetsTheHandleAtOnce)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    SliderStyle::install(&slider);
    EXPECT_EQ(slider.style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons),
              int(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    slider.show();
    // On a slider 200 wide with range 0 to 100, x 150 is about 75; the bound of 60 leaves room for
    // the handle's width. A page step would only reach 10.
    QTest::mouseClick(&slider, Qt::RightButton, {}, QPoint(150, 10));
    EXPECT_GT(slider.value(), 60);
    // A second slider has a style of its own.
    QSlider other;
    SliderStyle::install(&other);
    EXPECT_NE(other.style(), slider.style());
}

TEST(ReferenceView, FrameGeometry)
{
    ReferenceView view;
    EXPECT_EQ(view.objectName(), QStringLiteral("style_background_ref"));
    EXPECT_EQ(view.leftColumn()->geometry(), QRect(0, 0, 192, 630));
    // The two parts tile a 940 by 630 frame: 192 + 748 = 940 across, and 30 + 600 = 630 down.
    EXPECT_EQ(view.rightArea()->geometry(), QRect(192, 30, 748, 600));
}

int visible_in_right(const ReferenceView &view)
{
    int n = 0;
    // Direct children only, so widgets nested inside a content do not raise the count.
    for (QWidget *w : view.rightArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        n += w->isVisible() ? 1 : 0;
    return n;
}

TEST(ReferenceView, SwappingLeavesOneVisibleContent)
{
    ReferenceView view;
    view.resize(940, 630);
    auto *column = new QLabel(QStringLiteral("column"));
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    view.addView(false, column);
    view.addView(true, first);
    view.show();
    EXPECT_EQ(first->minimumHeight(), 630);
    EXPECT_EQ(column->parentWidget(), view.leftColumn());
    EXPECT_EQ(visible_in_right(view), 1);

    // The label taken out here is put back below, so the test relies on removeView leaving it
    // alive.
    view.removeView();
    view.addView(true, second);
    EXPECT_EQ(view.currentView(), second);
    EXPECT_EQ(visible_in_right(view), 1);
    EXPECT_TRUE(second->isVisible());

    view.replaceView(first);
    EXPECT_EQ(visible_in_right(view), 1);
    EXPECT_TRUE(first->isVisible());
    // Taken out and added again, a content shows again.
    view.removeView();
    view.addView(true, first);
    EXPECT_TRUE(first->isVisible());
}

} // namespace

// The stop bar on a user pattern: adding, deleting, selecting, dragging, the
// styles it paints and what it saves and sends.
#include "effect_view_fixture.h"

#include <algorithm>

#include "lighting/pages/effect_view/colour_panel_styles.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>

namespace effect_view_test {
namespace {

using kv::effects::ColourStops;

// The inner stops in use, as the bar holds them.
QList<int> inner_used(const ColourStops &s)
{
    QList<int> used;
    // Stops 0 and 10 are left out: they are the ends of the bar and stay in use, so only 1 to 9
    // can come and go.
    for (int k = 1; k < 10; ++k) {
        if (s.used[k])
            used << k;
    }
    return used;
}

// The stops the markers stand at, from their x.
QList<int> marker_stops(ColourStopBar &bar)
{
    QList<int> stops;
    // A slot is only the place where the bar keeps a marker and need not equal the stop it stands
    // at. Empty slots are null and are skipped. An x that is not in kStopX gives the table's size,
    // a stop that does not exist, so a misplaced marker fails the comparison.
    for (int slot = 0; slot < ColourStopBar::kStops; ++slot) {
        if (QLabel *m = bar.marker(slot))
            stops << int(std::find(ColourStopBar::kStopX.begin(), ColourStopBar::kStopX.end(), m->x()) -
                         ColourStopBar::kStopX.begin());
    }
    // Slots need not follow the order of the stops, so the list is sorted before it is compared.
    std::sort(stops.begin(), stops.end());
    return stops;
}

// Works on a page that shows a user pattern and compares what the bar holds, where its markers
// stand, what the file says and what was sent. Stops are the eleven positions 0 to 10. Presses aim
// 3 pixels to the right of a marker's left edge, which is well inside its 11 pixels, and at y 410,
// the middle of its height.
class StopBarTest : public EffectViewTest {
protected:
    // The page on user pattern 5 (pattern6.ini) with the given texts.
    void open_user_pattern(const PatternText &t)
    {
        // Written before the page is built, because the page lists the pattern files while it is
        // being built.
        write_pattern(5, t);
        make_page();
        page->change_pattern_cpountb_by_socker(5);
        ASSERT_EQ(page->pattern_selector()->currentIndex(), 5);
    }
};

TEST_F(StopBarTest, AddTakesTheLowestFreeStopAndSlotAndSavesWithoutSending)
{
    open_user_pattern(two_stops(255, 0, 0, 0, 0, 255));
    StopRecorder sent(page.get());

    bar().color_add_btn_function();
    EXPECT_EQ(inner_used(bar().stops()), (QList<int>{1}));
    // The new stop starts out red, and the file has it straight away, without any release or
    // separate save.
    EXPECT_EQ(bar().stops().r[1], 255);
    EXPECT_EQ(bar().marker(1)->styleSheet(), QStringLiteral("background-color:red; border:1px solid gray;"));
    EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,1,0,0,0,0,0,0,0,0,1"));
    EXPECT_EQ(read_pattern(5).value(0), QStringLiteral("255,255,0,0,0,0,0,0,0,0,0"));

    bar().color_add_btn_function();
    bar().color_add_btn_function();
    EXPECT_EQ(inner_used(bar().stops()), (QList<int>{1, 2, 3}));

    // Stop 2 deleted: its place and its slot come back with the next add.
    click_stop(2);
    bar().color_del_btn_function();
    flush_deletes();
    EXPECT_EQ(inner_used(bar().stops()), (QList<int>{1, 3}));
    EXPECT_EQ(bar().marker(2), nullptr);
    EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,1,0,1,0,0,0,0,0,0,1"));
    // Taken after the deletion, so it holds what the click on stop 2 sent and would also hold
    // anything DEL had sent.
    const QStringList sentByRelease = sent.order;
    bar().color_add_btn_function();
    // With 1 and 3 in use the new stop goes into the gap at 2 and not behind the last one at 4.
    EXPECT_EQ(inner_used(bar().stops()), (QList<int>{1, 2, 3}));
    ASSERT_NE(bar().marker(2), nullptr);
    EXPECT_EQ(bar().marker(2)->x(), 604);
    EXPECT_EQ(marker_stops(bar()), (QList<int>{0, 1, 2, 3, 10}));

    // Only the release sent anything; ADD and DEL send nothing.
    EXPECT_EQ(sentByRelease, (QStringList{"stops", "flags"}));
    EXPECT_EQ(sent.order, sentByRelease);
}

TEST_F(StopBarTest, AddWithElevenStopsInUseChangesNothing)
{
    open_user_pattern({"1,2,3,4,5,6,7,8,9,10,11", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0",
                       "1,1,1,1,1,1,1,1,1,1,1"});
    // The whole file is kept as bytes, so that even a rewrite with different formatting would
    // show.
    const QByteArray before = bytes(6);
    bar().color_add_btn_function();
    EXPECT_EQ(bytes(6), before);
    EXPECT_EQ(inner_used(bar().stops()).size(), 9);
    // No position is free for a drag either.
    click_stop(4);
    press(ColourStopBar::kStopX[4] + 3, 410);
    move(ColourStopBar::kStopX[5] + 3, 410);
    // The neighbour at 5 is in use, so the marker cannot leave its place.
    EXPECT_EQ(bar().marker(4)->x(), ColourStopBar::kStopX[4]);
}

TEST_F(StopBarTest, AnInnerStopDragsOnlyBetweenItsNeighboursWithItsColour)
{
    // Stops 0, 4, 5, 8 and 10 are in use. The one at 5 has the colour (50, 60, 70), and between
    // its neighbours 4 and 8 it can reach only 6 and 7.
    open_user_pattern({"255,0,0,0,1,50,0,0,3,0,0", "0,0,0,0,2,60,0,0,3,0,0", "0,0,0,0,3,70,0,0,3,0,255", "4,5,6",
                       "1,0,0,0,1,1,0,0,1,0,1"});
    StopRecorder sent(page.get());

    press(ColourStopBar::kStopX[5] + 3, 410);
    QLabel *marker = nullptr;
    // Looks the marker up by its x, because the slot cannot be worked out from the stop number.
    for (int slot = 1; slot < 10; ++slot) {
        if (bar().marker(slot) && bar().marker(slot)->x() == ColourStopBar::kStopX[5])
            marker = bar().marker(slot);
    }
    ASSERT_TRUE(marker);
    // The white border marks the selected stop; the others have a grey one.
    EXPECT_EQ(marker->styleSheet(), QStringLiteral("background-color:rgb(50,60,70); border:1px solid white"));

    // Onto the neighbours, past them, off the band: nowhere.
    for (int x : {ColourStopBar::kStopX[4] + 3, ColourStopBar::kStopX[8] + 3, ColourStopBar::kStopX[9] + 3, 590}) {
        // Position 9 is free, but it lies beyond the neighbour at 8, so a stop cannot jump there.
        move(x, 410);
        EXPECT_EQ(marker->x(), ColourStopBar::kStopX[5]) << x;
    }
    // Markers cover y 405 to 415, so 416 is just below them and the move is refused. The next
    // move, at y 200 far above the bar, is accepted.
    move(ColourStopBar::kStopX[6] + 3, 416);
    EXPECT_EQ(marker->x(), ColourStopBar::kStopX[5]);
    move(ColourStopBar::kStopX[6] + 3, 200);
    EXPECT_EQ(marker->x(), ColourStopBar::kStopX[6]);
    move(ColourStopBar::kStopX[7] + 3, 410);
    EXPECT_EQ(marker->x(), ColourStopBar::kStopX[7]);
    // The stop has left 5 and passed through 6, and neither stays in use; its colour went along to
    // 7.
    EXPECT_EQ(inner_used(bar().stops()), (QList<int>{4, 7, 8}));
    EXPECT_EQ(bar().stops().g[7], 60);
    // Moving changes only the bar. The stops and the flags are sent once, on release.
    EXPECT_TRUE(sent.order.isEmpty());

    release(ColourStopBar::kStopX[7] + 3, 410);
    ASSERT_EQ(sent.order, (QStringList{"stops", "flags"}));
    EXPECT_EQ(inner_used(sent.stops.at(0)), (QList<int>{4, 7, 8}));
    EXPECT_EQ(sent.stops.at(0).r[7], 50);
    EXPECT_TRUE(sent.flags.at(0)[7]);
    EXPECT_FALSE(sent.flags.at(0)[5]);
    const QStringList saved = read_pattern(5);
    // The red value 50 has moved from the sixth place to the eighth, and the place it left is 0.
    EXPECT_EQ(saved.value(0), QStringLiteral("255,0,0,0,1,0,0,50,3,0,0"));
    EXPECT_EQ(saved.value(3), QStringLiteral("4,5,6"));
    EXPECT_EQ(saved.value(4), QStringLiteral("1,0,0,0,1,0,0,1,1,0,1"));

    // The drag ended with the release.
    move(ColourStopBar::kStopX[5] + 3, 410);
    // The marker stays at 7, although 5 is free again and would be allowed during a drag.
    EXPECT_EQ(marker->x(), ColourStopBar::kStopX[7]);
}

TEST_F(StopBarTest, EndStopsTakeTheColourButAreNeitherDeletedNorDragged)
{
    open_user_pattern({"255,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,255", "0,0,0",
                       "1,0,0,0,0,0,0,0,0,0,1"});
    for (int end : {0, 10}) {
        press(ColourStopBar::kStopX[end] + 3, 410);
        EXPECT_TRUE(bar().stop_selected());
        EXPECT_EQ(bar().selected_stop(), end);
        // Position 5 is free here, so only the rule for end stops keeps the marker in place.
        move(ColourStopBar::kStopX[5] + 3, 410);
        release(ColourStopBar::kStopX[5] + 3, 410);
        // DEL runs while the end stop is still selected, so it must refuse because of the stop and
        // not for want of a selection.
        bar().color_del_btn_function();
        EXPECT_EQ(marker_stops(bar()), (QList<int>{0, 10}));
        EXPECT_TRUE(bar().stops().used[end]);
    }
    // Stop 10 is selected: a swatch colour goes into it.
    page->light_effect_color_label_effect_set_color(0, 255, 0);
    EXPECT_EQ(bar().stops().g[10], 255);
    EXPECT_EQ(bar().marker(10)->styleSheet(), QStringLiteral("background-color:rgb(0,255,0); border:1px solid white"));
}

TEST_F(StopBarTest, PressesBetweenRangesOrOnFreePositionsKeepTheSelection)
{
    open_user_pattern({"0,0,0,9,0,0,0,0,0,0,0", "0,0,0,9,0,0,0,0,0,0,0", "0,0,0,9,0,0,0,0,0,0,0", "0,0,0",
                       "1,0,0,1,0,0,0,0,0,0,1"});
    press(ColourStopBar::kStopX[3] + 3, 410);
    EXPECT_EQ(bar().selected_stop(), 3);
    // Three misses: x 580 lies between two positions, position 6 has no stop, and y 421 is below
    // the markers. None of them may clear or change the selection.
    for (QPoint p : {QPoint(580, 410), QPoint(ColourStopBar::kStopX[6] + 3, 410), QPoint(ColourStopBar::kStopX[3] + 3, 421)}) {
        press(p.x(), p.y());
        EXPECT_TRUE(bar().stop_selected());
        EXPECT_EQ(bar().selected_stop(), 3) << p.x() << p.y();
    }
}

TEST_F(StopBarTest, AFixedPatternShowsNoMarkersAndTakesNoPress)
{
    make_page();
    page->pattern_selector()->setCurrentIndex(3);
    flush_deletes();
    EXPECT_EQ(marker_stops(bar()), QList<int>{});
    EXPECT_FALSE(bar().add_button()->isVisible());
    EXPECT_FALSE(bar().del_button()->isVisible());
    // Aims where the first marker stands on a user pattern; a fixed pattern has none there, so
    // nothing gets selected.
    press(ColourStopBar::kStopX[0] + 3, 410);
    EXPECT_FALSE(bar().stop_selected());
}

TEST_F(StopBarTest, StylesOfTheSliderSelectorAndMarkersAreTheProgramsOwn)
{
    make_page();
    const QString handle = QStringLiteral("\"" KV_BIN_DIR "/Image/bar_bright.png\"");
    // The look of a fresh page, before any pattern is loaded: a red-to-black groove 6 pixels high.
    // Once a pattern is loaded the groove is 10 high and the handle picture comes from another
    // folder.
    EXPECT_EQ(bar().slider()->styleSheet(),
              "QSlider::groove:horizontal {background:qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 "
              "rgb(255,0,0), stop : 1 rgb(0,0,0)); height: 6px; margin: -5px 5px 0px 5px; left: 5px; right: 0px; "
              "top:-7px;} QSlider::handle:horizontal {border-image: url(" +
                  handle + "); width: 20px; height: 20px; margin: -10px -1px -15px -5px; top:15px;}");
    EXPECT_EQ(page->pattern_selector()->styleSheet(),
              QStringLiteral("QComboBox QAbstractItemView::item { min-height: 35px; min-width: 50px;}"));
    // Qt keeps the opacity in coarse steps, so 0.5 comes back only approximately.
    EXPECT_NEAR(page->pattern_selector()->view()->window()->windowOpacity(), 0.5, 0.01);

    page.reset();
    open_user_pattern(two_stops(255, 0, 0, 0, 0, 255));
    // The same gradient text goes into both the slider and the closed selector. The first stop is
    // written as 0.0 and the last as 1, and the comparison depends on that.
    const QString expression = QStringLiteral(
        "qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0.0 rgb(255,0,0), stop : 1 rgb(0,0,255)); ");
    const QString baseHandle = QStringLiteral("\"" KV_BIN_DIR "/Image/base/bar_bright.png\"");
    EXPECT_EQ(bar().slider()->styleSheet(),
              "QSlider::groove:horizontal {background:" + expression +
                  "height: 10px; margin: -5px 5px 0px 5px; left: 5px; right: 0px; top:-7px;} "
                  "QSlider::handle:horizontal {border-image: url(" +
                  baseHandle + "); width: 20px; height: 20px; margin: -10px -1px -15px -5px; top:15px;}");
    EXPECT_EQ(page->pattern_selector()->styleSheet(),
              "QComboBox{border: 1px solid gray;border-style: solid;background-color:" + expression +
                  "}QComboBox QAbstractItemView::item { min-height: 25px; min-width: 50px;}   "
                  "QComboBox::drop-down{border-color:white;}");
    EXPECT_EQ(bar().marker(0)->styleSheet(), QStringLiteral("background-color:rgb(255,0,0); border:1px solid gray;"));
    EXPECT_EQ(bar().marker(10)->styleSheet(), QStringLiteral("background-color:rgb(0,0,255); border:1px solid gray;"));
    EXPECT_EQ(bar().marker(0)->geometry(), QRect(524, 405, 11, 11));
    EXPECT_EQ(bar().marker(10)->geometry(), QRect(912, 405, 11, 11));

    // The entry's brush: a 150-px gradient over the stops.
    const QBrush brush = page->pattern_selector()->itemData(5, Qt::BackgroundRole).value<QBrush>();
    ASSERT_TRUE(brush.gradient());
    const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
    EXPECT_EQ(gradient->finalStop(), QPointF(150, 0));
    // Only stops in use enter the brush, so this pattern gives two colours, at 0 and at 1.
    EXPECT_EQ(gradient->stops(), (QGradientStops{{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}}));
}

TEST_F(StopBarTest, ASelectionEndsWhenAnotherPatternIsLoaded)
{
    add_user_patterns(2);
    // Replaces the first of the two user patterns with one that has a stop at 3, which the press
    // below can select.
    write_pattern(5, {"0,0,0,0,0,0,0,0,0,0,0", "0,0,0,7,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0",
                      "1,0,0,1,0,0,0,0,0,0,1"});
    make_page();
    page->change_pattern_cpountb_by_socker(5);
    // There is no release yet, so the pattern changes while the button is still held down.
    press(ColourStopBar::kStopX[3] + 3, 410);
    ASSERT_TRUE(bar().stop_selected());

    // Loading entry 6 has to end both the selection and the drag; otherwise the old stop number 3
    // would be applied to the new pattern.
    page->change_pattern_cpountb_by_socker(6);
    const QByteArray before = bytes(7);
    StopRecorder sent(page.get());
    // A colour, a late release and DEL each act on a selected stop, and without one they must
    // neither write the file nor send anything.
    page->light_effect_color_label_effect_set_color(0, 0, 255);
    release(ColourStopBar::kStopX[3] + 3, 410);
    bar().color_del_btn_function();
    EXPECT_EQ(bytes(7), before);
    EXPECT_TRUE(sent.order.isEmpty());
    EXPECT_FALSE(bar().stop_selected());
    EXPECT_EQ(bar().stops().b[3], 0);
}

} // namespace
} // namespace effect_view_test

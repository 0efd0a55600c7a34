/*
 * Presses, clicks and restores a music panel and checks that the checked mode button, the selected
 * colour slot and the swatch style sheets stay in step. A press flips a toggle kept for the slot
 * under it, and that toggle decides whether the slot becomes selected or the selection is cleared.
 * A colour set while a slot is selected repaints that slot and emits its code, whereas restoring a
 * mode emits nothing and restoring colours leaves the selection alone. The two helpers turn slot
 * numbers into press positions and style texts.
 */
#include "lighting/pages/panels/light_music_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

// Sends a press without a release, and sends it to the panel rather than the swatch, so the panel
// has to work out the slot from the position. Slot 4 gives x = 90 + 100 - 4 + 10 = 196 and y = 121
// + 10 = 131, inside the swatch at (190, 120) of 24 by 24.
void clickSlot(light_music_view &panel, int slot)
{
    const int x = 90 + 100 * (slot % 3) - 4 + 10;
    const int y = (slot < 3 ? 66 : 121) + 10;
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

QString style(const light_music_view &panel, int slot) { return panel.swatch(slot)->styleSheet(); }

TEST(MusicPanel, WidgetsDefaultsAndRetranslation)
{
    light_music_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 960, 360));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    EXPECT_FALSE(panel.optionButton(1)->isChecked());
    EXPECT_EQ(panel.optionButton(2)->geometry(), QRect(343, 13, 20, 20));
    EXPECT_EQ(panel.optionCaption(0)->text(), "MOVIE");
    EXPECT_EQ(panel.optionCaption(2)->text(), "PARTY");
    EXPECT_TRUE(panel.optionCaption(1)->styleSheet().startsWith("color:white;  font-family:"));
    EXPECT_EQ(style(panel, 0), "background : rgb(255,0,255);");
    EXPECT_EQ(style(panel, 5), "background : rgb(255,0,0);");
    EXPECT_EQ(panel.swatch(4)->geometry(), QRect(190, 120, 24, 24));
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
    panel.retranslate();
    EXPECT_EQ(panel.optionCaption(0)->text(), "MODE 1");
    EXPECT_EQ(panel.optionCaption(2)->text(), "MODE 3");
}

TEST(MusicPanel, ModeButtonsEmitTheirCodesAndRestoringEmitsNothing)
{
    light_music_view panel;
    QSignalSpy spy(&panel, &light_music_view::effect_music_mode_change);
    panel.effect_zones_music_3_btn_function();
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), mode(2));
    EXPECT_EQ(spy.at(1).at(0).value<FieldValue>(), mode(1));
    EXPECT_TRUE(panel.optionButton(1)->isChecked());
    EXPECT_FALSE(panel.optionButton(2)->isChecked());
    panel.music_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    // 3 lies past the last code, so no option stays checked; the spy still holds just the two
    // earlier reports.
    panel.music_change_function(3);
    for (int code = 0; code < 3; ++code)
        EXPECT_FALSE(panel.optionButton(code)->isChecked());
    EXPECT_EQ(spy.size(), 2);
}

TEST(MusicPanel, PerSlotTogglesDecideTheSelection)
{
    light_music_view panel;
    clickSlot(panel, 0);
    EXPECT_EQ(panel.selected_slot(), 0);
    clickSlot(panel, 1);
    EXPECT_EQ(panel.selected_slot(), 1);
    clickSlot(panel, 0); // slot 0's toggle was still on
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
    clickSlot(panel, 0);
    EXPECT_EQ(panel.selected_slot(), 0);
    EXPECT_EQ(style(panel, 0), "background-color:rgb(255,0,255); border:1px solid white");
    EXPECT_EQ(style(panel, 1), "background-color:rgb(0,0,255);");
    // A press between the boxes clears the selection but keeps the toggles.
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
    clickSlot(panel, 0);
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
    // Outside the area nothing changes.
    clickSlot(panel, 2);
    // x 400 lies to the right of the last column, where presses land at 296, so slot 2 stays
    // selected, unlike after the press at (150, 100).
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, 70));
    EXPECT_EQ(panel.selected_slot(), 2);
}

TEST(MusicPanel, ThreeSlotPanelSecondRowOnlyClears)
{
    light_music_view panel(1);
    EXPECT_TRUE(panel.swatch(3)->isHidden());
    EXPECT_FALSE(panel.swatch(2)->isHidden());
    clickSlot(panel, 1);
    EXPECT_EQ(panel.selected_slot(), 1);
    clickSlot(panel, 4);
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
    // A second press covers both states of a toggle: neither the first flip nor the second may
    // select a hidden slot.
    clickSlot(panel, 4);
    EXPECT_EQ(panel.selected_slot(), light_music_view::kNoSlot);
}

TEST(MusicPanel, SelectedColourChangesEmitSeventyPlusSlot)
{
    light_music_view panel;
    QSignalSpy spy(&panel, &light_music_view::effect_music_mode_change);
    panel.set_select_color(1, 2, 3); // nothing selected
    EXPECT_EQ(spy.size(), 0);
    EXPECT_EQ(panel.colours().r[0], 255);
    clickSlot(panel, 2);
    panel.set_select_color(10, 20, 30);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), slot(2));
    EXPECT_EQ(style(panel, 2), "background-color:rgb(10,20,30); border:1px solid white");

    // The reset keeps the selected slot, which still takes a colour.
    panel.music_color_def();
    EXPECT_EQ(style(panel, 2), "background : rgb(0,255,255);");
    EXPECT_EQ(panel.selected_slot(), 2);
    panel.set_select_color(7, 8, 9);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), slot(2));
    // ... and its toggle was cleared, so the next click on it selects again.
    clickSlot(panel, 5);
    // Had the toggle stayed on from the first press on slot 2, this press would turn it off and
    // leave no slot selected.
    clickSlot(panel, 2);
    EXPECT_EQ(panel.selected_slot(), 2);
}

TEST(MusicPanel, RestoredColoursPaintPlainAndKeepTheSelection)
{
    light_music_view panel;
    clickSlot(panel, 3);
    kv::effects::ColourSet set;
    // Eighteen different values make a mixed-up channel or slot visible: slot 3 takes index 3 of
    // each array, giving 4, 10 and 16, and is painted without a border although it is still
    // selected.
    set.r = {1, 2, 3, 4, 5, 6};
    set.g = {7, 8, 9, 10, 11, 12};
    set.b = {13, 14, 15, 16, 17, 18};
    panel.set_music_color(set);
    EXPECT_EQ(panel.colours(), set);
    EXPECT_EQ(style(panel, 3), "background-color:rgb(4,10,16);");
    EXPECT_EQ(panel.selected_slot(), 3);
}

} // namespace

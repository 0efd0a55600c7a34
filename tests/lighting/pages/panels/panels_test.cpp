/*
 * Runs the pulse, flash and static panels through much the same cycle: build the rows, choose
 * options, restore values, switch options off and retranslate. Choices are read back as the
 * checked option and as the value a QSignalSpy caught from the panel's mode-change signal.
 * Restoring an option changes the check without a signal, while restoring a slider position
 * reports when it differs from the present one. The set_mode_off calls act on the visibility of an
 * option's button and caption.
 */
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

TEST(PulsePanel, BuildsItsRowsAtFixedPositions)
{
    // The page is declared before the panel so that the panel is destroyed first and leaves its
    // parent; a parent destroyed first would delete a child that lives on the stack.
    QWidget page;
    light_pulse_view panel(&page);
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 960, 620));
    // findChildren also returns hidden widgets, so the counts and the texts include the fourth
    // option, SORRA, which starts hidden.
    EXPECT_EQ(panel.findChildren<QPushButton *>(QStringLiteral("SelectButton")).size(), 4);
    EXPECT_EQ(panel.findChildren<QLabel *>(QStringLiteral("LabelWhite")).size(), 8);
    QSlider *slider = panel.findChild<QSlider *>(QStringLiteral("SliderRed"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->geometry(), QRect(250, 79, 130, 10));
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 4);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(panel.optionButton(2)->geometry(), QRect(207, 45, 20, 20));
    EXPECT_EQ(panel.optionCaption(1)->geometry(), QRect(366, 15, 80, 15));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    // The panel has not been shown, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the child itself was hidden.
    EXPECT_FALSE(panel.optionButton(3)->isVisibleTo(&panel));
    EXPECT_FALSE(panel.optionCaption(3)->isVisibleTo(&panel));
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONES", "SINGLE", "RGB", "CUSTOMIZED", "SORRA", "SPEED", "SLOW", "EXTREME"}));
}

TEST(PulsePanel, OptionsAreExclusiveAndReportTheirCode)
{
    light_pulse_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_pulse_view::effect_plus_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton); // clicking again keeps it checked
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), mode(1));
    EXPECT_EQ(panel.checkedOption(), 1);
    EXPECT_FALSE(panel.optionButton(0)->isChecked());
    panel.effect_btn_customized_function();
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(2));
    EXPECT_EQ(panel.checkedOption(), 2);
    panel.slider(30)->setValue(1);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), speed(1));
}

TEST(PulsePanel, RestoringEmitsOnlyForASliderChange)
{
    light_pulse_view panel;
    QSignalSpy spy(&panel, &light_pulse_view::effect_plus_mode_change);
    panel.pulse_change_function(2);
    EXPECT_EQ(panel.checkedOption(), 2);
    EXPECT_TRUE(spy.isEmpty());
    panel.pulse_change_function(9);
    EXPECT_EQ(panel.checkedOption(), -1);
    // 4 is the starting position, so the slider does not change and nothing is reported; 2 differs
    // and gives speed(2).
    panel.set_speed_slider(4);
    EXPECT_TRUE(spy.isEmpty());
    panel.set_speed_slider(2);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), speed(2));
}

TEST(PulsePanel, ModeSwitchesAndRetranslation)
{
    light_pulse_view panel;
    // The first argument is not the option code: 5 and 1 act on option 3, 7 acts on option 2, and
    // 6 leaves option 1 visible even with false.
    panel.pulse_set_mode_off(5, true);
    EXPECT_TRUE(panel.optionButton(3)->isVisibleTo(&panel));
    panel.pulse_set_mode_off(1, false);
    EXPECT_FALSE(panel.optionCaption(3)->isVisibleTo(&panel));
    panel.pulse_set_mode_off(7, false);
    EXPECT_FALSE(panel.optionButton(2)->isVisibleTo(&panel));
    panel.pulse_set_mode_off(6, false);
    EXPECT_TRUE(panel.optionButton(1)->isVisibleTo(&panel));
    panel.change_language();
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONES", "FULL", "RANDOM", "CUSTOMIZED", "SORRA", "SPEED", "SLOW", "FAST"}));
}

TEST(FlashPanel, RowsCodesAndSwitches)
{
    light_flash_view panel;
    EXPECT_EQ(panel.findChildren<QPushButton *>(QStringLiteral("SelectButton")).size(), 3);
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    QSignalSpy spy(&panel, &light_flash_view::effect_flash_mode_change);
    panel.effect_btn_random_function();
    // Calls the handler directly, so speed(0) is reported without the test moving the slider.
    panel.effect_speed_slider_function(0);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), mode(1));
    EXPECT_EQ(spy.at(1).at(0).value<FieldValue>(), speed(0));
    panel.flash_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    EXPECT_EQ(spy.size(), 2);
    // As in the pulse panel, 7 acts on option 2, here checked for button and caption alike.
    panel.flash_set_mode_off(7, false);
    EXPECT_FALSE(panel.optionButton(2)->isVisibleTo(&panel));
    EXPECT_FALSE(panel.optionCaption(2)->isVisibleTo(&panel));
    panel.change_language();
    EXPECT_EQ(panel.optionCaption(0)->text(), "FULL");
    EXPECT_EQ(panel.optionCaption(1)->text(), "RANDOM");
    EXPECT_TRUE(labelTexts(panel).contains("FAST"));
}

TEST(StaticPanel, BrightnessRowAndCustomizedSwitch)
{
    light_static_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 13, 20, 20));
    EXPECT_EQ(panel.optionCaption(1)->geometry(), QRect(366, 15, 110, 15));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 49, 130, 10));
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONES", "SINGLE", "CUSTOMIZED", "BRIGTNESS", "LOW", "BRIGHT"}));
    QSignalSpy spy(&panel, &light_static_view::effect_static_mode_change);
    // The static panel's options are 0 and 1, so 2 is out of range and clears the check without a
    // report.
    panel.static_change_function(2);
    EXPECT_EQ(panel.checkedOption(), -1);
    panel.set_brightness_slider(4);
    EXPECT_TRUE(spy.isEmpty());
    panel.set_brightness_slider(1);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), brightness(1));
    panel.effect_btn_customized_function();
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(1));
    // 6 leaves option 1 visible here, while 7 hides it; in the pulse and flash panels the same 7
    // hides option 2.
    panel.static_set_mode_off(6, false);
    EXPECT_TRUE(panel.optionButton(1)->isVisibleTo(&panel));
    panel.static_set_mode_off(7, false);
    EXPECT_FALSE(panel.optionButton(1)->isVisibleTo(&panel));
    EXPECT_FALSE(panel.optionCaption(1)->isVisibleTo(&panel));
    panel.change_language();
    EXPECT_EQ(panel.optionCaption(0)->text(), "FULL");
}

} // namespace

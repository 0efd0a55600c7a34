/*
 * Drives the rain panel, which has one row of options, and the marquee panel, which has two rows
 * that are checked independently. Choices must arrive at the panel's signal in the order they were
 * made, and the option restorers must move the check without adding to that list; a code with no
 * option leaves its row at -1. Slider restorers do report, so they appear in the expected lists.
 * The marquee panel also takes a variant number that picks its first direction captions, which
 * change_language() then replaces.
 */
#include "lighting/pages/panels/light_marquee_view.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

TEST(RainPanel, AFreshPanelIsSilentWithFullChecked)
{
    QWidget page;
    light_rain_view panel(&page);
    QSignalSpy spy(&panel, &light_rain_view::effect_rain_mode_change);
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(panel.checkedOption(), 0);
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 15, 20, 20));
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 49, 130, 10));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 81, 130, 10));
    EXPECT_EQ(panel.slider(30)->value(), 4);
    EXPECT_EQ(panel.slider(40)->value(), 4);
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONE", "SINGLE", "RGB", "SPEED", "SLOW", "EXTREME", "BRIGHTNWSS",
                                              "LOW", "BRIGHT"}));
    EXPECT_EQ(spy.count(), 0);
    // no fan-link controls
    EXPECT_EQ(panel.findChildren<QPushButton *>().size(), 2);
}

TEST(RainPanel, RestoresSilentlyAndReportsTheUsersChoices)
{
    light_rain_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_rain_view::effect_rain_mode_change);
    panel.rain_change_function(1);
    EXPECT_EQ(panel.checkedOption(), 1);
    EXPECT_FALSE(panel.optionButton(0)->isChecked());
    panel.rain_change_function(5);
    EXPECT_EQ(panel.checkedOption(), -1);
    EXPECT_EQ(spy.count(), 0);

    panel.set_speed_slider(2);
    // Nothing is checked at this point, because 5 matched no option. The first click checks option
    // 1 and the second lands on a checked button, yet both report, so mode(1) is expected twice.
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    panel.set_brightness_slider(0);
    panel.effect_btn_full_function();
    EXPECT_EQ(field_values(spy), (QList<FieldValue>{speed(2), mode(1), mode(1), brightness(0), mode(0)}));
    EXPECT_EQ(panel.checkedOption(), 0);
}

TEST(RainPanel, RetranslationNamesTheOptions)
{
    light_rain_view panel;
    panel.change_language();
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONE", "FULL", "RANDOM", "SPEED", "SLOW", "FAST", "BRIGHTNWSS", "LOW",
                                              "BRIGHT"}));
}

TEST(MarqueePanel, TwoExclusiveRowsEachReportingItsCodes)
{
    light_marquee_view panel(0);
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    panel.show();
    QSignalSpy spy(&panel, &light_marquee_view::effect_marquee_mode_change);
    EXPECT_EQ(panel.checkedOption(0), 0);
    EXPECT_EQ(panel.checkedOption(1), 10);
    // Codes do not run left to right in this row: 10 sits at x 343 and 11 at x 207.
    EXPECT_EQ(panel.optionButton(10)->geometry(), QRect(343, 45, 20, 20));
    EXPECT_EQ(panel.optionButton(11)->geometry(), QRect(207, 45, 20, 20));
    EXPECT_EQ(spy.count(), 0);

    QTest::mouseClick(panel.optionButton(11), Qt::LeftButton);
    EXPECT_EQ(panel.checkedOption(0), 0); // the other row keeps its choice
    EXPECT_EQ(panel.checkedOption(1), 11);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    EXPECT_EQ(panel.checkedOption(1), 11);
    panel.effect_direction_up_btn_function();
    panel.set_speed_slider(1);
    panel.set_brightness_slider(3);
    EXPECT_EQ(field_values(spy), (QList<FieldValue>{mode2(1), mode(1), mode2(0), speed(1), brightness(3)}));

    // Cleared so that the zero count below covers the restorers alone.
    spy.clear();
    panel.marquee_change_function(0);
    // Direction 1 maps to code 11; 3 maps to none and empties the direction row, while row 0 keeps
    // its choice.
    panel.marquee_change_direction_function(1);
    EXPECT_EQ(panel.checkedOption(0), 0);
    EXPECT_EQ(panel.checkedOption(1), 11);
    panel.marquee_change_direction_function(3);
    EXPECT_EQ(panel.checkedOption(1), -1);
    EXPECT_EQ(panel.checkedOption(0), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(MarqueePanel, DirectionCaptionsByVariant)
{
    struct Case {
        int variant;
        const char *beside10;
        const char *beside11;
    };
    // The captions set at construction depend on the variant, but after change_language() all
    // three variants read UP beside 10 and DOWN beside 11. For variant 0 the two texts therefore
    // trade places.
    for (const Case c : {Case{0, "DOWN", "UP"}, Case{1, "RIGHT", "LEFT"}, Case{2, "", ""}}) {
        light_marquee_view panel(c.variant);
        EXPECT_EQ(panel.optionCaption(10)->text(), QString::fromLatin1(c.beside10)) << c.variant;
        EXPECT_EQ(panel.optionCaption(11)->text(), QString::fromLatin1(c.beside11)) << c.variant;
        EXPECT_TRUE(labelTexts(panel).contains(QStringLiteral("DIRECTION")));
        panel.change_language();
        EXPECT_EQ(panel.optionCaption(10)->text(), QStringLiteral("UP"));
        EXPECT_EQ(panel.optionCaption(11)->text(), QStringLiteral("DOWN"));
    }
    light_marquee_view panel(1);
    // ZONES and DIRECTION lead the list, so both row titles must come before the option captions
    // among the panel's children.
    EXPECT_EQ(labelTexts(panel), (QStringList{"ZONES", "DIRECTION", "SINGLE", "RGB", "RIGHT", "LEFT", "SPEED", "SLOW",
                                              "EXTREME", "BRIGHTNWSS", "LOW", "BRIGHT"}));
}

} // namespace

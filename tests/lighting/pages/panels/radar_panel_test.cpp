// The radar panel: widget rows, the values it reports, its restorers, and
// texts that stay whatever the language.
#include "lighting/pages/panels/light_radar_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "tests/lighting/pages/panels/panel_test_support.h"

#include <gtest/gtest.h>

using namespace kv::effects::test;

namespace {

TEST(RadarPanel, RowsAndTextsThatStayAfterARetranslation)
{
    light_radar_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    const QStringList expected{"ZONES", "SINGLE", "RGB", "UP", "DOWN", "DIRECTION", "SPEED",
                               "SLOW", "EXTREME", "BRIGHTNWSS", "LOW", "BRIGHT"};
    // Both lists are sorted because this check is about which texts exist, not the order in which
    // findChildren returns the labels.
    QStringList got = texts(panel);
    QStringList sortedExpected = expected;
    got.sort();
    sortedExpected.sort();
    EXPECT_EQ(got, sortedExpected);
    panel.change_language();
    got = texts(panel);
    got.sort();
    EXPECT_EQ(got, sortedExpected);
    // Codes 10 and 11 belong to the direction row, which keeps its own checked option beside the
    // zone row's 0 and 1.
    EXPECT_EQ(panel.optionButton(10)->geometry(), QRect(207, 45, 20, 20));
    EXPECT_EQ(panel.optionButton(11)->geometry(), QRect(343, 45, 20, 20));
    EXPECT_EQ(panel.optionCaption(11)->geometry(), QRect(365, 47, 105, 12));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    EXPECT_TRUE(panel.optionButton(10)->isChecked());
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 79, 130, 10));
    EXPECT_EQ(panel.slider(40)->value(), 4);
}

TEST(RadarPanel, ChoicesReportCodesAndRestorersStayQuietButForSliders)
{
    light_radar_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_radar_view::effect_radar_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    QTest::mouseClick(panel.optionButton(11), Qt::LeftButton);
    // The argument picks the row: 0 for the zones, 1 for the direction.
    EXPECT_EQ(panel.checkedOption(0), 1);
    EXPECT_EQ(panel.checkedOption(1), 11);
    panel.effect_btn_up_function();
    panel.slider(30)->setValue(2);
    panel.effect_brigtness_slider_function(1);

    // Pairs of restorer argument and expected checked code: 0 gives 10, 1 gives 11, and 5 matches
    // no direction and gives -1. The streamed argument names the failing pair.
    const int directions[][2] = {{0, 10}, {1, 11}, {5, -1}};
    for (const auto &d : directions) {
        panel.radar_change_direction_function(d[0]);
        EXPECT_EQ(panel.checkedOption(1), d[1]) << d[0];
    }
    panel.scan_change_function(0);
    EXPECT_EQ(panel.checkedOption(0), 0);
    panel.scan_change_function(7);
    EXPECT_EQ(panel.checkedOption(0), -1);
    panel.set_brightness_slider(3);
    panel.set_speed_slider(2); // unchanged
    // The direction row reports through mode2: option 11 as mode2(1) and the up handler as
    // mode2(0). The five restorer calls on the two option rows add nothing, and speed(2) appears
    // once because the slider already stood at 2.
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{mode(1), mode2(1), mode2(0), speed(2), brightness(1), brightness(3)}));
}

} // namespace

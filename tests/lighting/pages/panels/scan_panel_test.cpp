/*
 * Checks the scan panel as built, then how it reports choices. A click, slider moves and direct
 * calls feed one signal spy, and the codes are compared at the end, so a call that should stay
 * quiet shows up as an extra code.
 */
#include "lighting/pages/panels/light_scan_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ScanPanel, OptionsAndTwoSliderRows)
{
    light_scan_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    QStringList texts;
    for (const QLabel *l : panel.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        texts << l->text();
    EXPECT_EQ(texts, (QStringList{"ZONES", "SINGLE", "RGB", "SPEED", "SLOW", "EXTREME", "BRIGHTNWSS", "LOW", "BRIGHT"}));
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 13, 20, 20));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 111, 130, 10));
}

TEST(ScanPanel, ChoicesReportCodesAndRestorersStayQuietButForSliders)
{
    light_scan_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_scan_view::effect_scan_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    panel.slider(30)->setValue(2);
    panel.effect_brigtness_slider_function(1);
    panel.scan_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    panel.scan_change_function(7);
    EXPECT_EQ(panel.checkedOption(), -1);
    panel.set_brightness_slider(3);
    panel.set_speed_slider(2); // unchanged
    QList<int> codes;
    for (const auto &args : spy)
        codes << args.at(0).toInt();
    // The click gives 1, speed 2 gives 30 + 2, brightness 1 and 3 give 41 and 43. Neither
    // scan_change_function call adds a code, although both change the checked option.
    EXPECT_EQ(codes, (QList<int>{1, 32, 41, 43}));
}

} // namespace

#include "lighting/pages/panels/light_wave_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

// What only the wave's panel has (the table of the direction panels is
// direction_panels_test.cpp): the up-and-down-only layout.
TEST(WavePanel, UpDownOnlyPlacesTheTwoButtonsAndChoosesUp)
{
    light_wave_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_wave_view::effect_wave_mode_change);
    panel.set_up_down_only(true);
    EXPECT_FALSE(panel.optionButton(0)->isVisible());
    EXPECT_FALSE(panel.optionCaption(1)->isVisible());
    EXPECT_EQ(panel.optionButton(3)->geometry(), QRect(207, 13, 20, 20));
    EXPECT_EQ(panel.optionCaption(3)->geometry(), QRect(229, 15, 50, 12));
    EXPECT_EQ(panel.optionButton(2)->geometry(), QRect(343, 13, 20, 20));
    EXPECT_EQ(panel.optionCaption(2)->geometry(), QRect(365, 15, 55, 12));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(3));
    EXPECT_EQ(panel.checkedOption(), 3);

    panel.set_up_down_only(false);
    EXPECT_TRUE(panel.optionButton(0)->isVisible());
    EXPECT_EQ(panel.optionButton(3)->geometry(), QRect(207, 45, 20, 20));
}

// Both states rendered on the pages' dark ground; the pictures stay in
// KV_SCREENSHOT_DIR when it is set, for a person to look at.
TEST(WavePanel, RendersBothStates)
{
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    for (bool upDownOnly : {false, true}) {
        light_wave_view panel;
        panel.setStyleSheet(QStringLiteral("QWidget{background:#202020;} QLabel{color:white;}"));
        panel.setAttribute(Qt::WA_StyledBackground);
        panel.show();
        if (upDownOnly)
            panel.set_up_down_only(true);
        const QImage image = panel.grab().toImage();
        EXPECT_EQ(image.size(), QSize(475, 220));
        if (!out.isEmpty()) {
            QDir().mkpath(out);
            EXPECT_TRUE(image.save(out + (upDownOnly ? "/wave_panel_up_down.png" : "/wave_panel.png")));
        }
    }
}

} // namespace

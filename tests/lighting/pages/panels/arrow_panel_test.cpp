// The flow panel: widget rows, the values it reports, its reporting restorer,
// the texts a retranslation changes, and a rendering to look at.
#include "lighting/pages/panels/light_arrow_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "tests/lighting/pages/panels/panel_test_support.h"

#include <gtest/gtest.h>

using namespace kv::effects::test;

namespace {

TEST(ArrowPanel, RowsAndTexts)
{
    light_arrow_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(texts(panel), (QStringList{"ZONE", "SINGLE", "CUSTOMIZED", "SPEED", "SLOW", "EXTREME", "BRIGHTNESS",
                                         "LOW", "BRIGHT"}));
    EXPECT_EQ(panel.optionButton(0)->geometry(), QRect(207, 13, 20, 20));
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 15, 20, 20));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 49, 130, 10));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 81, 130, 10));
    EXPECT_EQ(panel.slider(40)->value(), 4);
    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"ZONE", "FULL", "CUSTOMIZED", "SPEED", "SLOW", "FAST", "BRIGHTNESS", "LOW",
                                         "BRIGHT"}));
}

TEST(ArrowPanel, ChoicesAndTheRestorerReportCodes)
{
    light_arrow_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_arrow_view::effect_arrow_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    EXPECT_EQ(panel.checkedOption(), 1);
    panel.effect_zones_full_function();
    panel.arrow_change_function(1); // reports, unlike the other panels' restorers
    EXPECT_EQ(panel.checkedOption(), 1);
    panel.arrow_change_function(7); // quiet, both unchecked
    EXPECT_EQ(panel.checkedOption(), -1);
    panel.set_speed_slider(1);
    panel.set_brightness_slider(2);
    panel.effect_speed_slider_function(3);
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{mode(1), mode(0), mode(1), speed(1), brightness(2), speed(3)}));
}

// Rendered for a person to look at (KV_SCREENSHOT_DIR).
TEST(ArrowPanel, Renders)
{
    light_arrow_view panel;
    EXPECT_EQ(renderPanel(panel, "arrow_panel.png"), QSize(475, 220));
}

} // namespace

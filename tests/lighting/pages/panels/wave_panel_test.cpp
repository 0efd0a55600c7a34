#include "lighting/pages/panels/light_wave_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

QStringList captions(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

TEST(WavePanel, LayoutAndTextsBeforeAndAfterRetranslation)
{
    light_wave_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(panel.findChildren<QPushButton *>(QStringLiteral("SelectButton")).size(), 4);
    EXPECT_EQ(panel.optionButton(3)->geometry(), QRect(207, 45, 20, 20));
    EXPECT_EQ(panel.optionCaption(3)->text(), "UP");
    EXPECT_EQ(panel.optionCaption(2)->text(), "DOWN");
    EXPECT_EQ(panel.optionButton(2)->geometry(), QRect(343, 45, 20, 20));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    const QStringList before{"DIRECTION", "LEFT",  "RIGHT",      "UP",  "DOWN",  "SPEED",
                             "SLOW",      "EXTREME", "BRIGHTNESS", "LOW", "BRIGHT"};
    EXPECT_EQ(captions(panel), before);
    panel.change_language();
    QStringList after = before;
    after[7] = "FAST";
    EXPECT_EQ(captions(panel), after);
}

TEST(WavePanel, ValuesAndRestorers)
{
    light_wave_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_wave_view::effect_wave_mode_change);
    struct Case {
        int button;
        int code;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{2, 2}, Case{0, 0}}) {
        QTest::mouseClick(panel.optionButton(c.button), Qt::LeftButton);
        EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(c.code));
        EXPECT_EQ(panel.checkedOption(), c.code);
    }
    panel.slider(30)->setValue(1);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), speed(1));
    panel.slider(40)->setValue(0);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), brightness(0));
    spy.clear();
    panel.wave_change_function(2);
    EXPECT_EQ(panel.checkedOption(), 2);
    panel.wave_change_function(7);
    EXPECT_EQ(panel.checkedOption(), -1);
    EXPECT_TRUE(spy.isEmpty());
    panel.set_speed_slider(3);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), speed(3));
}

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

/*
 * Checks the gyrate panel through its public methods: the widgets it builds, its texts before and
 * after change_language(), and the values its effect_gyrate_mode_change signal carries. The tests
 * share no state, since each builds its own panel, and the last two attach a QSignalSpy before
 * acting so that reports can be read back in order. Choosing a direction must report, restoring
 * one must stay quiet, and a slider restorer reports when the position really moves.
 */
#include "lighting/pages/panels/light_gyrate_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv_test;
namespace {

// Takes in labels of any object name, in the order findChildren returns them, so the expected
// lists below also pin the order of the child widgets.
QStringList captions(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}


TEST(GyratePanel, RowsAndTextsBeforeAndAfterRetranslation)
{
    light_gyrate_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 960, 360));
    EXPECT_EQ(panel.findChildren<QPushButton *>(QStringLiteral("SelectButton")).size(), 2);
    EXPECT_EQ(panel.findChildren<QSlider *>(QStringLiteral("SliderRed")).size(), 2);
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(207, 43, 20, 20));
    EXPECT_EQ(panel.optionCaption(1)->geometry(), QRect(229, 45, 150, 15));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 111, 130, 10));
    EXPECT_EQ(panel.slider(30)->value(), 4);
    EXPECT_EQ(panel.slider(40)->value(), 4);
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    const QStringList before{"DIRECTION", "CLOCKWISE", "COUNTERCOLOCKWISE", "SPEED", "SLOW", "EXTREME",
                             "BRIGHTNWSS", "LOW", "BRIGHT"};
    EXPECT_EQ(captions(panel), before);
    panel.change_language();
    QStringList after = before;
    // Index 5 is EXTREME, the text at the fast end of the speed row; the other eight texts must
    // come through unchanged.
    after[5] = "FAST";
    EXPECT_EQ(captions(panel), after);
}

TEST(GyratePanel, CodesOfTheControls)
{
    light_gyrate_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_gyrate_view::effect_gyrate_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(1));
    EXPECT_FALSE(panel.optionButton(0)->isChecked());
    panel.effect_btn_clockwise_function();
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), mode(0));
    EXPECT_EQ(panel.checkedOption(), 0);
    // The slider starts at 4, so moving it to 0 is a real change and reports once.
    panel.slider(30)->setValue(0);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), speed(0));
    panel.slider(40)->setValue(3);
    EXPECT_EQ(spy.last().at(0).value<FieldValue>(), brightness(3));
    // Two direction choices and two slider moves give four reports; unchecking the other direction
    // adds none.
    EXPECT_EQ(spy.size(), 4);
}

TEST(GyratePanel, RestorersCheckTheDirectionAndMoveTheSliders)
{
    light_gyrate_view panel;
    QSignalSpy spy(&panel, &light_gyrate_view::effect_gyrate_mode_change);
    panel.gyrate_change_function(1);
    EXPECT_EQ(panel.checkedOption(), 1);
    EXPECT_TRUE(spy.isEmpty());
    panel.set_speed_slider(4); // unchanged: no code
    panel.set_brightness_slider(4);
    EXPECT_TRUE(spy.isEmpty());
    panel.set_speed_slider(1);
    panel.set_brightness_slider(2);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<FieldValue>(), speed(1));
    EXPECT_EQ(spy.at(1).at(0).value<FieldValue>(), brightness(2));
}

} // namespace

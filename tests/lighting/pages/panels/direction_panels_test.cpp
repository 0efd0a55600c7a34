// The panels of the effects that take a direction, a speed and a brightness
// (gyrate and wave): each made, wired and retranslated as its effect row's
// mode id names it, one table of what differs between them.
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/effect_view/effect_modes.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_gyrate_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv_test;
using kv::effects::EffectKind;
using kv::effects::EffectZone;

namespace {

struct DirectionPanelCase {
    EffectKind kind;
    QRect geometry;
    QStringList captions;          // before a retranslation, which makes "EXTREME" read "FAST"
    QVector<int> clicks;           // the direction options, clicked in this order
    QVector<std::pair<int, QRect>> buttons;      // where some options sit
    QVector<std::pair<int, QRect>> captionsAt;   // where some options' captions sit
    QVector<std::pair<int, QString>> optionTexts; // what some options' captions say
    QVector<std::pair<int, QRect>> slidersAt;    // where some sliders sit, by their code base
    // The panel's own restorers, as the pages call them: the direction, and
    // the speed and brightness sliders.
    std::function<void(QWidget *, int)> restoreDirection;
    std::function<void(QWidget *, int, int)> restoreSliders;
};

template <class Panel>
void restore_sliders(QWidget *panel, int speed, int brightness)
{
    static_cast<Panel *>(panel)->set_speed_slider(speed);
    static_cast<Panel *>(panel)->set_brightness_slider(brightness);
}

void PrintTo(const DirectionPanelCase &c, std::ostream *os) { *os << kv::effects::effect_kind_name(c.kind); }

const DirectionPanelCase kCases[] = {
    {EffectKind::Gyrate, {0, 0, 960, 360},
     {"DIRECTION", "CLOCKWISE", "COUNTERCOLOCKWISE", "SPEED", "SLOW", "EXTREME", "BRIGHTNWSS", "LOW", "BRIGHT"},
     {1, 0},
     {{1, {207, 43, 20, 20}}},
     {{1, {229, 45, 150, 15}}},
     {},
     {{40, {250, 111, 130, 10}}},
     [](QWidget *p, int code) { static_cast<light_gyrate_view *>(p)->gyrate_change_function(code); },
     &restore_sliders<light_gyrate_view>},
    {EffectKind::Wave, {0, 0, 475, 220},
     {"DIRECTION", "LEFT", "RIGHT", "UP", "DOWN", "SPEED", "SLOW", "EXTREME", "BRIGHTNESS", "LOW", "BRIGHT"},
     {1, 3, 2, 0},
     {{3, {207, 45, 20, 20}}, {2, {343, 45, 20, 20}}},
     {},
     {{3, "UP"}, {2, "DOWN"}},
     {},
     [](QWidget *p, int code) { static_cast<light_wave_view *>(p)->wave_change_function(code); },
     &restore_sliders<light_wave_view>},
};

QStringList captions(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// The key-area panel of the case's effect, as its mode id makes and wires it.
class DirectionPanels : public ::testing::TestWithParam<DirectionPanelCase> {
protected:
    void SetUp() override
    {
        const kv::effects::EffectRow *row = kv::effects::effect_row(GetParam().kind, EffectZone::Main);
        ASSERT_NE(row, nullptr);
        effectMode = kv::pages::effect_mode(row->modeId);
        ASSERT_NE(effectMode, nullptr);
        widget.reset(effectMode->make(QString(), nullptr));
        panel = dynamic_cast<kv::effects::EffectPanel *>(widget.get());
        ASSERT_NE(panel, nullptr);
        effectMode->wire(widget.get(), widget.get(), [this](FieldValue v) { reported << v; });
    }

    const kv::pages::EffectMode *effectMode = nullptr;
    std::unique_ptr<QWidget> widget;
    kv::effects::EffectPanel *panel = nullptr;
    QList<FieldValue> reported;
};

TEST_P(DirectionPanels, LayoutAndTextsBeforeAndAfterRetranslation)
{
    const DirectionPanelCase &c = GetParam();
    EXPECT_EQ(widget->geometry(), c.geometry);
    EXPECT_EQ(widget->findChildren<QPushButton *>(QStringLiteral("SelectButton")).size(), c.clicks.size());
    EXPECT_EQ(widget->findChildren<QSlider *>(QStringLiteral("SliderRed")).size(), 2); // speed and brightness
    for (const auto &[code, at] : c.buttons)
        EXPECT_EQ(panel->optionButton(code)->geometry(), at) << code;
    for (const auto &[code, at] : c.captionsAt)
        EXPECT_EQ(panel->optionCaption(code)->geometry(), at) << code;
    for (const auto &[code, text] : c.optionTexts)
        EXPECT_EQ(panel->optionCaption(code)->text(), text) << code;
    for (const auto &[codeBase, at] : c.slidersAt)
        EXPECT_EQ(panel->slider(codeBase)->geometry(), at) << codeBase;
    EXPECT_EQ(panel->slider(30)->value(), 4);
    EXPECT_EQ(panel->slider(40)->value(), 4);
    EXPECT_TRUE(panel->optionButton(0)->isChecked());
    EXPECT_EQ(captions(*widget), c.captions);
    effectMode->retranslate(widget.get());
    QStringList after = c.captions;
    after.replaceInStrings(QRegularExpression(QStringLiteral("^EXTREME$")), QStringLiteral("FAST"));
    EXPECT_EQ(captions(*widget), after);
}

TEST_P(DirectionPanels, EveryControlReportsItsValue)
{
    widget->show();
    for (int code : GetParam().clicks) {
        QTest::mouseClick(panel->optionButton(code), Qt::LeftButton);
        EXPECT_EQ(reported.last(), mode(code));
        EXPECT_EQ(panel->checkedOption(), code);
        for (int other : GetParam().clicks)
            EXPECT_EQ(panel->optionButton(other)->isChecked(), other == code) << other;
    }
    panel->slider(30)->setValue(1);
    EXPECT_EQ(reported.last(), speed(1));
    panel->slider(40)->setValue(0);
    EXPECT_EQ(reported.last(), brightness(0));
    EXPECT_EQ(reported.size(), GetParam().clicks.size() + 2);
}

// A restored direction reports nothing; a restored slider reports its level
// when the value changes, and an option outside the panel's checks none.
TEST_P(DirectionPanels, RestorersReportOnlyChangedSliders)
{
    const DirectionPanelCase &c = GetParam();
    c.restoreDirection(widget.get(), c.clicks.first());
    EXPECT_EQ(panel->checkedOption(), c.clicks.first());
    c.restoreDirection(widget.get(), 7);
    EXPECT_EQ(panel->checkedOption(), -1);
    EXPECT_TRUE(reported.isEmpty());
    c.restoreSliders(widget.get(), 4, 4); // unchanged
    EXPECT_TRUE(reported.isEmpty());
    c.restoreSliders(widget.get(), 1, 2);
    EXPECT_EQ(reported, (QList<FieldValue>{speed(1), brightness(2)}));
}

// The gyrate panel's clockwise slot, as its page calls it.
TEST(GyratePanel, ClockwiseSlotChoosesTheFirstDirection)
{
    light_gyrate_view panel;
    panel.show();
    QList<FieldValue> reported;
    QObject::connect(&panel, &light_gyrate_view::effect_gyrate_mode_change, [&](FieldValue v) { reported << v; });
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    panel.effect_btn_clockwise_function();
    EXPECT_EQ(reported, (QList<FieldValue>{mode(1), mode(0)}));
    EXPECT_EQ(panel.checkedOption(), 0);
}

INSTANTIATE_TEST_SUITE_P(, DirectionPanels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DirectionPanelCase> &info) {
                             return std::string(kv::effects::effect_kind_name(info.param.kind));
                         });

} // namespace

// A page with an effect list of its own rows: the Tarsis GT keyboard's.
#include "effect_view_fixture.h"

#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_arrow_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"

#include <QPushButton>
#include <QSlider>

namespace effect_view_test {
namespace {

using kv::pages::light_effect_view_tarsisgt;

// Drives one Tarsis GT page directly, without a hub, and watches the signals it emits. A choice
// enters through the combo box or through set_effect_control_count, and both end in
// effect_control_count and a change of the shown panel. In this list the row index equals the mode
// id, so tests use one number for both. Spies are made after the page and after any preparing
// choice, so that they count just the step under test.
class ListPageTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        // The profile name comes before the page, whose constructor receives the session. The page
        // is shown because later tests ask isVisible, which is false for any child of a hidden
        // window.
        session.set_profile_name(5, QStringLiteral("PROFILE 1"));
        gt = std::make_unique<light_effect_view_tarsisgt>(session);
        gt->show();
    }
    void TearDown() override
    {
        // The page is destroyed before the base fixture takes down the session and profile it was
        // built on.
        gt.reset();
        EffectViewTest::TearDown();
    }
    std::unique_ptr<light_effect_view_tarsisgt> gt;
};

TEST_F(ListPageTest, TheListHoldsThirteenRowsAndStartsOnStatic)
{
    QComboBox *list = gt->effect_list();
    ASSERT_TRUE(list);
    // A page with a list has no popup selector button, so code shared with the popup pages must
    // expect null here.
    EXPECT_EQ(gt->effect_selector(), nullptr);
    EXPECT_EQ(list->objectName(), QStringLiteral("BaseCombox"));
    EXPECT_EQ(list->geometry(), QRect(38, 333, 175, 23));
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->itemText(i);
    // The texts are compared exactly, including the two spaces in "Sound  Control". Their order
    // fixes the mode ids: row 3 is Wave, row 9 is Randrop.
    EXPECT_EQ(rows, (QStringList{"Static", "Pulse", "Flash", "Wave", "Spiral Rainbow", "Spectrum Cycling", "Reactive",
                                 "Flow", "Ripple", "Randrop", "Snake Marquee", "Sound  Control", "System Temperature"}));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(shown_panels(*gt), QList<int>{0});
    for (int id = 0; id < kv::pages::kEffectModeCount; ++id) {
        if (kv::effects::is_edge_mode_id(id)) {
            EXPECT_EQ(gt->effect_panel(id), nullptr) << id;
        }
    }
}

TEST_F(ListPageTest, ChoosingARowReportsItsModeId)
{
    QSignalSpy count(gt.get(), &light_effect_view::effect_control_count);
    gt->effect_list()->setCurrentIndex(9);
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 9);
    EXPECT_EQ(shown_panels(*gt), QList<int>{9});
    QSignalSpy apply(gt.get(), &light_effect_view::effect_apply_signals);
    QTest::mouseClick(gt->apply_button(), Qt::LeftButton);
    ASSERT_EQ(apply.size(), 1);
    // The first argument of the apply signal is the device type, 5, and not the chosen mode, 9.
    EXPECT_EQ(apply.at(0).at(0).toInt(), 5);
}

TEST_F(ListPageTest, RestoringTheCurrentRowRunsTheChoiceOnceAndAnUnknownIdReportsMinusOneFirst)
{
    gt->effect_list()->setCurrentIndex(3);
    QSignalSpy count(gt.get(), &light_effect_view::effect_control_count);
    // Row 3 is already current, and a QComboBox emits no change for the same index. The single
    // report therefore comes from the page's own run of the choice.
    gt->set_effect_control_count(3);
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 3);
    EXPECT_EQ(shown_panels(*gt), QList<int>{3});
    EXPECT_TRUE(gt->pattern_selector()->isVisible());

    count.clear();
    gt->set_effect_control_count(5);
    EXPECT_EQ(count.size(), 2); // the list's change, then the page's own run
    EXPECT_EQ(gt->effect_list()->currentIndex(), 5);

    count.clear();
    // No row has id 20, so the list drops to no selection and reports -1, then the page runs 20
    // itself. A receiver sees both values in that order, and no panel is left shown.
    gt->set_effect_control_count(20);
    ASSERT_EQ(count.size(), 2);
    EXPECT_EQ(count.at(0).at(0).toInt(), -1);
    EXPECT_EQ(count.at(1).at(0).toInt(), 20);
    EXPECT_EQ(shown_panels(*gt), QList<int>{});
}

TEST_F(ListPageTest, TheFlowZoneHidesOrShowsThePatternsWithTheRememberedRow)
{
    readini store;
    // Seven patterns, 0 to 6, are needed so that row 6 exists to be remembered.
    for (int i = 0; i < 7; ++i) {
        const PatternText t = two_stops(i, 0, 0, 0, 0, i);
        const QMap<QString, QString> group{{"RColor", t.r}, {"GColor", t.g}, {"BColor", t.b}, {"VColor", t.v}, {"YValue", t.y}};
        ASSERT_TRUE(store.writeini_light_pattern_file(i, {{QStringLiteral("pattern"), group}}, QStringLiteral("PROFILE 1"), 5));
    }
    // The page was built in SetUp, before these files were written, so it has to read them again.
    gt->reload_pattern();
    gt->effect_list()->setCurrentIndex(7);
    gt->change_pattern_cpountb_by_socker(6);
    auto *flow = gt->panel<light_arrow_view>(7);
    ASSERT_TRUE(flow);
    QSignalSpy sets(gt.get(), &light_effect_view::effect_mode_set);
    struct Step {
        FieldValue value;
        bool shown;
    };
    // Mode 0 hides the patterns and mode 1 shows them, while a speed change keeps the state it
    // finds. speed(2) is tried once after each mode for that reason: shown the first time, hidden
    // the second.
    for (const Step &step : {Step{mode(0), false}, Step{mode(1), true}, Step{speed(2), true}, Step{mode(0), false},
                             Step{speed(2), false}}) {
        emit flow->effect_arrow_mode_change(step.value);
        EXPECT_EQ(gt->pattern_selector()->isVisible(), step.shown) << step.value.value;
        // Hiding must not reset the selector: row 6 stays current through all five steps.
        EXPECT_EQ(gt->pattern_selector()->currentIndex(), 6) << step.value.value;
    }
    // The page passes each panel value on under the panel's id, 7, including those that do not
    // change the selector.
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(7, mode(0)), on(7, mode(1)), on(7, speed(2)), on(7, mode(0)), on(7, speed(2))}));
    // Each value names the page's device type: the record it belongs to.
    for (const QList<QVariant> &args : sets)
        EXPECT_EQ(args.at(0).value<PanelValue>().type, gt->device_type());
}

TEST_F(ListPageTest, KeysBelow136TakeCustomColoursUnderThePaintingEffects)
{
    QSignalSpy left(gt.get(), &light_effect_view::effect_keyboard_customized_left);
    // Row 6, Reactive, accepts a key: 135 is reported and 136 is dropped. Under row 3, Wave, even
    // key 10 is dropped, which leaves one report in all.
    gt->effect_list()->setCurrentIndex(6);
    gt->keyboard_customized_left_function(135);
    gt->keyboard_customized_left_function(136);
    gt->effect_list()->setCurrentIndex(3);
    gt->keyboard_customized_left_function(10);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 135);
}

TEST_F(ListPageTest, RestorersReachTheHostedPanels)
{
    // The first level becomes the checked option, the third the speed and the fourth the
    // brightness.
    gt->restore_panel(3, kv::pages::PanelLevels{2, 0, 1, 3});
    auto *wave = gt->panel<light_wave_view>(3);
    EXPECT_EQ(wave->checkedOption(), 2);
    EXPECT_EQ(wave->slider(kv::effects::kSpeedBase)->value(), 1);
    EXPECT_EQ(wave->slider(kv::effects::kBrightnessBase)->value(), 3);
    // Had this call landed on the wave panel, its option would now be 1 instead of 2.
    gt->restore_panel(16, kv::pages::PanelLevels{1, 0, 1, 1}); // no edge panel: nothing
    EXPECT_EQ(wave->checkedOption(), 2);
}

} // namespace
} // namespace effect_view_test

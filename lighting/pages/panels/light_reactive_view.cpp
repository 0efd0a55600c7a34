/*
 * Describes the reactive panel in constant tables and ties its slots to the shared panel base. The
 * constructor hands the tables over in one spec; after that the slots only pass codes on. Choices
 * go through chooseOption(), saved options through restoreOption(), and both use the codes of the
 * option table.
 */
#include "lighting/pages/panels/light_reactive_view.h"

#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;

namespace {

constexpr int kSpeedBase = 30;

const PanelOption kReactiveOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "SINGLE"), QT_TRANSLATE_NOOP("light_reactive_view", "FULL")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 110, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_reactive_view", "CUSTOMIZED")}, false},
    {2, {207, 43, 20, 20}, {{229, 45, 70, 15}, QT_TRANSLATE_NOOP("light_reactive_view", "RGB"), QT_TRANSLATE_NOOP("light_reactive_view", "RANDOM")}, false},
};
const PanelSlider kReactiveSliders[] = {
    {kSpeedBase, {250, 75, 130, 10},
     {{38, 75, 60, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "SPEED"), QT_TRANSLATE_NOOP("light_reactive_view", "SPEED")},
     {{207, 75, 40, 15}, QT_TRANSLATE_NOOP("light_reactive_view", "SLOW"), QT_TRANSLATE_NOOP("light_reactive_view", "SLOW")},
     {{386, 75, 70, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "EXTREME"), QT_TRANSLATE_NOOP("light_reactive_view", "FAST")}},
};
// The 3 and the 1 are the lengths of the two tables, written by hand, so a new option or slider
// needs its count raised here too.
const EffectPanelSpec kReactiveSpec = {
    "light_reactive_view", {0, 0, 475, 220},
    {{38, 15, 60, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "ZONES"), QT_TRANSLATE_NOOP("light_reactive_view", "ZONES")},
    kReactiveOptions, 3, kReactiveSliders, 1,
};

} // namespace

light_reactive_view::light_reactive_view(QWidget *parent) : EffectPanel(kReactiveSpec, parent) {}
void light_reactive_view::effect_btn_full_function() { chooseOption(0); }
void light_reactive_view::effect_zones_customized_btn_function() { chooseOption(1); }
void light_reactive_view::effect_zones_reserve_btn_function() { chooseOption(2); }
// The report is one number, base plus value: a slider value of 5 goes out as 35. set_time_slider()
// takes the bare value instead and passes the base separately.
void light_reactive_view::effect_time_slider_function(int value) { emitCode(kSpeedBase + value); }
void light_reactive_view::reactive_change_function(int option) { restoreOption(option); }
void light_reactive_view::set_time_slider(int value) { setSliderValue(kSpeedBase, value); }

/*
 * Lays out the ripple panel from constant tables and connects its slots to the shared panel base.
 * Both option buttons and outside callers go through ripple_change_function(), so a zone set from
 * code takes the same path as a pressed button. Slider movements are sent as a single code made of
 * the slider's base and its value.
 */
#include "lighting/pages/panels/light_ripple_view.h"

#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;

namespace {

// The bases keep the two sliders' codes apart as long as a speed value stays below 10: a speed of
// 10 would give 40, the code of brightness 0.
constexpr int kSpeedBase = 30;
constexpr int kBrightnessBase = 40;

const PanelOption kRippleOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 12}, QT_TRANSLATE_NOOP("light_ripple_view", "SINGLE"), QT_TRANSLATE_NOOP("light_ripple_view", "FULL")}, false},
    {1, {343, 15, 20, 20}, {{366, 15, 110, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_ripple_view", "CUSTOMIZED")}, false},
};
const PanelSlider kRippleSliders[] = {
    {kSpeedBase, {250, 49, 130, 10},
     {{38, 49, 50, 12}, QT_TRANSLATE_NOOP("light_ripple_view", "SPEED"), QT_TRANSLATE_NOOP("light_ripple_view", "SPEED")},
     {{207, 49, 40, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "SLOW"), QT_TRANSLATE_NOOP("light_ripple_view", "SLOW")},
     {{386, 49, 70, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "EXTREME"), QT_TRANSLATE_NOOP("light_ripple_view", "FAST")}},
    {kBrightnessBase, {250, 81, 130, 10},
     {{38, 81, 80, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "BRIGHTNWSS"), QT_TRANSLATE_NOOP("light_ripple_view", "BRIGHTNWSS")},
     {{207, 81, 40, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "LOW"), QT_TRANSLATE_NOOP("light_ripple_view", "LOW")},
     {{386, 81, 80, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "BRIGHT"), QT_TRANSLATE_NOOP("light_ripple_view", "BRIGHT")}},
};
// The two counts must match the lengths of the option and slider tables.
const EffectPanelSpec kRippleSpec = {
    "light_ripple_view", {0, 0, 475, 220},
    {{38, 15, 60, 12}, QT_TRANSLATE_NOOP("light_ripple_view", "ZONE"), QT_TRANSLATE_NOOP("light_ripple_view", "ZONE")},
    kRippleOptions, 2, kRippleSliders, 2,
};

} // namespace

light_ripple_view::light_ripple_view(QWidget *parent) : EffectPanel(kRippleSpec, parent) {}
void light_ripple_view::effect_btn_full_function() { ripple_change_function(0); }
void light_ripple_view::effect_btn_customized_function() { ripple_change_function(1); }
void light_ripple_view::effect_speed_slider_function(int value) { emitCode(kSpeedBase + value); }
void light_ripple_view::effect_brigtness_slider_function(int value) { emitCode(kBrightnessBase + value); }
// Options 0 and 1 exist in the table and are chosen; any other number, such as -1, goes to
// restoreOption() instead, so no unknown code is passed on as a choice.
void light_ripple_view::ripple_change_function(int option)
{
    if (option == 0 || option == 1)
        chooseOption(option);
    else
        restoreOption(option);
}
void light_ripple_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_ripple_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

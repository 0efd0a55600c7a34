// The spiral rainbow panel's widget table and slots.
#include "lighting/pages/panels/light_gyrate_view.h"

#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;
using kv::effects::kBrightnessBase;
using kv::effects::kSpeedBase;

namespace {

const PanelOption kGyrateOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 150, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "CLOCKWISE"), QT_TRANSLATE_NOOP("light_gyrate_view", "CLOCKWISE")}, false},
    {1, {207, 43, 20, 20}, {{229, 45, 150, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "COUNTERCOLOCKWISE"), QT_TRANSLATE_NOOP("light_gyrate_view", "COUNTERCOLOCKWISE")}, false},
};
const PanelSlider kGyrateSliders[] = {
    {kSpeedBase, {250, 79, 130, 10},
     {{38, 79, 50, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "SPEED"), QT_TRANSLATE_NOOP("light_gyrate_view", "SPEED")},
     {{207, 79, 40, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "SLOW"), QT_TRANSLATE_NOOP("light_gyrate_view", "SLOW")},
     {{386, 79, 70, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "EXTREME"), QT_TRANSLATE_NOOP("light_gyrate_view", "FAST")}},
    {kBrightnessBase, {250, 111, 130, 10},
     {{38, 111, 80, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "BRIGHTNWSS"), QT_TRANSLATE_NOOP("light_gyrate_view", "BRIGHTNWSS")},
     {{207, 111, 40, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "LOW"), QT_TRANSLATE_NOOP("light_gyrate_view", "LOW")},
     {{386, 111, 80, 12}, QT_TRANSLATE_NOOP("light_gyrate_view", "BRIGHT"), QT_TRANSLATE_NOOP("light_gyrate_view", "BRIGHT")}},
};
const EffectPanelSpec kGyrateSpec = {
    "light_gyrate_view", {0, 0, 960, 360},
    {{38, 15, 70, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "DIRECTION"), QT_TRANSLATE_NOOP("light_gyrate_view", "DIRECTION")},
    kGyrateOptions, 2, kGyrateSliders, 2,
};

} // namespace

light_gyrate_view::light_gyrate_view(QWidget *parent) : EffectPanel(kGyrateSpec, parent) {}
void light_gyrate_view::effect_btn_clockwise_function() { chooseOption(0); }
void light_gyrate_view::effect_btn_counterclockwise_function() { chooseOption(1); }
void light_gyrate_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_gyrate_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_gyrate_view::gyrate_change_function(int direction) { restoreOption(direction); }
void light_gyrate_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_gyrate_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

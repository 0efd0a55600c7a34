// The spiral rainbow panel's widget table and slots.
#include "lighting/pages/panels/light_gyrate_view.h"

#include <QtGlobal>

using namespace kv::effects;

namespace {

// The leading 0 and 1 are the option codes that the direction slots below pass on, so table and
// slots have to change together.
const PanelOption kGyrateOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 150, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "CLOCKWISE"), QT_TRANSLATE_NOOP("light_gyrate_view", "CLOCKWISE")}, false},
    {1, {207, 43, 20, 20}, {{229, 45, 150, 15}, QT_TRANSLATE_NOOP("light_gyrate_view", "COUNTERCOLOCKWISE"), QT_TRANSLATE_NOOP("light_gyrate_view", "COUNTERCOLOCKWISE")}, false},
};
const PanelSlider kGyrateSliders[] = {
    speed_row(79, 50, 15, 15),
    brightness_row(111, "BRIGHTNWSS", 80, 12),
};
const EffectPanelSpec kGyrateSpec = panel_spec("light_gyrate_view", {0, 0, 960, 360}, heading(caption(70, 15, "DIRECTION")), kGyrateOptions, kGyrateSliders);

} // namespace

light_gyrate_view::light_gyrate_view(QWidget *parent) : EffectPanel(kGyrateSpec, parent) {}
// The button slots go through chooseOption(), while gyrate_change_function() hands a stored
// direction to restoreOption() with the same codes.
void light_gyrate_view::effect_btn_clockwise_function() { chooseOption(0); }
void light_gyrate_view::effect_btn_counterclockwise_function() { chooseOption(1); }
// The slider value goes out as it is, tagged with its field; no base is added to it.
void light_gyrate_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_gyrate_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_gyrate_view::gyrate_change_function(int direction) { restoreOption(direction); }
// The base constant tells setSliderValue() which of the two sliders to move.
void light_gyrate_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_gyrate_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

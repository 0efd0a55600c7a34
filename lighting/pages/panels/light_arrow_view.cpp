// The flow panel's widget table and slots.
#include "lighting/pages/panels/light_arrow_view.h"

#include <QtGlobal>

using namespace kv::effects;

namespace {

// Fixes the context in one place; it must equal the name passed to panel_spec, under which the
// captions are looked up.
#define ARROW(text) QT_TRANSLATE_NOOP("light_arrow_view", text)

const PanelOption kArrowOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, ARROW("SINGLE"), ARROW("FULL")}, false},
    {1, {343, 15, 20, 20}, {{366, 15, 110, 15}, ARROW("CUSTOMIZED"), ARROW("CUSTOMIZED")}, false},
};
// The rows at 49 and 81 lie below the single option row, whose lower button ends at 35.
const PanelSlider kArrowSliders[] = {
    speed_row(49, 50, 12, 15),
    brightness_row(81, "BRIGHTNESS", 80, 12),
};
const EffectPanelSpec kArrowSpec = panel_spec("light_arrow_view", {0, 0, 475, 220}, heading(caption(60, 12, "ZONE")), kArrowOptions, kArrowSliders);

#undef ARROW

} // namespace

light_arrow_view::light_arrow_view(QWidget *parent) : EffectPanel(kArrowSpec, parent) {}
void light_arrow_view::effect_zones_full_function() { chooseOption(0); }
void light_arrow_view::effect_zones_customized_function() { chooseOption(1); }
// Reports the level only; the slider stays where it is.
void light_arrow_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_arrow_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
// Emits for codes 0 and 1 as if the user had clicked. Any other mode clears both options without a
// report.
void light_arrow_view::arrow_change_function(int mode) { reportOption(mode); }
void light_arrow_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_arrow_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

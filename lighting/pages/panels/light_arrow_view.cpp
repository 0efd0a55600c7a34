// The flow panel's widget table and slots.
#include "lighting/pages/panels/light_arrow_view.h"

#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;
using kv::effects::kBrightnessBase;
using kv::effects::kSpeedBase;

namespace {

#define ARROW(text) QT_TRANSLATE_NOOP("light_arrow_view", text)

const PanelOption kArrowOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, ARROW("SINGLE"), ARROW("FULL")}, false},
    {1, {343, 15, 20, 20}, {{366, 15, 110, 15}, ARROW("CUSTOMIZED"), ARROW("CUSTOMIZED")}, false},
};
const PanelSlider kArrowSliders[] = {
    {kSpeedBase, {250, 49, 130, 10},
     {{38, 49, 50, 12}, ARROW("SPEED"), ARROW("SPEED")},
     {{207, 49, 40, 15}, ARROW("SLOW"), ARROW("SLOW")},
     {{386, 49, 70, 15}, ARROW("EXTREME"), ARROW("FAST")}},
    {kBrightnessBase, {250, 81, 130, 10},
     {{38, 81, 80, 15}, ARROW("BRIGHTNESS"), ARROW("BRIGHTNESS")},
     {{207, 81, 40, 15}, ARROW("LOW"), ARROW("LOW")},
     {{386, 81, 80, 12}, ARROW("BRIGHT"), ARROW("BRIGHT")}},
};
const EffectPanelSpec kArrowSpec = {
    "light_arrow_view", {0, 0, 475, 220}, {{38, 15, 60, 12}, ARROW("ZONE"), ARROW("ZONE")},
    kArrowOptions, 2, kArrowSliders, 2,
};

#undef ARROW

} // namespace

light_arrow_view::light_arrow_view(QWidget *parent) : EffectPanel(kArrowSpec, parent) {}
void light_arrow_view::effect_zones_full_function() { chooseOption(0); }
void light_arrow_view::effect_zones_customized_function() { chooseOption(1); }
void light_arrow_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_arrow_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_arrow_view::arrow_change_function(int mode) { reportOption(mode); }
void light_arrow_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_arrow_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

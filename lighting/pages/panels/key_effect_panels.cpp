// The widget tables of the spectrum, reactive, ripple and scan panels and
// their slots.
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"

#include <QDebug>
#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;
using kv::effects::kBrightnessBase;
using kv::effects::kSpeedBase;

namespace {

const PanelSlider kSpectrumSliders[] = {
    {kSpeedBase, {250, 15, 130, 10},
     {{38, 15, 50, 12}, QT_TRANSLATE_NOOP("light_spectrum_view", "SPEED"), QT_TRANSLATE_NOOP("light_spectrum_view", "SPEED")},
     {{207, 15, 40, 15}, QT_TRANSLATE_NOOP("light_spectrum_view", "SLOW"), QT_TRANSLATE_NOOP("light_spectrum_view", "SLOW")},
     {{386, 15, 70, 15}, QT_TRANSLATE_NOOP("light_spectrum_view", "EXTREME"), QT_TRANSLATE_NOOP("light_spectrum_view", "FAST")}},
    {kBrightnessBase, {250, 47, 130, 10},
     {{38, 47, 80, 15}, QT_TRANSLATE_NOOP("light_spectrum_view", "BRIGHTNESS"), QT_TRANSLATE_NOOP("light_spectrum_view", "BRIGHTNESS")},
     {{207, 47, 40, 15}, QT_TRANSLATE_NOOP("light_spectrum_view", "LOW"), QT_TRANSLATE_NOOP("light_spectrum_view", "LOW")},
     {{386, 47, 80, 15}, QT_TRANSLATE_NOOP("light_spectrum_view", "BRIGHT"), QT_TRANSLATE_NOOP("light_spectrum_view", "BRIGHT")}},
};
const EffectPanelSpec kSpectrumSpec = {
    "light_spectrum_view", {0, 0, 475, 220}, {{0, 0, 0, 0}, nullptr, nullptr}, nullptr, 0, kSpectrumSliders, 2,
};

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
const EffectPanelSpec kReactiveSpec = {
    "light_reactive_view", {0, 0, 475, 220},
    {{38, 15, 60, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "ZONES"), QT_TRANSLATE_NOOP("light_reactive_view", "ZONES")},
    kReactiveOptions, 3, kReactiveSliders, 1,
};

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
const EffectPanelSpec kRippleSpec = {
    "light_ripple_view", {0, 0, 475, 220},
    {{38, 15, 60, 12}, QT_TRANSLATE_NOOP("light_ripple_view", "ZONE"), QT_TRANSLATE_NOOP("light_ripple_view", "ZONE")},
    kRippleOptions, 2, kRippleSliders, 2,
};

const PanelOption kScanOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, QT_TRANSLATE_NOOP("light_scan_view", "SINGLE"), QT_TRANSLATE_NOOP("light_scan_view", "SINGLE")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 80, 14}, QT_TRANSLATE_NOOP("light_scan_view", "RGB"), QT_TRANSLATE_NOOP("light_scan_view", "RGB")}, false},
};
const PanelSlider kScanSliders[] = {
    {kSpeedBase, {250, 79, 130, 10},
     {{38, 79, 62, 15}, QT_TRANSLATE_NOOP("light_scan_view", "SPEED"), QT_TRANSLATE_NOOP("light_scan_view", "SPEED")},
     {{207, 79, 40, 15}, QT_TRANSLATE_NOOP("light_scan_view", "SLOW"), QT_TRANSLATE_NOOP("light_scan_view", "SLOW")},
     {{386, 79, 70, 15}, QT_TRANSLATE_NOOP("light_scan_view", "EXTREME"), QT_TRANSLATE_NOOP("light_scan_view", "EXTREME")}},
    {kBrightnessBase, {250, 111, 130, 10},
     {{38, 111, 90, 15}, QT_TRANSLATE_NOOP("light_scan_view", "BRIGHTNWSS"), QT_TRANSLATE_NOOP("light_scan_view", "BRIGHTNWSS")},
     {{207, 111, 40, 15}, QT_TRANSLATE_NOOP("light_scan_view", "LOW"), QT_TRANSLATE_NOOP("light_scan_view", "LOW")},
     {{386, 111, 80, 15}, QT_TRANSLATE_NOOP("light_scan_view", "BRIGHT"), QT_TRANSLATE_NOOP("light_scan_view", "BRIGHT")}},
};
const EffectPanelSpec kScanSpec = {
    "light_scan_view", {0, 0, 475, 220},
    {{38, 15, 42, 12}, QT_TRANSLATE_NOOP("light_scan_view", "ZONES"), QT_TRANSLATE_NOOP("light_scan_view", "ZONES")},
    kScanOptions, 2, kScanSliders, 2,
};

} // namespace

light_spectrum_view::light_spectrum_view(QWidget *parent) : EffectPanel(kSpectrumSpec, parent) {}

void light_spectrum_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_spectrum_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_spectrum_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_spectrum_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

void light_spectrum_view::emitValue(kv::pages::FieldValue value)
{
    qDebug() << "light_spectrum_view slider" << kv::pages::field_name(value.field) << value.value;
    emit effect_spectrum_mode_change(value);
}

light_reactive_view::light_reactive_view(QWidget *parent) : EffectPanel(kReactiveSpec, parent) {}
void light_reactive_view::effect_btn_full_function() { chooseOption(0); }
void light_reactive_view::effect_zones_customized_btn_function() { chooseOption(1); }
void light_reactive_view::effect_zones_reserve_btn_function() { chooseOption(2); }
void light_reactive_view::effect_time_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_reactive_view::reactive_change_function(int option) { restoreOption(option); }
void light_reactive_view::set_time_slider(int value) { setSliderValue(kSpeedBase, value); }

light_ripple_view::light_ripple_view(QWidget *parent) : EffectPanel(kRippleSpec, parent) {}
void light_ripple_view::effect_btn_full_function() { ripple_change_function(0); }
void light_ripple_view::effect_btn_customized_function() { ripple_change_function(1); }
void light_ripple_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_ripple_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_ripple_view::ripple_change_function(int option) { reportOption(option); }
void light_ripple_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_ripple_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

light_scan_view::light_scan_view(QWidget *parent) : EffectPanel(kScanSpec, parent) {}
void light_scan_view::effect_zones_full_btn_function() { chooseOption(0); }
void light_scan_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_scan_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_scan_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_scan_view::scan_change_function(int option) { restoreOption(option); }
void light_scan_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_scan_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

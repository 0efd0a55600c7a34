// The widget tables of the spectrum, reactive, ripple and scan panels and
// their slots.
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"

#include <QDebug>
#include <QtGlobal>

using namespace kv::effects;

namespace {

// This panel has sliders but no options, so restore skips the mode and direction and sets only
// these two levels.
const PanelSlider kSpectrumSliders[] = {
    speed_row(15, 50, 12, 15),
    brightness_row(47, "BRIGHTNESS", 80, 15),
};
// kNoHeading has a null text, which makes the constructor leave the heading label out.
const EffectPanelSpec kSpectrumSpec = panel_spec("light_spectrum_view", {0, 0, 475, 220}, kNoHeading, kSpectrumSliders);

// Codes 1 and 2 are "CUSTOMIZED" and "RGB", the reverse of the pulse and flash panels, so a stored
// mode 1 means a different option here.
const PanelOption kReactiveOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "SINGLE"), QT_TRANSLATE_NOOP("light_reactive_view", "FULL")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 110, 12}, QT_TRANSLATE_NOOP("light_reactive_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_reactive_view", "CUSTOMIZED")}, false},
    {2, {207, 43, 20, 20}, {{229, 45, 70, 15}, QT_TRANSLATE_NOOP("light_reactive_view", "RGB"), QT_TRANSLATE_NOOP("light_reactive_view", "RANDOM")}, false},
};
// Placed at 75 to clear the second option row, which ends at 63 (43 + 20).
const PanelSlider kReactiveSliders[] = {
    speed_row(75, 60, 12, 12),
};
const EffectPanelSpec kReactiveSpec = panel_spec("light_reactive_view", {0, 0, 475, 220}, heading(caption(60, 12, "ZONES")), kReactiveOptions, kReactiveSliders);

// Only two options, so any stored mode other than 0 or 1 leaves both unchecked.
const PanelOption kRippleOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 12}, QT_TRANSLATE_NOOP("light_ripple_view", "SINGLE"), QT_TRANSLATE_NOOP("light_ripple_view", "FULL")}, false},
    {1, {343, 15, 20, 20}, {{366, 15, 110, 15}, QT_TRANSLATE_NOOP("light_ripple_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_ripple_view", "CUSTOMIZED")}, false},
};
// The brightness title is looked up exactly as spelled, so it has to stay equal to the key in the
// translations.
const PanelSlider kRippleSliders[] = {
    speed_row(49, 50, 12, 15),
    brightness_row(81, "BRIGHTNWSS", 80, 15),
};
const EffectPanelSpec kRippleSpec = panel_spec("light_ripple_view", {0, 0, 475, 220}, heading(caption(60, 12, "ZONE")), kRippleOptions, kRippleSliders);

// Both texts of each caption are equal, so a language change translates them but never swaps the
// wording as the other option panels do.
const PanelOption kScanOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, QT_TRANSLATE_NOOP("light_scan_view", "SINGLE"), QT_TRANSLATE_NOOP("light_scan_view", "SINGLE")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 80, 14}, QT_TRANSLATE_NOOP("light_scan_view", "RGB"), QT_TRANSLATE_NOOP("light_scan_view", "RGB")}, false},
};
// Passing "EXTREME" overrides the default "FAST", so the high end also keeps its wording after a
// language change.
const PanelSlider kScanSliders[] = {
    speed_row(79, 62, 15, 15, "EXTREME"),
    brightness_row(111, "BRIGHTNWSS", 90, 15),
};
const EffectPanelSpec kScanSpec = panel_spec("light_scan_view", {0, 0, 475, 220}, heading(caption(42, 12, "ZONES")), kScanOptions, kScanSliders);

} // namespace

light_spectrum_view::light_spectrum_view(QWidget *parent) : EffectPanel(kSpectrumSpec, parent) {}

// Reports a level without touching the slider, while set_speed_slider below moves the slider and
// reports only if its level changes.
void light_spectrum_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_spectrum_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_spectrum_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_spectrum_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

// The base class calls this for each slider change, so a restore that moves both sliders logs and
// emits twice, speed first. With no options in the table, the values arriving from the widgets are
// only speed and brightness levels.
void light_spectrum_view::emitValue(kv::pages::FieldValue value)
{
    qDebug() << "light_spectrum_view slider" << kv::pages::field_name(value.field) << value.value;
    emit effect_spectrum_mode_change(value);
}

light_reactive_view::light_reactive_view(QWidget *parent) : EffectPanel(kReactiveSpec, parent) {}
void light_reactive_view::effect_btn_full_function() { chooseOption(0); }
void light_reactive_view::effect_zones_customized_btn_function() { chooseOption(1); }
// Chooses code 2, the option captioned "RGB" and later "RANDOM".
void light_reactive_view::effect_zones_reserve_btn_function() { chooseOption(2); }
// The time slider is the speed slider under another name: it reports the Speed field, and
// set_time_slider moves the kSpeedBase slider.
void light_reactive_view::effect_time_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
// Only updates the buttons. The ripple panel's counterpart also emits.
void light_reactive_view::reactive_change_function(int option) { restoreOption(option); }
void light_reactive_view::set_time_slider(int value) { setSliderValue(kSpeedBase, value); }

light_ripple_view::light_ripple_view(QWidget *parent) : EffectPanel(kRippleSpec, parent) {}
// Goes through ripple_change_function, which for codes 0 and 1 ends in chooseOption, so the result
// equals that of a click.
void light_ripple_view::effect_btn_full_function() { ripple_change_function(0); }
void light_ripple_view::effect_btn_customized_function() { ripple_change_function(1); }
void light_ripple_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_ripple_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
// Setting a mode from code is reported like a user's choice, so a caller that reacts to the signal
// by calling this again would loop. An unknown code such as 5 unchecks both options and emits
// nothing.
void light_ripple_view::ripple_change_function(int option) { reportOption(option); }
void light_ripple_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_ripple_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

light_scan_view::light_scan_view(QWidget *parent) : EffectPanel(kScanSpec, parent) {}
void light_scan_view::effect_zones_full_btn_function() { chooseOption(0); }
// Code 1 is the "RGB" option.
void light_scan_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_scan_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_scan_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
// Silent, so it can show a stored mode without causing a report.
void light_scan_view::scan_change_function(int option) { restoreOption(option); }
// Emits through the slider's connection when the level differs from the one shown.
void light_scan_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_scan_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

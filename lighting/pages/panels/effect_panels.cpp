// The widget tables of the pulse, flash and static panels and their slots.
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_static_view.h"

#include <QtGlobal>

using namespace kv::effects;

namespace {

// Each code is also the mode number that gets reported. The first two captions change wording on
// the first change_language, for example "SINGLE" to "FULL". The last option starts hidden and is
// revealed by pulse_set_mode_off. The context in each macro has to equal the one given to
// panel_spec, because the lookup at run time uses that one.
const PanelOption kPulseOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, QT_TRANSLATE_NOOP("light_pulse_view", "SINGLE"), QT_TRANSLATE_NOOP("light_pulse_view", "FULL")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 80, 15}, QT_TRANSLATE_NOOP("light_pulse_view", "RGB"), QT_TRANSLATE_NOOP("light_pulse_view", "RANDOM")}, false},
    {2, {207, 45, 20, 20}, {{229, 47, 120, 14}, QT_TRANSLATE_NOOP("light_pulse_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_pulse_view", "CUSTOMIZED")}, false},
    {3, {343, 45, 20, 20}, {{366, 47, 80, 15}, QT_TRANSLATE_NOOP("light_pulse_view", "SORRA"), QT_TRANSLATE_NOOP("light_pulse_view", "SORRA")}, true},
};
// Top edge 79 puts the slider below the option rows at 13 and 45, whose buttons are 20 high.
const PanelSlider kPulseSliders[] = {
    speed_row(79, 50, 12, 12),
};
// Has static storage, as the panel keeps a reference to it and pointers into its arrays.
const EffectPanelSpec kPulseSpec = panel_spec("light_pulse_view", {0, 0, 960, 620}, heading(caption(42, 12, "ZONES")), kPulseOptions, kPulseSliders);

// Same codes as the pulse options 0 to 2, without the hidden fourth one.
const PanelOption kFlashOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 15}, QT_TRANSLATE_NOOP("light_flash_view", "SINGLE"), QT_TRANSLATE_NOOP("light_flash_view", "FULL")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 80, 15}, QT_TRANSLATE_NOOP("light_flash_view", "RGB"), QT_TRANSLATE_NOOP("light_flash_view", "RANDOM")}, false},
    {2, {207, 45, 20, 20}, {{229, 47, 120, 15}, QT_TRANSLATE_NOOP("light_flash_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_flash_view", "CUSTOMIZED")}, false},
};
const PanelSlider kFlashSliders[] = {
    speed_row(79, 50, 12, 12),
};
const EffectPanelSpec kFlashSpec = panel_spec("light_flash_view", {0, 0, 960, 620}, heading(caption(42, 12, "ZONES")), kFlashOptions, kFlashSliders);

// "CUSTOMIZED" is code 1 here but 2 on the pulse and flash panels, so codes cannot be carried from
// one panel to another.
const PanelOption kStaticOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 15}, QT_TRANSLATE_NOOP("light_static_view", "SINGLE"), QT_TRANSLATE_NOOP("light_static_view", "FULL")}, false},
    {1, {343, 13, 20, 20}, {{366, 15, 110, 15}, QT_TRANSLATE_NOOP("light_static_view", "CUSTOMIZED"), QT_TRANSLATE_NOOP("light_static_view", "CUSTOMIZED")}, false},
};
// The title doubles as the translation key, so a different spelling would miss a translation
// stored under this one.
const PanelSlider kStaticSliders[] = {
    brightness_row(49, "BRIGTNESS", 80, 15),
};
const EffectPanelSpec kStaticSpec = panel_spec("light_static_view", {0, 0, 475, 220}, heading(caption(42, 12, "ZONES")), kStaticOptions, kStaticSliders);

} // namespace

light_pulse_view::light_pulse_view(QWidget *parent) : EffectPanel(kPulseSpec, parent) {}
// The button slots take the same path as a click: the option is checked alone in its row and its
// value is emitted.
void light_pulse_view::effect_btn_full_function() { chooseOption(0); }
void light_pulse_view::effect_btn_random_function() { chooseOption(1); }
void light_pulse_view::effect_btn_customized_function() { chooseOption(2); }
void light_pulse_view::effect_btn_sorra_function() { chooseOption(3); }
// Emits the level without moving the slider. The slider's own movement is already reported by the
// connection made in the base constructor, so connecting it here too would report each change
// twice.
void light_pulse_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
// Shows a mode silently, whereas set_speed_slider below emits when the level changes.
void light_pulse_view::pulse_change_function(int code) { restoreOption(code); }
void light_pulse_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
// Despite the name, true shows the option and false hides it. Kinds 1 and 5 act on option 3 and
// kind 7 on option 2, so (5, true) reveals "SORRA"; other kinds change nothing.
void light_pulse_view::pulse_set_mode_off(int kind, bool on)
{
    if (kind == 1 || kind == 5)
        setOptionShown(3, on);
    else if (kind == 7)
        setOptionShown(2, on);
}

light_flash_view::light_flash_view(QWidget *parent) : EffectPanel(kFlashSpec, parent) {}
void light_flash_view::effect_btn_full_function() { chooseOption(0); }
void light_flash_view::effect_btn_random_function() { chooseOption(1); }
void light_flash_view::effect_btn_customized_function() { chooseOption(2); }
void light_flash_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
// A code outside 0 to 2 leaves all three options unchecked.
void light_flash_view::flash_change_function(int code) { restoreOption(code); }
void light_flash_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
// Only kind 7 matters here, as this panel has no option 3 for kinds 1 and 5.
void light_flash_view::flash_set_mode_off(int kind, bool on)
{
    if (kind == 7)
        setOptionShown(2, on);
}

light_static_view::light_static_view(QWidget *parent) : EffectPanel(kStaticSpec, parent) {}
void light_static_view::effect_btn_full_function() { chooseOption(0); }
// Code 1, following this panel's own numbering.
void light_static_view::effect_btn_customized_function() { chooseOption(1); }
void light_static_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_static_view::static_change_function(int option) { restoreOption(option); }
// Levels outside 0..4 are clamped by the slider, and an unchanged level emits nothing.
void light_static_view::set_brightness_slider(int level) { setSliderValue(kBrightnessBase, level); }
// Hides or shows the "CUSTOMIZED" option, code 1 here, for mode 7 only.
void light_static_view::static_set_mode_off(int mode, bool on)
{
    if (mode == 7)
        setOptionShown(1, on);
}

// The widget tables of the raindrop and snake marquee panels and their slots.
#include "lighting/pages/panels/light_marquee_view.h"
#include "lighting/pages/panels/light_rain_view.h"

#include <QtGlobal>

using namespace kv::effects;

namespace {

// The zone options are in row 0 and the directions in row 1, which lets the two be restored
// independently.
constexpr int kDirectionRow = 1;

// Qt looks a text up by context and source together, so each panel marks its strings with its own
// class name; the two panels' SINGLE can then be translated differently.
#define RAIN(text) QT_TRANSLATE_NOOP("light_rain_view", text)
#define MARQUEE(text) QT_TRANSLATE_NOOP("light_marquee_view", text)

// Built as SINGLE and RGB, the captions turn into FULL and RANDOM on a retranslation. The slots go
// by the codes 0 and 1, which stay the same through that change.
const PanelOption kRainOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, RAIN("SINGLE"), RAIN("FULL")}, false},
    {1, {343, 15, 20, 20}, {{366, 15, 70, 14}, RAIN("RGB"), RAIN("RANDOM")}, false},
};
const PanelSlider kRainSliders[] = {
    speed_row(49, 50, 12, 15),
    brightness_row(81, "BRIGHTNWSS", 80, 15),
};
const EffectPanelSpec kRainSpec = panel_spec("light_rain_view", {0, 0, 475, 220}, heading(caption(60, 12, "ZONE")), kRainOptions, kRainSliders);

// The direction captions by variant: beside the code-10 button, beside the
// code-11 button. After a retranslation both variants read "UP" and "DOWN".
struct DirectionTexts {
    const char *code10;
    const char *code11;
};
// Indexed by variant. Code 10 is first captioned DOWN in variant 0 and RIGHT in variant 1; only
// the wording depends on the variant, the code does not.
constexpr DirectionTexts kDirectionTexts[] = {
    {MARQUEE("DOWN"), MARQUEE("UP")},
    {MARQUEE("RIGHT"), MARQUEE("LEFT")},
    {"", ""},
};
// Must agree with the entries of kDirectionTexts and with the two lists built by macro below. Its
// last index is also the fallback in marqueeSpec().
constexpr int kVariants = 3;

// The code-10 option comes first in its row: it is the one checked at
// construction.
#define MARQUEE_OPTIONS(v)                                                                                         \
    {                                                                                                              \
        {0, {207, 13, 20, 20}, {{229, 15, 60, 14}, MARQUEE("SINGLE"), MARQUEE("FULL")}, false, 0},                 \
        {1, {343, 13, 20, 20}, {{366, 15, 80, 15}, MARQUEE("RGB"), MARQUEE("RANDOM")}, false, 0},                 \
        {10, {343, 45, 20, 20}, {{366, 47, 105, 12}, kDirectionTexts[v].code10, MARQUEE("UP")}, false, kDirectionRow}, \
        {11, {207, 45, 20, 20}, {{229, 47, 105, 12}, kDirectionTexts[v].code11, MARQUEE("DOWN")}, false, kDirectionRow}, \
    }
// A caption's text is fixed in its table row, so each variant needs a whole table of its own even
// though just the first direction texts differ. kDirectionTexts is constexpr, so its pointers are
// ready when these rows are initialised.
const PanelOption kMarqueeOptions[kVariants][4] = {MARQUEE_OPTIONS(0), MARQUEE_OPTIONS(1), MARQUEE_OPTIONS(2)};
#undef MARQUEE_OPTIONS

const PanelSlider kMarqueeSliders[] = {
    speed_row(79, 62, 15, 15),
    brightness_row(111, "BRIGHTNWSS", 90, 15),
};
// Heading of the second option row, level with the direction buttons: its y is 47, theirs 45.
const PanelText kMarqueeRowHeadings[] = {
    {{38, 47, 80, 15}, MARQUEE("DIRECTION"), MARQUEE("DIRECTION")},
};

#define MARQUEE_SPEC(v)                                                                                            \
    panel_spec("light_marquee_view", {0, 0, 475, 220}, heading(caption(42, 12, "ZONES")), kMarqueeOptions[v],      \
               kMarqueeSliders, kMarqueeRowHeadings)
// The specs differ in their option table and share the sliders and the row heading.
const EffectPanelSpec kMarqueeSpecs[kVariants] = {MARQUEE_SPEC(0), MARQUEE_SPEC(1), MARQUEE_SPEC(2)};
#undef MARQUEE_SPEC

// Accepts any number: 0 and 1 pick their own spec, everything else the last one, so -1 or 7 gives
// index 2 and nothing reads outside the array. The reference is to static data that outlives the
// panels.
const EffectPanelSpec &marqueeSpec(int variant)
{
    return kMarqueeSpecs[variant == 0 || variant == 1 ? variant : kVariants - 1];
}

} // namespace

light_rain_view::light_rain_view(QWidget *parent) : EffectPanel(kRainSpec, parent) {}
void light_rain_view::effect_btn_full_function() { chooseOption(0); }
void light_rain_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_rain_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_rain_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_rain_view::rain_change_function(int option) { restoreOption(option); }
void light_rain_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_rain_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

// The variant is used only here, to pick the spec for the base class; the panel keeps no copy of
// it.
light_marquee_view::light_marquee_view(int variant, QWidget *parent) : EffectPanel(marqueeSpec(variant), parent) {}
void light_marquee_view::effect_zones_full_btn_function() { chooseOption(0); }
void light_marquee_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_marquee_view::effect_direction_down_btn_function() { chooseOption(kDirectionBase + 1); }
void light_marquee_view::effect_direction_up_btn_function() { chooseOption(kDirectionBase); }
void light_marquee_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_marquee_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
// Restores the zone option alone. The saved direction needs the call below as well.
void light_marquee_view::marquee_change_function(int mode) { restoreOption(mode); }
// The stored direction counts from 0 while the buttons' codes start at kDirectionBase, so a stored
// 1 selects kDirectionBase + 1.
void light_marquee_view::marquee_change_direction_function(int direction)
{
    // 0 or 1; anything else leaves both direction buttons unchecked
    restoreOption(direction == 0 || direction == 1 ? kDirectionBase + direction : -1, kDirectionRow);
}
void light_marquee_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_marquee_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

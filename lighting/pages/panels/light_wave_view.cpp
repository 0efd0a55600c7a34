// The wave panel's widget table and slots.
#include "lighting/pages/panels/light_wave_view.h"

#include <QLabel>
#include <QPushButton>
#include <QtGlobal>

using namespace kv::effects;

namespace {

// Direction codes, not table positions: up has code 3 but sits at index 2 of kWaveOptions, and
// down has code 2 at index 3.
constexpr int kUp = 3;
constexpr int kDown = 2;

// Gives a caption the same wording for both of its texts. A rectangle argument needs its own
// parentheses, because the preprocessor would split it at the commas inside the braces.
#define KV_WAVE_TEXT(rect, text) {rect, QT_TRANSLATE_NOOP("light_wave_view", text), QT_TRANSLATE_NOOP("light_wave_view", text)}

const PanelOption kWaveOptions[] = {
    {0, {207, 13, 20, 20}, KV_WAVE_TEXT((PanelRect{229, 15, 50, 12}), "LEFT"), false},
    {1, {343, 13, 20, 20}, KV_WAVE_TEXT((PanelRect{365, 15, 55, 12}), "RIGHT"), false},
    {kUp, {207, 45, 20, 20}, KV_WAVE_TEXT((PanelRect{227, 47, 105, 12}), "UP"), false},
    {kDown, {343, 45, 20, 20}, KV_WAVE_TEXT((PanelRect{365, 47, 105, 12}), "DOWN"), false},
};
const PanelSlider kWaveSliders[] = {
    speed_row(79, 62, 12, 15),
    brightness_row(111, "BRIGHTNESS", 90, 12),
};
const EffectPanelSpec kWaveSpec =
    panel_spec("light_wave_view", {0, 0, 475, 220}, heading(caption(80, 15, "DIRECTION")), kWaveOptions, kWaveSliders);

#undef KV_WAVE_TEXT

void place(QWidget *w, const PanelRect &r) { w->setGeometry(r.x, r.y, r.w, r.h); }

} // namespace

light_wave_view::light_wave_view(QWidget *parent) : EffectPanel(kWaveSpec, parent) {}
void light_wave_view::effect_btn_left_function() { chooseOption(0); }
void light_wave_view::effect_btn_right_function() { chooseOption(1); }
void light_wave_view::effect_btn_down_function() { chooseOption(kUp); }
void light_wave_view::effect_btn_up_function() { chooseOption(kDown); }
void light_wave_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_wave_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_wave_view::wave_change_function(int code) { restoreOption(code); }
// The base only picks the slider row; the level is passed as it is, matching the plain level that
// the speed slot reports.
void light_wave_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_wave_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

// Positions come from the constant table and not from where the widgets stand now, so repeated
// calls with the same flag give the same layout.
void light_wave_view::set_up_down_only(bool hide)
{
    setOptionShown(0, !hide);
    setOptionShown(1, !hide);
    // Shown again, LEFT and RIGHT keep their row and up and down go back below.
    const PanelOption &up = kWaveOptions[2];
    // Both rows are read by index, so reordering kWaveOptions would move the wrong rectangles,
    // while the buttons below are found by code.
    const PanelOption &down = kWaveOptions[3];
    place(optionButton(kUp), hide ? kWaveOptions[0].button : up.button);
    // Repeats LEFT's caption rectangle. UP's own caption starts at x 227, two pixels further left.
    place(optionCaption(kUp), hide ? PanelRect{229, 15, 50, 12} : up.caption.rect);
    place(optionButton(kDown), hide ? kWaveOptions[1].button : down.button);
    place(optionCaption(kDown), hide ? PanelRect{365, 15, 55, 12} : down.caption.rect);
    // Runs for hiding and showing alike, so a LEFT or RIGHT chosen earlier does not stay the
    // choice.
    effect_btn_down_function();
}

// The radar panel's widget table and slots.
#include "lighting/pages/panels/light_radar_view.h"

#include <QtGlobal>

using namespace kv::effects;

namespace {

// Colour options carry row 0 and direction options row 1, which lets a direction be restored by
// naming its own row.
constexpr int kDirectionRow = 1;

// Keeps the translation context in one place; it must match the name given to panel_spec() below.
#define RADAR(text) QT_TRANSLATE_NOOP("light_radar_view", text)

// Codes 10 and 11 are reached from the slots as kDirectionBase and kDirectionBase + 1, so the
// table and that constant have to agree.
const PanelOption kRadarOptions[] = {
    {0, {207, 13, 20, 20}, {{229, 15, 80, 14}, RADAR("SINGLE"), RADAR("SINGLE")}, false, 0},
    {1, {343, 13, 20, 20}, {{366, 15, 80, 15}, RADAR("RGB"), RADAR("RGB")}, false, 0},
    {10, {207, 45, 20, 20}, {{229, 47, 105, 12}, RADAR("UP"), RADAR("UP")}, false, kDirectionRow},
    {11, {343, 45, 20, 20}, {{365, 47, 105, 12}, RADAR("DOWN"), RADAR("DOWN")}, false, kDirectionRow},
};
const PanelSlider kRadarSliders[] = {
    speed_row(79, 62, 15, 15, "EXTREME"),
    brightness_row(111, "BRIGHTNWSS", 90, 15),
};
const PanelText kRadarRowHeadings[] = {
    {{38, 47, 80, 15}, RADAR("DIRECTION"), RADAR("DIRECTION")},
};
const EffectPanelSpec kRadarSpec = panel_spec("light_radar_view", {0, 0, 475, 220}, heading(caption(80, 12, "ZONES")),
                                              kRadarOptions, kRadarSliders, kRadarRowHeadings);

#undef RADAR

} // namespace

light_radar_view::light_radar_view(QWidget *parent) : EffectPanel(kRadarSpec, parent) {}
void light_radar_view::effect_zones_full_btn_function() { chooseOption(0); }
void light_radar_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_radar_view::effect_btn_up_function() { chooseOption(kDirectionBase); }
void light_radar_view::effect_btn_down_function() { chooseOption(kDirectionBase + 1); }
// Speed and brightness go out as a field with the plain slider value, not as an option code.
void light_radar_view::effect_speed_slider_function(int value) { emitValue({kv::pages::EffectField::Speed, value}); }
void light_radar_view::effect_brigtness_slider_function(int value) { emitValue({kv::pages::EffectField::Brightness, value}); }
void light_radar_view::scan_change_function(int code) { restoreOption(code); }
// Direction 1 becomes kDirectionBase + 1, the DOWN button, while 5 becomes -1, a code that no
// option in the table has. Passing the row confines the call to the direction buttons.
void light_radar_view::radar_change_direction_function(int direction)
{
    // 0 or 1; anything else leaves both direction buttons unchecked
    restoreOption(direction == 0 || direction == 1 ? kDirectionBase + direction : -1, kDirectionRow);
}
void light_radar_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_radar_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

/*
 * Sets up the scan panel from constant tables and forwards its slots to the shared panel base.
 * Option codes 0 and 1 link the table to the button slots and to the restoring slot, while the
 * slider bases link each slider row to the slots that report and set it. User choices and restored
 * ones take separate base calls.
 */
#include "lighting/pages/panels/light_scan_view.h"

#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelOption;
using kv::effects::PanelSlider;

namespace {

// Added to a slider value to form its code: speed 3 is sent as 33 and brightness 3 as 43. Speed
// values have to stay below 10 to keep clear of the brightness codes.
constexpr int kSpeedBase = 30;
constexpr int kBrightnessBase = 40;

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
// Both counts are given by hand and have to follow the table lengths.
const EffectPanelSpec kScanSpec = {
    "light_scan_view", {0, 0, 475, 220},
    {{38, 15, 42, 12}, QT_TRANSLATE_NOOP("light_scan_view", "ZONES"), QT_TRANSLATE_NOOP("light_scan_view", "ZONES")},
    kScanOptions, 2, kScanSliders, 2,
};

} // namespace

light_scan_view::light_scan_view(QWidget *parent) : EffectPanel(kScanSpec, parent) {}
void light_scan_view::effect_zones_full_btn_function() { chooseOption(0); }
void light_scan_view::effect_zones_random_btn_function() { chooseOption(1); }
void light_scan_view::effect_speed_slider_function(int value) { emitCode(kSpeedBase + value); }
void light_scan_view::effect_brigtness_slider_function(int value) { emitCode(kBrightnessBase + value); }
// Uses restoreOption(), not chooseOption() as the buttons do, and passes the option on unchecked.
void light_scan_view::scan_change_function(int option) { restoreOption(option); }
void light_scan_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
// Takes the value without its base, so a stored code of 43 would have to come in as 3.
void light_scan_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

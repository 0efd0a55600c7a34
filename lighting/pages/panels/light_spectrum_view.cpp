/*
 * Builds the spectrum panel from constant tables handed to EffectPanel: two slider rows and no
 * option buttons. Each row begins with a base number, and that same number is how the restoring
 * slots find their slider again, so the table and the slots must share the two constants.
 */
#include "lighting/pages/panels/light_spectrum_view.h"

#include <QDebug>
#include <QtGlobal>

using kv::effects::EffectPanelSpec;
using kv::effects::PanelSlider;

namespace {

constexpr int kSpeedBase = 30;
constexpr int kBrightnessBase = 40;

// Every caption has two texts, the one it is built with and the one it takes on a retranslation.
// They differ only at the fast end of the speed row: EXTREME, then FAST.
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
// The empty heading and the null option table with count 0 leave just the sliders. The closing 2
// has to match the length of kSpectrumSliders, as the pointer carries no size.
const EffectPanelSpec kSpectrumSpec = {
    "light_spectrum_view", {0, 0, 475, 220}, {{0, 0, 0, 0}, nullptr, nullptr}, nullptr, 0, kSpectrumSliders, 2,
};

} // namespace

light_spectrum_view::light_spectrum_view(QWidget *parent) : EffectPanel(kSpectrumSpec, parent) {}

void light_spectrum_view::effect_speed_slider_function(int value) { emitCode(kSpeedBase + value); }
void light_spectrum_view::effect_brigtness_slider_function(int value) { emitCode(kBrightnessBase + value); }
void light_spectrum_view::set_speed_slider(int value) { setSliderValue(kSpeedBase, value); }
void light_spectrum_view::set_brightness_slider(int value) { setSliderValue(kBrightnessBase, value); }

void light_spectrum_view::emitCode(int code)
{
    qDebug() << "light_spectrum_view slider" << code;
    emit effect_spectrum_mode_change(code);
}

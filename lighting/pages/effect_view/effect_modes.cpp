#include "lighting/pages/effect_view/effect_modes.h"

#include "lighting/pages/panels/light_cpu_view.h"
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_gyrate_view.h"
#include "lighting/pages/panels/light_marquee_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_radar_view.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "lighting/pages/panels/light_wave_view.h"

namespace kv::pages {

namespace {

using kv::effects::EffectPanel;

template <class Panel>
EffectPanel *make(QWidget *page)
{
    return new Panel(page);
}

template <class Panel, int Variant>
EffectPanel *make_variant(QWidget *page)
{
    return new Panel(Variant, page);
}

template <class Panel, void (Panel::*Signal)(int)>
QMetaObject::Connection wire(EffectPanel *panel, QObject *context, const std::function<void(int)> &report)
{
    return QObject::connect(static_cast<Panel *>(panel), Signal, context, report);
}

#define KV_PANEL(Class, Signal) &make<Class>, &wire<Class, &Class::Signal>
#define KV_PANEL_VARIANT(Class, Variant, Signal) &make_variant<Class, Variant>, &wire<Class, &Class::Signal>

// Flow (7, 20) and System Temperature on the edge (26) join with their panels.
const EffectMode kModes[kEffectModeCount] = {
    {0, "Static", 0, KV_PANEL(light_static_view, effect_static_mode_change)},
    {1, "Pulse", 1, KV_PANEL(light_pulse_view, effect_plus_mode_change)},
    {2, "Blink", 2, KV_PANEL(light_flash_view, effect_flash_mode_change)},
    {3, "Wave", 3, KV_PANEL(light_wave_view, effect_wave_mode_change)},
    {4, "Spiral Rainbow", 4, KV_PANEL(light_gyrate_view, effect_gyrate_mode_change)},
    {5, "RGB Spectrum", 5, KV_PANEL(light_spectrum_view, effect_spectrum_mode_change)},
    {6, "Reactive", 6, KV_PANEL(light_reactive_view, effect_reactive_mode_change)},
    {7, "Flow", 7, nullptr, nullptr},
    {8, "Ripple", 8, KV_PANEL(light_ripple_view, effect_ripple_mode_change)},
    {9, "Raindrops", 9, KV_PANEL(light_rain_view, effect_rain_mode_change)},
    {10, "Snake Marquee", 10, KV_PANEL_VARIANT(light_marquee_view, 0, effect_marquee_mode_change)},
    {11, "Sound  Control", 11, KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change)},
    {12, "Temp.", 12, KV_PANEL(light_cpu_view, effect_cpu_mode_change)},
    {13, "Static", 0, KV_PANEL(light_static_view, effect_static_mode_change)},
    {14, "Pulse", 1, KV_PANEL(light_pulse_view, effect_plus_mode_change)},
    {15, "Blink", 15, KV_PANEL(light_flash_view, effect_flash_mode_change)},
    {16, "Wave", 3, KV_PANEL(light_wave_view, effect_wave_mode_change)},
    {17, "Spiral Rainbow", 4, KV_PANEL(light_gyrate_view, effect_gyrate_mode_change)},
    {18, "RGB Spectrum", 5, KV_PANEL(light_spectrum_view, effect_spectrum_mode_change)},
    {19, "Reactive", 6, KV_PANEL(light_reactive_view, effect_reactive_mode_change)},
    {20, "Flow", 7, nullptr, nullptr},
    {21, "Raindrops", 9, KV_PANEL(light_rain_view, effect_rain_mode_change)},
    {22, "Scan", 22, KV_PANEL(light_scan_view, effect_scan_mode_change)},
    {23, "Streamer", 23, KV_PANEL(light_radar_view, effect_radar_mode_change)},
    {24, "Marquee", 10, KV_PANEL_VARIANT(light_marquee_view, 1, effect_marquee_mode_change)},
    {25, nullptr, 11, KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change)},
    {26, nullptr, 12, nullptr, nullptr},
};

#undef KV_PANEL
#undef KV_PANEL_VARIANT

} // namespace

const int kPanelCreationOrder[kEffectModeCount] = {0,  1,  2,  3,  4,  5,  7,  6,  8,  9,  10, 11, 12, 13,
                                                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

const EffectMode *effect_mode(int id)
{
    return id >= 0 && id < kEffectModeCount ? &kModes[id] : nullptr;
}

} // namespace kv::pages

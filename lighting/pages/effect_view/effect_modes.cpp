#include "lighting/pages/effect_view/effect_modes.h"

#include "lighting/pages/panels/light_arrow_view.h"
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

template <class Panel>
QWidget *make(QWidget *page)
{
    return new Panel(page);
}

template <class Panel, int Variant>
QWidget *make_variant(QWidget *page)
{
    return new Panel(Variant, page);
}

template <class Panel, void (Panel::*Signal)(int)>
QMetaObject::Connection wire(QWidget *panel, QObject *context, const std::function<void(int)> &report)
{
    return QObject::connect(static_cast<Panel *>(panel), Signal, context, report);
}

template <class Panel>
void retranslate(QWidget *panel)
{
    static_cast<Panel *>(panel)->change_language();
}

#define KV_PANEL(Class, Signal) &make<Class>, &wire<Class, &Class::Signal>, &retranslate<Class>
#define KV_PANEL_VARIANT(Class, Variant, Signal)                                                                    \
    &make_variant<Class, Variant>, &wire<Class, &Class::Signal>, &retranslate<Class>

const EffectMode kModes[kEffectModeCount] = {
    {0, 0, KV_PANEL(light_static_view, effect_static_mode_change)},
    {1, 1, KV_PANEL(light_pulse_view, effect_plus_mode_change)},
    {2, 2, KV_PANEL(light_flash_view, effect_flash_mode_change)},
    {3, 3, KV_PANEL(light_wave_view, effect_wave_mode_change)},
    {4, 4, KV_PANEL(light_gyrate_view, effect_gyrate_mode_change)},
    {5, 5, KV_PANEL(light_spectrum_view, effect_spectrum_mode_change)},
    {6, 6, KV_PANEL(light_reactive_view, effect_reactive_mode_change)},
    {7, 7, KV_PANEL(light_arrow_view, effect_arrow_mode_change)},
    {8, 8, KV_PANEL(light_ripple_view, effect_ripple_mode_change)},
    {9, 9, KV_PANEL(light_rain_view, effect_rain_mode_change)},
    {10, 10, KV_PANEL_VARIANT(light_marquee_view, 0, effect_marquee_mode_change)},
    {11, 11, KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change)},
    {12, 12, KV_PANEL(light_cpu_view, effect_cpu_mode_change)},
    {13, 0, KV_PANEL(light_static_view, effect_static_mode_change)},
    {14, 1, KV_PANEL(light_pulse_view, effect_plus_mode_change)},
    {15, 15, KV_PANEL(light_flash_view, effect_flash_mode_change)},
    {16, 3, KV_PANEL(light_wave_view, effect_wave_mode_change)},
    {17, 4, KV_PANEL(light_gyrate_view, effect_gyrate_mode_change)},
    {18, 5, KV_PANEL(light_spectrum_view, effect_spectrum_mode_change)},
    {19, 6, KV_PANEL(light_reactive_view, effect_reactive_mode_change)},
    {20, 7, KV_PANEL(light_arrow_view, effect_arrow_mode_change)},
    {21, 9, KV_PANEL(light_rain_view, effect_rain_mode_change)},
    {22, 22, KV_PANEL(light_scan_view, effect_scan_mode_change)},
    {23, 23, KV_PANEL(light_radar_view, effect_radar_mode_change)},
    {24, 10, KV_PANEL_VARIANT(light_marquee_view, 1, effect_marquee_mode_change)},
    {25, 11, KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change)},
    {26, 12, KV_PANEL(light_cpu_view, effect_cpu_mode_change)},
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

// Page state relays: the hub's per-type state shown on the current type's
// effect page, on the pages that have the panel. They only display.
#include "lighting/pages/light_control_view.h"

#include <QDebug>

#include <cstdint>

namespace kv::pages {

namespace {

using P = light_effect_page;

// The pages with each panel: those whose effect set has the panel's effect.
// Flash, gyrate, marquee and music are left as lists: some pages have the
// effect without its panel (the flash of 5, 7-9, 13, 16-18; the gyrate of 7,
// 9, 19; the marquee of 7, 9; the music of 8) and no row holds that.
constexpr TypeSet kAllPages = types::kPaged;
constexpr TypeSet kFlashPanel{1, 6, 12, 14, 19, 20};
constexpr TypeSet kWavePanel = types::kWave;
constexpr TypeSet kGyratePanel{0, 1, 2, 3, 4, 5, 12, 16, 17, 18, 20};
constexpr TypeSet kReactivePanel = types::kReactive;
constexpr TypeSet kKeyPanels = types::kRipple;  // flow and ripple
constexpr TypeSet kRainPanel = types::kRainMarquee;
constexpr TypeSet kMarqueePanel{0, 1, 2, 3, 4, 5, 6, 12, 13, 16, 17, 18, 19, 20};
constexpr TypeSet kMusicPanel{0, 1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 16, 17, 18};
constexpr TypeSet kEdgePanels = types::kEdge;

// Among the types 0..20, the derived panels have the pages they were drawn
// for; a model added after them takes its panels from its effect set.
constexpr std::uint32_t kFirstTypes = (1u << 21) - 1;
constexpr bool drawn_for(TypeSet derived, TypeSet pages) { return (derived.bits() & kFirstTypes) == pages.bits(); }
static_assert(drawn_for(kWavePanel, {0, 1, 5, 6, 12, 13, 14}), "wave panel pages");
static_assert(drawn_for(kReactivePanel, {0, 1, 5, 12, 14}), "reactive panel pages");
static_assert(drawn_for(kKeyPanels, {0, 1, 5, 12}), "flow and ripple panel pages");
static_assert(drawn_for(kRainPanel, {0, 1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 16, 17, 18, 19, 20}), "rain panel pages");

} // namespace

// Calls the page operation on the current type's page when the set has it.
#define KV_PAGE_RELAY(name, set, op, params, args)                                                                \
    void light_control_view::name params                                                                           \
    {                                                                                                               \
        const int t = current_type();                                                                               \
        if (!(set).has(t))                                                                                          \
            return;                                                                                                 \
        if (light_effect_page *page = effect_view(t))                                                               \
            page->op args;                                                                                          \
    }

KV_PAGE_RELAY(light_effect_view_light_reload_pattern, kAllPages, reload_pattern, (), ())
KV_PAGE_RELAY(light_effect_view_light_set_effect_pulse_view, kAllPages, set_effect_pulse_view, (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_flash_view, kFlashPanel, set_effect_flash_view, (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_wave_view, kWavePanel, set_effect_wave_view, (int m, int b, int s),
              (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_gyrate_view, kGyratePanel, set_effect_gyrate_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_spectrum_view, kAllPages, set_effect_spectrum_view, (int s, int b),
              (s, b))
KV_PAGE_RELAY(light_effect_view_light_set_effect_reactive_view, kReactivePanel, set_effect_reactive_view,
              (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_arrow_view, kKeyPanels, set_effect_arrow_view, (int m, int b, int s),
              (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_ripple_view, kKeyPanels, set_effect_ripple_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_rain_view, kRainPanel, set_effect_rain_view, (int m, int b, int s),
              (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_marquee_view, kMarqueePanel, set_effect_marquee_view,
              (int m, int m2, int b, int s), (m, m2, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_pulse_outside_view, kEdgePanels, set_effect_pulse_outside_view,
              (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_flash_outside_view, kEdgePanels, set_effect_flash_outside_view,
              (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_wave_outside_view, kEdgePanels, set_effect_wave_outside_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_gyrate_outside_view, kEdgePanels, set_effect_gyrate_outside_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_spectrum_outside_view, kEdgePanels,
              set_effect_spectrum_outside_view, (int s, int b), (s, b))
KV_PAGE_RELAY(light_effect_view_light_set_effect_reactive_outside_view, kEdgePanels,
              set_effect_reactive_outside_view, (int m, int s), (m, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_arrow_outside_view, kEdgePanels, set_effect_arrow_outside_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_rain_outside_view, kEdgePanels, set_effect_rain_outside_view,
              (int m, int b, int s), (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_marquee_outside_view, kEdgePanels, set_effect_marquee_outside_view,
              (int m, int m2, int b, int s), (m, m2, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_scan_view, kEdgePanels, set_effect_scan_view, (int m, int b, int s),
              (m, b, s))
KV_PAGE_RELAY(light_effect_view_light_set_effect_radar_view, kEdgePanels, set_effect_radar_view,
              (int m, int m2, int b, int s), (m, m2, b, s))

#undef KV_PAGE_RELAY

void light_control_view::light_effect_view_light_init_pattern()
{
    const int t = current_type();
    if (!kAllPages.has(t))
        return;
    if (light_effect_page *page = effect_view(t)) {
        page->key_r_insertcombo();
        page->key_r_base_layer_combo_function(0);
    }
}

void light_control_view::light_effect_view_light_set_effect_static_view(int mode, int bir)
{
    qDebug() << "light_effect_view_light_set_effect_static_view()" << mode << bir;
    const int t = current_type();
    if (light_effect_page *page = kAllPages.has(t) ? effect_view(t) : nullptr)
        page->set_effect_static_view(mode, bir);
}

void light_control_view::light_effect_view_light_set_effect_static_outside_view(int mode, int bir)
{
    qDebug() << "light_effect_view_light_set_effect_static_outside_view()" << mode << bir;
    const int t = current_type();
    if (light_effect_page *page = kEdgePanels.has(t) ? effect_view(t) : nullptr)
        page->set_effect_static_outside_view(mode, bir);
}

void light_control_view::light_effect_view_light_set_effect_music_view(int mode)
{
    const int t = current_type();
    light_effect_page *page = kMusicPanel.has(t) ? effect_view(t) : nullptr;
    if (!page)
        return;
    page->set_effect_music_view(mode);
    // The oldest keyboard's page keeps its own colours.
    if (!kv_catalogue::device_traits(t)->legacyKeyboard)
        page->reload_music_color(key_settings(t, EffectKind::Music).colours);
}

void light_control_view::reset_customized_color()
{
    qDebug() << "reset_customized_color()";
    const int t = current_type();
    if (!kv_catalogue::is_device_type(t))
        return;
    m_customised[t] = LedColours::filled(kv_catalogue::customised_length(t), 0, 0, 0);
    save_customized_color(t);
}

void light_control_view::reload_pattern()
{
    qDebug() << "reload_pattern()";
    light_effect_view_light_reload_pattern();
}

} // namespace kv::pages

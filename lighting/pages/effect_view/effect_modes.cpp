#include "lighting/pages/effect_view/effect_modes.h"

#include <array>
#include <utility>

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

template <class Panel, void (Panel::*Signal)(FieldValue)>
QMetaObject::Connection wire(QWidget *panel, QObject *context, const std::function<void(FieldValue)> &report)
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

using kv::effects::EffectKind;

// The panel of an effect, by the variant its rows name.
struct PanelRow {
    EffectKind kind;
    int variant;
    PanelMaker make;
    PanelWire wire;
    PanelRetranslate retranslate;
};

constexpr PanelRow kPanels[] = {
    {EffectKind::Static, 0, KV_PANEL(light_static_view, effect_static_mode_change)},
    {EffectKind::Pulse, 0, KV_PANEL(light_pulse_view, effect_plus_mode_change)},
    {EffectKind::Flash, 0, KV_PANEL(light_flash_view, effect_flash_mode_change)},
    {EffectKind::Wave, 0, KV_PANEL(light_wave_view, effect_wave_mode_change)},
    {EffectKind::Gyrate, 0, KV_PANEL(light_gyrate_view, effect_gyrate_mode_change)},
    {EffectKind::Spectrum, 0, KV_PANEL(light_spectrum_view, effect_spectrum_mode_change)},
    {EffectKind::Reactive, 0, KV_PANEL(light_reactive_view, effect_reactive_mode_change)},
    {EffectKind::Arrow, 0, KV_PANEL(light_arrow_view, effect_arrow_mode_change)},
    {EffectKind::Ripple, 0, KV_PANEL(light_ripple_view, effect_ripple_mode_change)},
    {EffectKind::Rain, 0, KV_PANEL(light_rain_view, effect_rain_mode_change)},
    {EffectKind::Marquee, 0, KV_PANEL_VARIANT(light_marquee_view, 0, effect_marquee_mode_change)},
    {EffectKind::Marquee, 1, KV_PANEL_VARIANT(light_marquee_view, 1, effect_marquee_mode_change)},
    {EffectKind::Music, 0, KV_PANEL_VARIANT(light_music_view, 0, effect_music_mode_change)},
    {EffectKind::Cpu, 0, KV_PANEL(light_cpu_view, effect_cpu_mode_change)},
    {EffectKind::Scan, 0, KV_PANEL(light_scan_view, effect_scan_mode_change)},
    {EffectKind::Radar, 0, KV_PANEL(light_radar_view, effect_radar_mode_change)},
};

constexpr int panel_index(const kv::effects::EffectRow &row)
{
    for (int i = 0; i < int(sizeof(kPanels) / sizeof(kPanels[0])); ++i) {
        if (kPanels[i].kind == row.kind && kPanels[i].variant == row.panel)
            return i;
    }
    return -1;
}

constexpr bool every_panel_row_has_a_panel()
{
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        if (row.panel != kv::effects::kNoPanel && panel_index(row) < 0)
            return false;
    }
    return true;
}

constexpr EffectMode mode_of(int id)
{
    const kv::effects::EffectRow &row = kv::effects::kEffectRows[kv::effects::row_index(id)];
    const PanelRow &panel = kPanels[panel_index(row)];
    return {id, row.reportId, panel.make, panel.wire, panel.retranslate};
}
static_assert(every_panel_row_has_a_panel(), "every effect row with a panel names one of kPanels");

template <std::size_t... I>
constexpr std::array<EffectMode, sizeof...(I)> modes(std::index_sequence<I...>)
{
    return {{mode_of(int(I))...}};
}
constexpr auto kModes = modes(std::make_index_sequence<kEffectModeCount>{});

// The mode ids in the rows' order.
constexpr std::array<int, kEffectModeCount> creation_order()
{
    std::array<int, kEffectModeCount> order{};
    std::size_t n = 0;
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        if (row.panel != kv::effects::kNoPanel)
            order[n++] = row.modeId;
    }
    return order;
}
constexpr auto kCreationOrder = creation_order();

#undef KV_PANEL
#undef KV_PANEL_VARIANT

} // namespace

const std::array<int, kEffectModeCount> &kPanelCreationOrder = kCreationOrder;

const EffectMode *effect_mode(int id)
{
    return id >= 0 && id < kEffectModeCount ? &kModes[id] : nullptr;
}

} // namespace kv::pages

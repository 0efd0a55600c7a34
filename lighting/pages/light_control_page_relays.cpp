// Page state relays: the hub's per-type state shown on the current type's
// effect page, a panel's settings on the pages that show the panel. They only
// display.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include <QDebug>

namespace kv::pages {

namespace {

constexpr TypeSet kAllPages = types::kPaged;

} // namespace

void light_control_view::light_effect_view_light_reload_pattern()
{
    const int t = current_type();
    if (!kAllPages.has(t))
        return;
    if (light_effect_page *page = effect_view(t))
        page->reload_pattern();
}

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

void light_control_view::light_effect_view_light_set_effect_view(int modeId, const EffectRecord &s)
{
    const int t = current_type();
    const EffectBinding *binding = effect_binding(modeId);
    light_effect_page *page = page_shows_panel(t, modeId) ? effect_view(t) : nullptr;
    if (!page || !binding || !binding->fill.show)
        return;
    binding->fill.show(page, s);
    // The sound-control panel also takes the type's colours, but on the
    // oldest keyboard's page, which keeps its own.
    if (kv::effects::effect_row(modeId)->kind == EffectKind::Music && !kv_catalogue::device_traits(t)->legacyKeyboard)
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

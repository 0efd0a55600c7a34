// Effect page requests: the wiring of a new page. Its reports (the effect
// choice, panel values, colour stops, pattern, colour, customised LEDs, LED
// reset, APPLY) go to the effect session as values.
#include "lighting/pages/light_control_view.h"

#include <QDebug>

namespace kv::pages {

// Connects the signals of a newly built effect page to the effect session, capturing the page's
// type where a signal does not carry it. APPLY is the exception and goes to a slot of this object.
// Which signals are wired depends on the type: stops, customised LEDs, touch and mouse region are
// each left out where they do not apply. It should run once per page, since a second run would
// deliver each report twice.
void light_control_view::connect_page(light_effect_page *page, int type)
{
    using P = light_effect_page;
    // The lambdas keep this plain pointer, so the session must exist before the first page is
    // wired and must outlive the connections.
    effect_session *s = m_session.get();
    connect(page, &P::effect_mode_set, this, [s](const PanelValue &value) { s->effect_mode_set_function(value); });
    connect(page, &P::effect_color_code, this,
            [s](int t, int r, int g, int b) { s->connect_set_coloe_code_function(t, r, g, b); });
    // The signal brings only the id; the type is fixed at wiring time, so a report is booked to
    // the page's own type even if another device is current.
    connect(page, &P::effect_control_count, this, [s, type](int id) { s->set_effect_control(type, id); });
    connect(page, &P::effect_apply_signals, this, &light_control_view::connect_apply_function);
    connect(page, &P::effect_led_reset_emit, this, [s] { s->connect_reset_function(); });
    // A page without stops (the fan-brand headset's) reports no stops, used flags or pattern.
    if (!types::kWithoutStops.has(type)) {
        connect(page, &P::effect_color_select_btn_rgb_array, this,
                [s, type](const kv::effects::ColourStops &stops) { s->color_select_btn_rgb_array(type, stops); });
        connect(page, &P::effect_r_base_layer_combo_count, this,
                [s](int pattern) { s->connect_effect_r_base_layer_combo_count_functio(pattern); });
        connect(page, &P::effect_color_select_btn_ishere, this,
                [s](const ColourStopFlags &used) { s->connect_color_select_btn_ishere_function(used); });
    }
    // The type must be in the catalogue, as its traits are used without a null test. Pages of
    // legacy keyboards end here and get no customised LED, touch or region wiring.
    if (kv_catalogue::device_traits(type)->legacyKeyboard)
        return;
    connect(page, &P::connect_effect_view_set_color_buf, this, [s](int r, int g, int b, int led, int extra) {
        s->connect_effect_view_set_color_buf_function(r, g, b, led, extra);
    });
    connect(page, &P::effect_keyboard_customized_left, this,
            [s](int led) { s->effect_keyboard_customized_left_function(led); });
    connect(page, &P::effect_keyboard_customized_right, this,
            [s](int led) { s->effect_keyboard_customized_right_function(led); });
    if (types::kSyncMasters.has(type))
        connect(page, &P::effect_keyboard_static_touch_signal, this,
                [s] { s->effect_keyboard_static_touch_signal_function(); });
    if (types::kMice.has(type))
        connect(page, &P::effect_mouse_light_set_region, this,
                [s](int region) { s->effect_mouse_light_set_region_function(region); });
}

// ------------------------------------------------------------ slots no page reaches yet

void light_control_view::connect_cmd_sand_cmd_function(const QByteArray &command)
{
    // Bytes 0 to 6 are read below, so a short command has to be refused first. A longer one passes
    // and is sent on whole.
    if (command.size() < 64) {
        qWarning() << "connect_cmd_sand_cmd_function() command of" << command.size() << "bytes, not 64 - refused";
        return;
    }
    // The casts make the bytes print as numbers from 0 to 255 instead of characters.
    qDebug() << "connect_cmd_sand_cmd_function()" << quint8(command.at(0)) << quint8(command.at(4))
             << quint8(command.at(5)) << quint8(command.at(6));
    emit effect_control_cmd(command);
}

void light_control_view::connect_wirra_is_finish() { qDebug() << "connect_wirra_is_finish() "; }

} // namespace kv::pages

// The session's stops, blanks and send flags by device type: each serves a
// fixed set of device types (device_type_sets.h) and passes the settings the page keeps for the type in
// the form the command object's method expects. Types outside the set, and
// values outside 0..20, are skipped without a message.
#include "lighting/pages/effect_session.h"

#include "lighting/pages/effect_runs.h"

#include <QDebug>

namespace kv::pages {

namespace {

bool is_mouse(int type) { return kv_catalogue::is_mouse_type(type); }

// A type with no traits entry counts as having no region colours, so the LED flush treats it like
// an ordinary device.
bool region_colours(int type)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && t->regionColours;
}

} // namespace

// Declares `cmd` in the calling function and returns from that function when the type is outside
// the set or has no command object. It needs a local named `type`, and because it expands to
// several statements it cannot be the body of an unbraced `if`.
#define KV_SERVED(set)                                                                                             \
    light_cmd_port *cmd = types::set.has(type) ? light_cmd(type) : nullptr;                                       \
    if (!cmd)                                                                                                       \
        return;

// ---------------------------------------------------------------- timers

void effect_session::light_control_cmd_light_all_timer_stop(int type, int id)
{
    // The mouse stop carries `mouse_region` as it stands at the call, so the region has to be
    // chosen first; `id` matters only for mice.
    KV_SERVED(kLitButZ7)
    if (is_mouse(type))
        cmd->call(dev::MouseModeStop{id, mouse_region});
    else
        cmd->all_timer_stop();
}

void effect_session::light_control_cmd_light_device_timer_stop(int type)
{
    KV_SERVED(kLitButZ7)
    cmd->all_timer_stop();
}

void effect_session::light_control_cmd_light_inside_timer_stop(int type)
{
    KV_SERVED(kInsideStop)
    if (types::kSyncMasters.has(type))
        cmd->inside_timer_stop();
    else
        cmd->all_timer_stop();
}

void effect_session::inside_timer_stop(int type)
{
    m_settings.disarm(type, EffectZone::Main);
    light_control_cmd_light_inside_timer_stop(type);
}

void effect_session::outside_all_timer_stop(int type)
{
    qDebug() << "outside_all_timer_stop()";
    // This comes before KV_SERVED, which may return: a type outside kEdge is still disarmed and
    // only the device call is skipped.
    m_settings.disarm(type, EffectZone::Edge);
    KV_SERVED(kEdge)
    cmd->outside_all_timer_stop();
}

// ---------------------------------------------------------------- blanks and the LED flush

void effect_session::light_control_cmd_light_set_led_full(int type, int r, int g, int b)
{
    KV_SERVED(kLit)
    if (types::kLedFullOwn.has(type))
        cmd->call(dev::LedFull{r, g, b});
    else
        cmd->set_full_static_color(r, g, b);
}

void effect_session::light_control_cmd_light_set_led_outside_full(int r, int g, int b)
{
    const int type = current_type();
    KV_SERVED(kEdge)
    cmd->set_full_outside_color(r, g, b);
}

void effect_session::light_control_cmd_light_set_led_flush()
{
    const int type = current_type();
    // These types never reach LedFlush here. The static key-area effect is applied again with
    // `mouse_region` at 4, and the region is then left at 1 whatever it held before, even when no
    // static run is found.
    if (region_colours(type)) {
        mouse_region = 4;
        if (const EffectRun *run = effect_run(EffectSettingsStore::mode_id_of(EffectKind::Static, EffectZone::Main)))
            apply_by_rows(type, *run);
        mouse_region = 1;
        return;
    }
    KV_SERVED(kLedFlush)
    cmd->call(dev::LedFlush{});
}

// ---------------------------------------------------------------- send flags

void effect_session::set_keyboard_can_sync()
{
    const int type = current_type();
    if (!types::kSyncMasters.has(type))
        return;
    // Each master is told, not just the current one, so the flag moves: if the masters were 1, 2
    // and 3 and the current type 2, they would get false, true, false.
    for (int keyboard : types::kSyncMasters) {
        if (light_cmd_port *cmd = light_cmd(keyboard))
            cmd->call(dev::CanSync{keyboard == type});
    }
}

void effect_session::set_send_cmd_flag(bool on)
{
    const int type = current_type();
    if (!types::kSyncMasters.has(type))
        return;
    // Only the current master's flag changes; the other masters keep theirs.
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->set_send_cmd_flag(on);
}

#undef KV_SERVED

} // namespace kv::pages

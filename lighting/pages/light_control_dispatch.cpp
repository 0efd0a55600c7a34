// Device-type dispatch: each dispatcher serves a fixed set of device types
// (device_type_sets.h) and passes the settings the page keeps for the type in
// the form the command object's method expects. Types outside the set, and
// values outside 0..20, are skipped without a message.
#include "lighting/pages/light_control_view.h"

#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv::pages {

namespace {

// Forwards the page's lighting calls to the command object of one device type. A typical
// dispatcher resolves that object through KV_SERVED, reads the main-zone or edge-zone record of
// the effect, and picks the mouse or the general form of the call. Flash and pulse are split over
// separate methods: one passes mode and colour, one the customised colours, one starts the timer.
// Mouse calls share mouse_region, which the LED flush changes for the length of one call.
bool is_mouse(int type) { return kv_catalogue::is_mouse_type(type); }

bool region_colours(int type)
{
    // The lookup can yield null for a type without traits; that counts as having no region
    // colours.
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && t->regionColours;
}

} // namespace

// Expands to a declaration of cmd and an early return, so it needs a variable named type in scope
// and fits once per function body. The set is tested before light_cmd() is called, and a null
// command object ends the dispatcher the same way as a type outside the set.
#define KV_SERVED(set)                                                                                             \
    light_cmd_port *cmd = types::set.has(type) ? light_cmd(type) : nullptr;                                       \
    if (!cmd)                                                                                                       \
        return;

// ---------------------------------------------------------------- timers

void light_control_view::light_control_cmd_light_all_timer_stop(int type)
{
    // For a mouse the stop depends on both the mode now in force and the selected region; other
    // types stop all timers at once.
    KV_SERVED(kLitButZ7)
    if (is_mouse(type))
        cmd->mouse_timer_stop_by_mode(light_control_view_mode(type), mouse_region);
    else
        cmd->all_timer_stop();
}

void light_control_view::light_control_cmd_light_device_timer_stop(int type)
{
    KV_SERVED(kLitButZ7)
    cmd->all_timer_stop();
}

void light_control_view::light_control_cmd_light_inside_timer_stop(int type)
{
    // Sync masters stop their inside timer apart from the rest; every other type in the set falls
    // back to stopping all timers.
    KV_SERVED(kInsideStop)
    if (types::kSyncMasters.has(type))
        cmd->inside_timer_stop();
    else
        cmd->all_timer_stop();
}

void light_control_view::inside_timer_stop(int type)
{
    // Disarming comes before the dispatcher's set test, so the main zone is disarmed even for a
    // type that has no command object.
    m_settings.disarm(type, EffectZone::Main);
    light_control_cmd_light_inside_timer_stop(type);
}

void light_control_view::outside_all_timer_stop(int type)
{
    qDebug() << "outside_all_timer_stop()";
    // Must stay above KV_SERVED, which may return: the edge zone is disarmed for types outside
    // kEdge too.
    m_settings.disarm(type, EffectZone::Edge);
    KV_SERVED(kEdge)
    cmd->outside_all_timer_stop();
}

// ---------------------------------------------------------------- static and customised

void light_control_view::light_control_cmd_light_customized_apply(int type)
{
    KV_SERVED(kLit)
    cmd->customized_apply();
}

void light_control_view::light_control_cmd_light_set_customized_color(int type)
{
    // The brightness level travels as its own argument next to the unscaled customised colours,
    // unlike the full static colour, where it is worked into r, g and b beforehand.
    KV_SERVED(kLit)
    if (is_mouse(type))
        cmd->set_mouse_customized_color(mouse_region, customised_copy(type), key_settings(type, EffectKind::Static).bir);
    else
        cmd->set_customized_color(customised_copy(type), key_settings(type, EffectKind::Static).bir);
}

void light_control_view::light_control_cmd_light_set_customized_outside_color(int type)
{
    KV_SERVED(kEdge)
    cmd->set_customized_outside_color(customised_copy(type), edge_settings(type, EffectKind::Static).bir);
}

void light_control_view::light_control_cmd_light_set_full_static_color(int type)
{
    KV_SERVED(kLit)
    const EffectRecord &s = key_settings(type, EffectKind::Static);
    // Neither static call below takes a brightness argument, so the level has to be applied to the
    // colour here.
    const int r = scale_by_level(s.r, s.bir), g = scale_by_level(s.g, s.bir), b = scale_by_level(s.b, s.bir);
    if (is_mouse(type))
        cmd->set_full_mouse_static_color(mouse_region, r, g, b);
    else
        cmd->set_full_static_color(r, g, b);
}

void light_control_view::light_control_cmd_light_set_full_static_outside_color(int type)
{
    KV_SERVED(kEdge)
    const LightColour c = colour_of(type);
    // Only the level comes from the edge record; the colour itself is the one colour_of() gives
    // for the type, not the record's r, g and b.
    const int bir = edge_settings(type, EffectKind::Static).bir;
    cmd->set_full_outside_color(scale_by_level(c.r, bir), scale_by_level(c.g, bir),
                                scale_by_level(c.b, bir));
}

void light_control_view::light_control_cmd_light_set_led_full(int type, int r, int g, int b)
{
    // The colour goes out as given, without brightness scaling, so a caller's 0, 0, 0 reaches the
    // device as black whatever level is stored.
    KV_SERVED(kLit)
    if (types::kLedFullOwn.has(type))
        cmd->set_led_full(r, g, b);
    else
        cmd->set_full_static_color(r, g, b);
}

void light_control_view::light_control_cmd_light_set_led_outside_full(int r, int g, int b)
{
    // No type is passed in, so the call acts on the device in use according to the profile data at
    // this moment.
    const int type = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    KV_SERVED(kEdge)
    cmd->set_full_outside_color(r, g, b);
}

void light_control_view::light_control_cmd_light_set_led_flush()
{
    const int type = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    // Types with region colours are flushed by applying the static effect again with region 4
    // selected. This branch returns before the set test, so such a type need not be in kLedFlush.
    // Region 1 is selected afterwards, whatever was selected before.
    if (region_colours(type)) {
        mouse_region = 4;
        apply_effect_static(type);
        mouse_region = 1;
        return;
    }
    KV_SERVED(kLedFlush)
    cmd->set_led_flush();
}

// ---------------------------------------------------------------- flash

void light_control_view::light_control_cmd_light_apply_flash_function(int type)
{
    // The mouse call carries region and speed but no sync flag; the other form carries type and
    // sync but no speed, which reaches it only through the value given to start_flash().
    KV_SERVED(kFlash)
    const EffectRecord &s = key_settings(type, EffectKind::Flash);
    const int r = scale_by_level(s.r, s.bir), g = scale_by_level(s.g, s.bir), b = scale_by_level(s.b, s.bir);
    if (is_mouse(type))
        cmd->apply_mouse_flash_function(mouse_region, s.mode, s.speed, r, g, b);
    else
        cmd->apply_flash_function(type, s.mode, r, g, b, s.sync);
}

void light_control_view::light_control_cmd_light_apply_flash_outside_function(int type)
{
    KV_SERVED(kEdge)
    const LightColour c = colour_of(type);
    const EffectRecord &s = edge_settings(type, EffectKind::Flash);
    cmd->apply_flash_outside_function(type, s.mode, scale_by_level(c.r, s.bir), scale_by_level(c.g, s.bir),
                                      scale_by_level(c.b, s.bir), s.sync);
}

void light_control_view::light_control_cmd_light_set_flash_customized_color(int type)
{
    // The choice rests on the region trait and not on is_mouse(), so a mouse without region
    // colours takes the plain call.
    KV_SERVED(kFlash)
    if (region_colours(type))
        cmd->set_mouse_flash_customized_color(mouse_region, customised_copy(type));
    else
        cmd->set_flash_customized_color(customised_copy(type));
}

void light_control_view::light_control_cmd_light_set_flash_outside_customized_color(int type)
{
    KV_SERVED(kEdge)
    cmd->set_flash_outside_customized_color(customised_copy(type));
}

void light_control_view::light_control_cmd_light_start_flash(int type)
{
    // A higher speed level gives a smaller number: level 0 gives 850, level 2 gives 550 and level
    // 4 gives 250. Mice get a fixed 250 because their speed was already passed with the flash
    // settings.
    KV_SERVED(kFlash)
    cmd->start_flash(is_mouse(type) ? 250 : 850 - 150 * key_settings(type, EffectKind::Flash).speed);
}

void light_control_view::light_control_cmd_light_start_flash_outside(int type)
{
    // Same scale as the main zone, but read from the edge record, so keys and edge can flash at
    // different speeds.
    KV_SERVED(kEdge)
    cmd->start_flash_outside(850 - 150 * edge_settings(type, EffectKind::Flash).speed);
}

// ---------------------------------------------------------------- pulse

void light_control_view::light_control_cmd_light_apply_plus_function(int type)
{
    KV_SERVED(kLit)
    const EffectRecord &s = key_settings(type, EffectKind::Pulse);
    const int r = scale_by_level(s.r, s.bir), g = scale_by_level(s.g, s.bir), b = scale_by_level(s.b, s.bir);
    if (is_mouse(type))
        cmd->apply_mouse_plus_function(mouse_region, s.mode, s.speed, r, g, b);
    else
        cmd->apply_plus_function(type, s.mode, r, g, b, s.sync);
}

void light_control_view::light_control_cmd_light_apply_plus_outside_function(int type)
{
    KV_SERVED(kEdge)
    const LightColour c = colour_of(type);
    const EffectRecord &s = edge_settings(type, EffectKind::Pulse);
    cmd->apply_plus_outside_function(type, s.mode, scale_by_level(c.r, s.bir), scale_by_level(c.g, s.bir),
                                     scale_by_level(c.b, s.bir), s.sync);
}

void light_control_view::light_control_cmd_light_set_plus_customized_color(int type)
{
    KV_SERVED(kLit)
    if (region_colours(type))
        cmd->set_mouse_plus_customized_color(mouse_region, customised_copy(type));
    else
        cmd->set_plus_customized_color(customised_copy(type));
}

void light_control_view::light_control_cmd_light_set_plus_outside_customized_color(int type)
{
    KV_SERVED(kEdge)
    cmd->set_plus_outside_customized_color(customised_copy(type));
}

void light_control_view::light_control_cmd_light_start_pluse(int type)
{
    // Level 0 gives 95 and level 4 gives 35. Mice use a fixed 35, as apply_mouse_plus_function()
    // has already taken their speed.
    KV_SERVED(kLit)
    cmd->start_pluse(is_mouse(type) ? 35 : 95 - 15 * key_settings(type, EffectKind::Pulse).speed);
}

void light_control_view::light_control_cmd_light_start_pluse_outside(int type)
{
    KV_SERVED(kEdge)
    cmd->start_pluse_outside(95 - 15 * edge_settings(type, EffectKind::Pulse).speed);
}

// ---------------------------------------------------------------- wave, spiral rainbow, spectrum

// ---------------------------------------------------------------- snake marquee, raindrop

// ---------------------------------------------------------------- radar, scan (edge only)

#undef KV_SERVED

} // namespace kv::pages

/*
 * Routes flash settings to one of two computers, main LEDs or edge strip, and starts or stops the
 * matching zone. The setters only store values; no frames run until a run slot starts the zone.
 * Settings can arrive through the slots or as a variant through apply(), which ends in the same
 * slots. Mouse regions share the main zone, so a record of the running regions decides when that
 * zone may stop.
 */
#include "lighting/effects/flash/light_flash_cmd.h"

using namespace kv::effects;

light_flash_cmd::light_flash_cmd(QObject *parent)
    : EffectController(EffectKind::Flash, parent), compute_(new light_flash_compute), outsideCompute_(new light_flash_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

void light_flash_cmd::set_flash_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    compute_->set_flash_mode_flag(device, r, g, b, flag, mode);
}

void light_flash_cmd::set_flash_customized_color(const LedColours &colours)
{
    compute_->set_flash_customized_color(colours);
}

void light_flash_cmd::set_flash_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    outsideCompute_->set_flash_outside_mode_flag(device, r, g, b, flag, mode);
}

void light_flash_cmd::set_flash_outside_customized_color(const LedColours &colours)
{
    outsideCompute_->set_flash_outside_customized_color(colours);
}

void light_flash_cmd::set_flash_mouse_mode_flag(int device, int region, int mode, int speed, int r, int g, int b)
{
    // Marks the region as running, which mode_mouse_flash_stop later checks, and passes the
    // settings on under the index handed to the lambda.
    regions_.set(region, true,
                 [&](int i) { compute_->set_flash_mosue_mode_flag(device, r, g, b, i, mode, speed); });
}

bool light_flash_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const bool edge = zone == EffectZone::Edge;
    // get_if gives null unless the variant holds this type, so at most one of these branches
    // applies.
    if (const auto *s = std::get_if<FlashSettings>(&settings)) {
        if (edge)
            set_flash_outside_mode_flag(s->device, s->r, s->g, s->b, s->sync, s->mode);
        else
            set_flash_mode_flag(s->device, s->r, s->g, s->b, s->sync, s->mode);
        return true;
    }
    if (const auto *s = std::get_if<FlashColours>(&settings)) {
        if (edge)
            set_flash_outside_customized_color(s->colours);
        else
            set_flash_customized_color(s->colours);
        return true;
    }
    // Regions exist on the main LEDs only, so an edge call falls through to false. The device
    // number is the controller's own.
    if (const auto *s = std::get_if<FlashRegionSettings>(&settings); s && !edge) {
        set_flash_mouse_mode_flag(deviceType(), s->region, s->mode, s->speed, s->r, s->g, s->b);
        return true;
    }
    // Colours by region, on a device that takes its customised colours so
    // (the wireless mouse): the computer takes them whole.
    if (const auto *s = std::get_if<FlashRegionColours>(&settings); s && !edge && takesRegionColours()) {
        // Replaces the whole colour table, not just one region's part.
        set_flash_customized_color(s->colours);
        return true;
    }
    // Tells the caller that nothing was changed: another effect's settings, or a region form that
    // this zone or device does not take.
    return false;
}

void light_flash_cmd::mode_flash_run(int periodMs) { startZone(EffectZone::Main, periodMs); }

void light_flash_cmd::mode_flash_stop() { stopZone(EffectZone::Main); }

void light_flash_cmd::mode_flash_outside_run(int periodMs) { startZone(EffectZone::Edge, periodMs); }

void light_flash_cmd::mode_flash_outside_stop() { stopZone(EffectZone::Edge); }

void light_flash_cmd::mode_mouse_flash_stop(int region)
{
    // The region is cleared first, then the rest are checked. With regions 0 and 2 flashing,
    // stopping 0 keeps the zone running and stopping 2 ends it. If set() returns false, the zone
    // is left as it is.
    if (regions_.set(region, false, [this](int i) { compute_->set_mouse_flash_stop(i); }) && !regions_.any())
        stopZone(EffectZone::Main);
}

void light_flash_cmd::deliverFan(int r, int g, int b) { emit cmd_change_wirra_all_color(r, g, b); }

kv::effects::EffectController *kv::effects::make_flash_controller(QObject *owner)
{
    return new light_flash_cmd(owner);
}

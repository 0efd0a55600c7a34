/*
 * Passes pulse settings to two computers, one for the main zone and one for the edge zone, and
 * starts or stops those zones. apply sorts incoming settings by kind and zone and calls the
 * matching slot. Mouse regions share the main computer and the main zone, so regions_ records
 * which of them run and decides when that zone may stop. Setting a mode or colour starts nothing;
 * the run slots do that.
 */
#include "lighting/effects/pulse/light_pulse_cmd.h"

using namespace kv::effects;

light_pulse_cmd::light_pulse_cmd(QObject *parent)
    : EffectController(EffectKind::Pulse, parent), compute_(new light_pulse_compute), outsideCompute_(new light_pulse_outside_compute)
{
    // Binds each computer to its zone, so the run and stop slots below need to name only the zone.
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

bool light_pulse_cmd::mouse_region_running(int region) const
{
    return regions_.running(region);
}

void light_pulse_cmd::set_plus_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    compute_->set_plus_mode_flag(device, r, g, b, flag, mode);
}

void light_pulse_cmd::set_plus_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode)
{
    outsideCompute_->set_plus_outside_mode_flag(device, r, g, b, flag, mode);
}

void light_pulse_cmd::set_plus_customized_color(const LedColours &colours) { compute_->set_plus_customized_color(colours); }

void light_pulse_cmd::set_plus_outside_customized_color(const LedColours &colours)
{
    outsideCompute_->set_plus_customized_color(colours);
}

void light_pulse_cmd::set_plus_mouse_mode_flag(int device, int r, int g, int b, int region, int mode, int speed)
{
    // The computer is told only if the region flags accept the change. Its parameters come in
    // another order, with region, mode and speed before the colour; all are ints, so the compiler
    // would not notice a swap.
    if (regions_.set(region, true))
        compute_->set_mouse_plus_mode_flag(device, region, mode, speed, r, g, b);
}

void light_pulse_cmd::mode_plus_run(int periodMs) { startZone(EffectZone::Main, periodMs); }

void light_pulse_cmd::mode_plus_stop() { stopZone(EffectZone::Main); }

void light_pulse_cmd::mode_plus_outside_run(int periodMs) { startZone(EffectZone::Edge, periodMs); }

void light_pulse_cmd::mode_plus_outside_stop() { stopZone(EffectZone::Edge); }

void light_pulse_cmd::mode_mouse_plus_stop(int region)
{
    if (!regions_.set(region, false))
        return;
    compute_->set_mouse_plus_stop(region);
    // The zone serves all regions, so it stops only with the last one: with regions 0 and 1
    // running, stopping 0 leaves it on and stopping 1 ends it.
    if (!regions_.any())
        stopZone(EffectZone::Main);
}

bool light_pulse_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // A zone other than Edge is handled as the main zone in the branches below.
    const bool edge = zone == EffectZone::Edge;
    if (const auto *s = std::get_if<PulseSettings>(&settings)) {
        if (edge)
            set_plus_outside_mode_flag(s->device, s->r, s->g, s->b, s->sync, s->mode);
        else
            set_plus_mode_flag(s->device, s->r, s->g, s->b, s->sync, s->mode);
        return true;
    }
    if (const auto *s = std::get_if<PulseColours>(&settings)) {
        if (edge)
            set_plus_outside_customized_color(s->colours);
        else
            set_plus_customized_color(s->colours);
        return true;
    }
    // Regions exist only on the main computer, so region settings for the edge fall through to
    // false. The device comes from the controller, as these settings are applied without one of
    // their own.
    if (const auto *s = std::get_if<PulseRegionSettings>(&settings); s && !edge) {
        set_plus_mouse_mode_flag(deviceType(), s->r, s->g, s->b, s->region, s->mode, s->speed);
        return true;
    }
    // Colours by region, on a device that takes its customised colours so
    // (the wireless mouse): the computer takes them whole.
    if (const auto *s = std::get_if<PulseRegionColours>(&settings); s && !edge && takesRegionColours()) {
        set_plus_customized_color(s->colours);
        return true;
    }
    return false;
}

void light_pulse_cmd::deliverFan(int r, int g, int b) { emit cmd_change_wirra_all_color(r, g, b); }

kv::effects::EffectController *kv::effects::make_pulse_controller(QObject *owner)
{
    return new light_pulse_cmd(owner);
}

/*
 * Runs the colour cycle on two independent zones, each with its own computer and stored speed.
 * Settings go to the computer first and a separate start reads the speed to set the timer. Mouse
 * regions share the main zone's timer, so that zone is stopped when the last region flag is
 * cleared.
 */
#include "lighting/effects/spectrum/light_spectrum_cmd.h"

#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

namespace {
// The result indexes speed_, so zone values must stay below kZoneCount.
int zoneIndex(EffectZone zone) { return static_cast<int>(zone); }
} // namespace

light_spectrum_cmd::light_spectrum_cmd(QObject *parent)
    : EffectController(EffectKind::Spectrum, parent), compute_(new light_spectrum_compute),
      outsideCompute_(new light_spectrum_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

bool light_spectrum_cmd::mouse_region_running(int region) const { return regions_.running(region); }

int light_spectrum_cmd::zone_period_ms(EffectZone zone) const
{
    return rowPeriodMs(zone, speed_[zoneIndex(zone)]);
}

void light_spectrum_cmd::mode_spectrum_set(int device, bool sync, int speed, int bir)
{
    // The speed stays here because it affects the timer and not the colours; mode_spectrum turns
    // it into a period when it starts the zone.
    speed_[zoneIndex(EffectZone::Main)] = speed;
    compute_->set_wirra_link_flag(device, sync, bir);
}

void light_spectrum_cmd::mode_spectrum(int)
{
    qCDebug(lcEffects) << "light_spectrum_cmd mode_spectrum()";
    startZone(EffectZone::Main, zone_period_ms(EffectZone::Main));
}

void light_spectrum_cmd::mode_spectrum_stop() { stopZone(EffectZone::Main); }

void light_spectrum_cmd::mode_spectrum_outside_set(int device, bool, int speed, int bir)
{
    speed_[zoneIndex(EffectZone::Edge)] = speed;
    outsideCompute_->set_spectrum_mode(device, bir);
}

void light_spectrum_cmd::mode_spectrum_outside()
{
    startZone(EffectZone::Edge, zone_period_ms(EffectZone::Edge));
}

void light_spectrum_cmd::mode_spectrum_outside_stop() { stopZone(EffectZone::Edge); }

void light_spectrum_cmd::set_spectrum_mouse_flag(int device, int region, int bir, int speed)
{
    qCDebug(lcEffects) << "light_spectrum_cmd set_spectrum_mouse_flag region" << region << "brightness" << bir
                       << "speed" << speed;
    // The computer is updated only when the flag set reports success. No timer is started here;
    // that is left to start.
    if (regions_.set(region, true))
        compute_->set_spectrum_mouse_mode_flag(device, region, bir, speed);
}

void light_spectrum_cmd::mode_mouse_spectrum_stop(int region)
{
    // The callback disables regions in the computer, and the zone stops once no flag remains. With
    // regions 1 and 2 running, stopping 1 leaves the timer on for 2.
    if (regions_.set(region, false, [this](int i) { compute_->set_mouse_spectrum_stop(i); }) && !regions_.any())
        stopZone(EffectZone::Main);
}

bool light_spectrum_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const bool edge = zone == EffectZone::Edge;
    if (const auto *s = std::get_if<SpectrumSettings>(&settings)) {
        if (edge)
            mode_spectrum_outside_set(s->device, s->sync, s->speed, s->bir);
        else
            mode_spectrum_set(s->device, s->sync, s->speed, s->bir);
        return true;
    }
    // The edge strip has no mouse regions, so region settings for it fall through to false and
    // change nothing.
    if (const auto *s = std::get_if<SpectrumRegion>(&settings); s && !edge) {
        set_spectrum_mouse_flag(s->device, s->region, s->bir, s->speed);
        return true;
    }
    return false;
}

void light_spectrum_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Edge)
        mode_spectrum_outside();
    else
        mode_spectrum(0);
}

void light_spectrum_cmd::deliverFan(int r, int g, int b) { emit cmd_change_wirra_full_color(r, g, b); }

kv::effects::EffectController *kv::effects::make_spectrum_controller(QObject *owner)
{
    return new light_spectrum_cmd(owner);
}

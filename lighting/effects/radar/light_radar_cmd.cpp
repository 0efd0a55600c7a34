/*
 * Passes radar settings to the strip's computer and runs the edge zone at a period taken from the
 * stored speed. Settings and timing are separate: set_radar_mode restarts the sweep but leaves a
 * running zone's period alone until mode_radar is called.
 */
#include "lighting/effects/radar/light_radar_cmd.h"

using namespace kv::effects;

light_radar_cmd::light_radar_cmd(QObject *parent) : EffectController(EffectKind::Radar, parent), compute_(new light_radar_outside_compute)
{
    attachComputer(EffectZone::Edge, compute_);
}

int light_radar_cmd::period_ms() const { return rowPeriodMs(EffectZone::Edge, speed_); }

void light_radar_cmd::set_radar_mode(int device, int mode, int r, int g, int b, int speed, int brightness,
                                     int direction)
{
    speed_ = speed;
    compute_->set_radar_mode(device, mode, r, g, b, brightness, direction);
}

void light_radar_cmd::mode_radar()
{
    startZone(EffectZone::Edge, period_ms());
    // A running radar takes the new period at once.
    retimeZone(EffectZone::Edge, period_ms());
}

void light_radar_cmd::mode_radar_stop() { stopZone(EffectZone::Edge); }

bool light_radar_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // get_if gives null when the variant holds another effect's settings; those, and any zone but
    // the edge, are refused before anything is stored.
    const auto *s = std::get_if<RadarSettings>(&settings);
    if (!s || zone != EffectZone::Edge)
        return false;
    set_radar_mode(s->device, s->mode, s->r, s->g, s->b, s->speed, s->bir, s->mode2);
    return true;
}

void light_radar_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Edge)
        mode_radar();
}

kv::effects::EffectController *kv::effects::make_radar_controller(QObject *owner)
{
    return new light_radar_cmd(owner);
}

/*
 * Runs the marquee on two independent zones, the key area and the edge, each with its own computer
 * and stored speed. apply() routes the settings to the zone's setter, which keeps the speed and
 * passes the rest to the computer. start() derives the timer period from the kept speed, so
 * settings must be applied before it for a new speed to count.
 */
#include "lighting/effects/marquee/light_marquee_cmd.h"

using namespace kv::effects;

light_marquee_cmd::light_marquee_cmd(QObject *parent)
    : EffectController(EffectKind::Marquee, parent), compute_(new light_marquee_compute),
      outsideCompute_(new light_marquee_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

int light_marquee_cmd::speed(EffectZone zone) const { return zone == EffectZone::Edge ? outsideSpeed_ : speed_; }

void light_marquee_cmd::set_marquee_color(int device, int mode, int direction, bool flag, int speed, int brightness,
                                          int r, int g, int b)
{
    setDeviceType(device);
    speed_ = speed;
    // The computer takes the colour before the brightness, unlike this slot; all are plain
    // integers, so a swapped order would still compile.
    compute_->set_marquee_color(device, mode, direction, r, g, b, brightness, flag ? 1 : 0);
}

void light_marquee_cmd::set_marquee_outside_color(int device, int mode, int direction, bool flag, int speed,
                                                  int brightness, int r, int g, int b)
{
    outsideSpeed_ = speed;
    outsideCompute_->set_marquee_color(device, mode, direction, r, g, b, brightness, flag);
}

bool light_marquee_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const auto *s = std::get_if<MarqueeSettings>(&settings);
    if (!s)
        return false;
    // The settings' mode2, sync and bir arrive as direction, flag and brightness. Any zone other
    // than Edge is handled as the key area.
    if (zone == EffectZone::Edge)
        set_marquee_outside_color(s->device, s->mode, s->mode2, s->sync, s->speed, s->bir, s->r, s->g, s->b);
    else
        set_marquee_color(s->device, s->mode, s->mode2, s->sync, s->speed, s->bir, s->r, s->g, s->b);
    return true;
}

void light_marquee_cmd::start(EffectZone zone, int)
{
    startZone(zone, rowDevicePeriodMs(zone, speed(zone)));
}

// The -1 only fills a parameter that start() ignores.
void light_marquee_cmd::mode_marquee() { start(EffectZone::Main, -1); }

void light_marquee_cmd::mode_marquee_stop() { stopZone(EffectZone::Main); }

void light_marquee_cmd::mode_marquee_wirra_stop() { pauseZone(EffectZone::Main); }

void light_marquee_cmd::mode_marquee_outside() { start(EffectZone::Edge, -1); }

void light_marquee_cmd::mode_marquee_outside_stop() { stopZone(EffectZone::Edge); }

kv::effects::EffectController *kv::effects::make_marquee_controller(QObject *owner)
{
    return new light_marquee_cmd(owner);
}

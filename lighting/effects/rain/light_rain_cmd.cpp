/*
 * Routes rain settings to the computer of the addressed zone and starts or stops that zone's
 * frames. The main and edge zones keep separate speeds and computers, so either can run without
 * the other; the pad controller does the same for a main zone alone. The set methods only store
 * the speed, and start works out the period from it, so settings have to come first for a start to
 * use them.
 */
#include "lighting/effects/rain/light_rain_cmd.h"

using namespace kv::effects;

light_rain_cmd::light_rain_cmd(QObject *parent)
    : EffectController(EffectKind::Rain, parent), compute_(new light_rain_compute), outsideCompute_(new light_rain_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

// Any zone other than the edge reports the main speed.
int light_rain_cmd::speed(EffectZone zone) const { return zone == EffectZone::Edge ? outsideSpeed_ : speed_; }

void light_rain_cmd::set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link)
{
    setDeviceType(device);
    speed_ = speed;
    compute_->set_rain(device, mode, r, g, b, speed, brightness, link);
}

void light_rain_cmd::set_rain_outside(int device, int mode, int r, int g, int b, int speed, int brightness)
{
    outsideSpeed_ = speed;
    outsideCompute_->set_rain_outside(device, mode, r, g, b, speed, brightness);
}

bool light_rain_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // Null when the variant holds another effect's settings; nothing is changed then and the
    // caller gets false.
    const auto *s = std::get_if<RainSettings>(&settings);
    if (!s)
        return false;
    // The edge call takes no link value, so the sync setting reaches the main zone only.
    if (zone == EffectZone::Edge)
        set_rain_outside(s->device, s->mode, s->r, s->g, s->b, s->speed, s->bir);
    else
        set_rain(s->device, s->mode, s->r, s->g, s->b, s->speed, s->bir, s->sync);
    return true;
}

void light_rain_cmd::start(EffectZone zone, int) { startZone(zone, rowDevicePeriodMs(zone, speed(zone))); }

// The -1 is a filler: start ignores its period argument and uses the stored speed.
void light_rain_cmd::mode_rain() { start(EffectZone::Main, -1); }

void light_rain_cmd::mode_rain_stop() { stopZone(EffectZone::Main); }

void light_rain_cmd::mode_rain_outside() { start(EffectZone::Edge, -1); }

void light_rain_cmd::mode_rain_outside_stop() { stopZone(EffectZone::Edge); }

light_rain_pad_cmd::light_rain_pad_cmd(QObject *parent)
    : EffectController(EffectKind::Rain, parent), compute_(new light_rain_compute_ZaZivevUre)
{
    attachComputer(EffectZone::Main, compute_);
}

void light_rain_pad_cmd::set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link)
{
    setDeviceType(device);
    speed_ = speed;
    compute_->set_rain(device, mode, r, g, b, speed, brightness, link);
}

bool light_rain_pad_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // Unlike the two-zone controller, which treats every zone but the edge as main, this one
    // refuses all zones except main.
    const auto *s = std::get_if<RainSettings>(&settings);
    if (!s || zone != EffectZone::Main)
        return false;
    set_rain(s->device, s->mode, s->r, s->g, s->b, s->speed, s->bir, s->sync);
    return true;
}

void light_rain_pad_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Main)
        startZone(zone, rowDevicePeriodMs(zone, speed_));
}

void light_rain_pad_cmd::mode_rain() { start(EffectZone::Main, -1); }

void light_rain_pad_cmd::mode_rain_stop() { stopZone(EffectZone::Main); }

kv::effects::EffectController *kv::effects::make_rain_controller(QObject *owner)
{
    return new light_rain_cmd(owner);
}

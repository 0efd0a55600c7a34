#include "lighting/effects/wave/light_wave_cmd.h"

#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

namespace {
constexpr int kWaveModeId = 3;
}

light_wave_cmd::light_wave_cmd(QObject *parent)
    : EffectController(parent), compute_(new light_wave_compute), outsideCompute_(new light_wave_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

void light_wave_cmd::mode_wave_set(int device, const ColourStops &stops, int direction, bool sync, int speed,
                                   int brightness)
{
    qCDebug(lcEffects) << "wave set: direction" << direction << "speed" << speed;
    device_ = device;
    sync_ = sync;
    key_ = Zone{wave_color_compute(stops), direction, speed, brightness};
}

void light_wave_cmd::mode_wave_outside_set(int device, const ColourStops &stops, int direction, bool sync, int speed,
                                           int brightness)
{
    qCDebug(lcEffects) << "wave edge set: direction" << direction << "device" << device;
    device_ = device;
    sync_ = sync;
    edge_ = Zone{wave_color_compute(stops), direction, speed, brightness};
}

void light_wave_cmd::restart(EffectZone zone, int speed)
{
    const EffectDescriptor *d = effectDescriptor(kWaveModeId);
    const int period = d ? effectPeriodMs(*d, zone, speed, device_) : 0;
    startZone(zone, period);
    // A start of a running zone takes the new period at once.
    if (QTimer *t = zoneTimer(zone); t && t->isActive() && period > 0)
        t->start(period);
}

void light_wave_cmd::mode_wave()
{
    compute_->mode_wave_set_color_and_mode(device_, key_.gradient, key_.direction, sync_, key_.brightness);
    restart(EffectZone::Main, key_.speed);
}

void light_wave_cmd::mode_wave_stop() { stopZone(EffectZone::Main); }

void light_wave_cmd::mode_wave_outside()
{
    outsideCompute_->mode_wave_set_color_and_mode(device_, edge_.gradient, edge_.direction, edge_.brightness);
    restart(EffectZone::Edge, edge_.speed);
}

void light_wave_cmd::mode_wave_outside_stop() { stopZone(EffectZone::Edge); }

void light_wave_cmd::set_keyboard_view_color(const ColourStops &stops)
{
    compute_->set_keyboard_view_color(wave_color_compute(stops));
}

bool light_wave_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const auto *s = std::get_if<WaveSettings>(&settings);
    if (!s)
        return false;
    if (zone == EffectZone::Edge)
        mode_wave_outside_set(s->device, s->stops, s->mode, s->sync, s->speed, s->bir);
    else
        mode_wave_set(s->device, s->stops, s->mode, s->sync, s->speed, s->bir);
    return true;
}

void light_wave_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Edge)
        mode_wave_outside();
    else
        mode_wave();
}

void light_wave_cmd::deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                     const QVector<float> &factors)
{
    qCDebug(lcEffectFrames) << "wave fan ring:" << r.value(0) << g.value(0) << b.value(0);
    emit cmd_wirra_compute_color_sand_cmd(r, g, b, factors);
}

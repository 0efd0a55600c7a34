#include "lighting/effects/gyrate/light_gyrate_cmd.h"

#include "lighting/effects/framework/effect_descriptor.h"

using namespace kv::effects;

namespace {
// The spiral rainbow's row of the effect timing table.
constexpr int kGyrateModeId = 4;
} // namespace

light_gyrate_cmd::light_gyrate_cmd(QObject *parent)
    : EffectController(parent), compute_(new light_gyrate_compute), outsideCompute_(new light_gyrate_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

void light_gyrate_cmd::mode_gyrate_set(int device, const ColourStops &stops, int direction, int flag, int speed,
                                       int brightness)
{
    device_ = device;
    flag_ = flag;
    key_ = Half{gyrate_color_compute(stops), direction, speed, brightness};
}

void light_gyrate_cmd::mode_gyrate_outside_set(int device, const ColourStops &stops, int direction, int flag,
                                               int speed, int brightness)
{
    device_ = device;
    flag_ = flag;
    edge_ = Half{gyrate_color_compute(stops), direction, speed, brightness};
}

void light_gyrate_cmd::restart(EffectZone zone, int speed)
{
    const int period = zonePeriodMs(kGyrateModeId, zone, speed);
    startZone(zone, period);
    // A start of a running half takes the new period at once.
    if (QTimer *t = zoneTimer(zone); t && t->isActive())
        t->start(period);
}

void light_gyrate_cmd::mode_gyrate()
{
    compute_->mode_gyrate_set_qq(device_, key_.gradient, key_.direction, flag_, key_.brightness);
    restart(EffectZone::Main, key_.speed);
}

void light_gyrate_cmd::mode_gyrate_stop() { stopZone(EffectZone::Main); }

void light_gyrate_cmd::mode_gyrate_outside()
{
    outsideCompute_->mode_gyrate_set(device_, edge_.gradient, edge_.direction, edge_.brightness);
    restart(EffectZone::Edge, edge_.speed);
}

void light_gyrate_cmd::mode_gyrate_outside_stop() { stopZone(EffectZone::Edge); }

void light_gyrate_cmd::set_keyboard_view_color(const ColourStops &stops)
{
    compute_->set_keyboard_view_color(gyrate_color_compute(stops));
}

bool light_gyrate_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const auto *s = std::get_if<GyrateSettings>(&settings);
    if (!s)
        return false;
    if (zone == EffectZone::Edge)
        mode_gyrate_outside_set(s->device, s->stops, s->mode, s->sync ? 1 : 0, s->speed, s->bir);
    else
        mode_gyrate_set(s->device, s->stops, s->mode, s->sync ? 1 : 0, s->speed, s->bir);
    return true;
}

void light_gyrate_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Edge)
        mode_gyrate_outside();
    else
        mode_gyrate();
}

void light_gyrate_cmd::deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                       const QVector<float> &factors)
{
    emit cmd_wirra_compute_color_sand_cmd(r, g, b, factors);
}

/*
 * Connects the greeting show to the effect framework. apply() accepts settings for the main zone
 * only and has the computer load the script, start() runs that zone, and computed fan values leave
 * as a signal.
 */
#include "lighting/effects/hello/light_hello_kv_cmd.h"

using namespace kv::effects;

light_hello_kv_cmd::light_hello_kv_cmd(QObject *parent)
    : EffectController(EffectKind::Hello, parent), compute_(new light_hello_kv_compute)
{
    attachComputer(EffectZone::Main, compute_);
}

void light_hello_kv_cmd::set_hello_kv(const ColourStops &) { compute_->mode_hello_kv_set(); }

void light_hello_kv_cmd::mode_hello_kv()
{
    // The period is looked up with a fixed 0, so the one passed to start() has no influence.
    startZone(EffectZone::Main, rowPeriodMs(EffectZone::Main, 0));
}

void light_hello_kv_cmd::mode_hello_kv_stop() { stopZone(EffectZone::Main); }

void light_hello_kv_cmd::deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                         const QVector<float> &factors)
{
    emit cmd_wirra_compute_color_sand_cmd(r, g, b, factors);
}

bool light_hello_kv_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // The result is null when the variant holds another effect's settings.
    const auto *s = std::get_if<HelloStops>(&settings);
    if (!s || zone != EffectZone::Main)
        return false;
    set_hello_kv(s->stops);
    return true;
}

void light_hello_kv_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Main)
        mode_hello_kv();
}

kv::effects::EffectController *kv::effects::make_hello_controller(QObject *owner)
{
    return new light_hello_kv_cmd(owner);
}

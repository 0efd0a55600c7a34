/*
 * Connects stored scan settings to the edge zone's timer. Settings go to the strip computer
 * through apply, while start runs the zone separately, with a period taken from the stored speed.
 * Apply settings before starting, because the start checks the device that the last apply stored.
 */
#include "lighting/effects/scan/light_scan_cmd.h"

#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

light_scan_cmd::light_scan_cmd(QObject *parent) : EffectController(EffectKind::Scan, parent), compute_(new light_scan_outside_compute)
{
    attachComputer(EffectZone::Edge, compute_);
}

int light_scan_cmd::period_ms() const { return rowPeriodMs(EffectZone::Edge, speed_); }

void light_scan_cmd::set_scan_mode(int device, int mode, int r, int g, int b, int speed, int bir)
{
    // Device and speed are kept even when the check below fails, so a later mode_scan sees the
    // stripless device and starts nothing. The computer then keeps its earlier strip and colours.
    device_ = device;
    speed_ = speed;
    if (!scanStrip(device)) {
        qCDebug(lcEffects) << "light_scan_cmd: device type" << device << "has no scan strip";
        return;
    }
    compute_->set_strip(device);
    compute_->set_scan_mode(mode, r, g, b, bir);
}

void light_scan_cmd::mode_scan()
{
    if (!scanStrip(device_))
        return;
    startZone(EffectZone::Edge, period_ms());
    // A running scan takes the new period at once.
    retimeZone(EffectZone::Edge, period_ms());
}

void light_scan_cmd::mode_scan_stop() { stopZone(EffectZone::Edge); }

bool light_scan_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const auto *s = std::get_if<ScanSettings>(&settings);
    if (!s || zone != EffectZone::Edge)
        return false;
    set_scan_mode(deviceType(), s->mode, s->r, s->g, s->b, s->speed, s->bir);
    return true;
}

void light_scan_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Edge)
        mode_scan();
}

kv::effects::EffectController *kv::effects::make_scan_controller(QObject *owner)
{
    return new light_scan_cmd(owner);
}

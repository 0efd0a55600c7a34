/*
 * Turns key, phone and edge presses into reactive frames for two zones, the key grid and the edge
 * strip. Settings come in through apply, which splits them: the speed stays here and gives the
 * zone's period, the rest goes to the zone's computer. A press starts its zone and is recorded in
 * the computer, whose frames then fade it out. Settings have to come before customised colours,
 * since they clear the colours placed so far.
 */
#include "lighting/effects/reactive/light_reactive_cmd.h"
#include "core/device_models.h"

#include "keys/tables/key_table.h"
#include "keys/tables/key_table_select.h"
#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

namespace {
int zoneIndex(EffectZone zone) { return static_cast<int>(zone); }
} // namespace

light_reactive_cmd::light_reactive_cmd(QObject *parent)
    : EffectController(EffectKind::Reactive, parent), compute_(new light_reactive_compute),
      outsideCompute_(new light_reactive_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

int light_reactive_cmd::zone_period_ms(EffectZone zone) const
{
    // Each zone has its own speed; the starting values 5 and 4 give 20 ms for the keys and 40 ms
    // for the edge.
    return rowPeriodMs(zone, speed_[zoneIndex(zone)]);
}

void light_reactive_cmd::set_reactive(int mode, int r, int g, int b, int speed, int bir, bool flag)
{
    // The computer is not told the speed; the next press reads it from here when it starts the
    // zone.
    speed_[zoneIndex(EffectZone::Main)] = speed;
    compute_->set_reactive_compute(deviceType(), mode, r, g, b, bir, flag);
}

void light_reactive_cmd::set_reactive_customized_color(const LedColours &colours)
{
    compute_->set_customized_color(colours);
}

void light_reactive_cmd::set_reactive_outside(int device, int mode, int r, int g, int b, int speed, int bir,
                                              bool flag)
{
    speed_[zoneIndex(EffectZone::Edge)] = speed;
    outsideCompute_->set_reactive_compute(device, mode, r, g, b, bir, flag);
}

void light_reactive_cmd::set_reactive_outside_customized_color(const LedColours &colours)
{
    outsideCompute_->set_customized_color(colours);
}

bool light_reactive_cmd::pressCell(int position)
{
    // A position packs row x 100 + column, so 314 is row 3, column 14. Zero or less counts as no
    // cell, which also rules out row 0, column 0.
    if (position <= 0)
        return false;
    startZone(EffectZone::Main, zone_period_ms(EffectZone::Main));
    LedFrame now = compute_->add_key_to_compute(position / 100, position % 100);
    // Neither the computer nor the effect fills in the zone of a press frame, so it is set before
    // delivery.
    now.zone = EffectZone::Main;
    deliverFrame(now);
    return true;
}

bool light_reactive_cmd::mode_reactive(int row, int column)
{
    const int device = deviceType();
    // Such a device has no key to look up: row and column are ignored, and the press shows with
    // the next computed frame because nothing is delivered here.
    if (kv::effects::reactiveByRegion(device)) {
        startZone(EffectZone::Main, zone_period_ms(EffectZone::Main));
        compute_->add_key_to_compute_mouse();
        return true;
    }
    const kv::keys::IndexLookup toCell =
        kv::keys::keyEventRippleLookup(kv_catalogue::key_table_of(device), keyboardLayout());
    if (!toCell) {
        qCDebug(lcEffects) << "light_reactive_cmd: device type" << device << "has no reactive key table";
        return false;
    }
    return pressCell(toCell(kv::keys::keyMatrixIndex(kv_catalogue::key_table_of(device), row, column)));
}

bool light_reactive_cmd::mode_socket_reactive(int fwCode) { return pressCell(key_table::key_socket_to_ripple(fwCode)); }

void light_reactive_cmd::mode_reactive_outside()
{
    // The strip is marked active before its zone starts, so the first frame already has something
    // to draw.
    outsideCompute_->add_key_to_compute();
    startZone(EffectZone::Edge, zone_period_ms(EffectZone::Edge));
}

void light_reactive_cmd::mode_reactive_stop() { stopZone(EffectZone::Main); }

void light_reactive_cmd::mode_reactive_outside_stop() { stopZone(EffectZone::Edge); }

bool light_reactive_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // A zone other than Edge is handled as Main. Settings of another effect match neither get_if
    // and give false with nothing changed.
    const bool edge = zone == EffectZone::Edge;
    if (const auto *s = std::get_if<ReactiveSettings>(&settings)) {
        if (edge)
            set_reactive_outside(deviceType(), s->mode, s->r, s->g, s->b, s->speed, s->bir, s->sync);
        else
            set_reactive(s->mode, s->r, s->g, s->b, s->speed, s->bir, s->sync);
        return true;
    }
    if (const auto *s = std::get_if<ReactiveColours>(&settings)) {
        if (edge)
            set_reactive_outside_customized_color(s->colours);
        else
            set_reactive_customized_color(s->colours);
        return true;
    }
    return false;
}

void light_reactive_cmd::start(EffectZone, int) {}

kv::effects::EffectController *kv::effects::make_reactive_controller(QObject *owner)
{
    return new light_reactive_cmd(owner);
}

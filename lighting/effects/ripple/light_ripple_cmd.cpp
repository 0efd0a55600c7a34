/*
 * Turns key presses into ripple rings on the key grid, which is this effect's one zone. apply
 * passes levels, fixed colour and gradient stops on to the computer separately, so one can change
 * without resending the others. A press is looked up, recorded in the computer and starts the
 * zone; the frames computed after that draw the ring.
 */
#include "lighting/effects/ripple/light_ripple_cmd.h"
#include "core/device_models.h"

#include "keys/tables/key_table_select.h"
#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

int light_ripple_cmd::period_ms() const { return rowPeriodMs(EffectZone::Main, speed_); }

light_ripple_cmd::light_ripple_cmd(QObject *parent) : EffectController(EffectKind::Ripple, parent), compute_(new light_ripple_compute)
{
    attachComputer(EffectZone::Main, compute_);
}

void light_ripple_cmd::mode_ripple_set(int mode, int speed, int bir)
{
    // Kept here for the period and also given to the computer; the starting speed 2 means 80 ms.
    speed_ = speed;
    compute_->mode_ripple_set(deviceType(), mode, speed, bir);
}

void light_ripple_cmd::set_ripple_color(int r, int g, int b) { compute_->set_ripple_color(r, g, b); }

void light_ripple_cmd::set_ripple_customized_color(const ColourStops &stops)
{
    // The stops become a gradient table before the computer is called, so that work is done
    // outside its lock.
    compute_->set_ripple_customized_color(ripple_color_compute(stops));
}

bool light_ripple_cmd::mode_ripple(int row, int column)
{
    const int device = deviceType();
    const kv::keys::IndexLookup toCell = kv::keys::keyEventRippleLookup(kv_catalogue::key_table_of(device), keyboardLayout());
    if (!toCell) {
        qCDebug(lcEffects) << "light_ripple_cmd: device type" << device << "has no ripple key table";
        return false;
    }
    const int pos = toCell(kv::keys::keyMatrixIndex(kv_catalogue::key_table_of(device), row, column));
    // The position is row x 100 + column. The lookup can give columns the ripple grid does not
    // have, and those are refused here, before the zone is started.
    if (pos <= 0 || pos % 100 >= kRippleColumns || pos / 100 >= kRippleRows)
        return false;
    // Recorded before the zone starts, so the first frame already finds the key.
    compute_->add_key_to_compute(pos / 100, pos % 100);
    startZone(EffectZone::Main, period_ms());
    return true;
}

void light_ripple_cmd::mode_ripple_stop() { stopZone(EffectZone::Main); }

bool light_ripple_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    if (zone != EffectZone::Main)
        return false;
    if (const auto *s = std::get_if<RippleLevels>(&settings)) {
        mode_ripple_set(s->mode, s->speed, s->bir);
        return true;
    }
    if (const auto *s = std::get_if<RippleColour>(&settings)) {
        set_ripple_color(s->r, s->g, s->b);
        return true;
    }
    if (const auto *s = std::get_if<RippleStops>(&settings)) {
        set_ripple_customized_color(s->stops);
        return true;
    }
    return false;
}

void light_ripple_cmd::start(EffectZone, int) {}

kv::effects::EffectController *kv::effects::make_ripple_controller(QObject *owner)
{
    return new light_ripple_cmd(owner);
}

/*
 * Drives the wave on the key area and the edge by mapping its slots onto the shared zone
 * operations of GradientZonesCmd with the matching EffectZone. It supplies the gradient built from
 * the colour stops and the pair of computers that zone settings are handed to. Setting, starting
 * and stopping a zone are separate calls, and the two zones are addressed independently.
 */
#include "lighting/effects/wave/light_wave_cmd.h"

#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

light_wave_cmd::light_wave_cmd(QObject *parent)
    : GradientZonesCmd(EffectKind::Wave, parent), compute_(new light_wave_compute),
      outsideCompute_(new light_wave_outside_compute)
{
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

// Each channel needs at least 22 entries, because the wave frames paint nothing from a shorter
// table.
GradientTable light_wave_cmd::gradient_of(const ColourStops &stops) const { return wave_color_compute(stops); }

void light_wave_cmd::hand_over(EffectZone zone, const Zone &z)
{
    hand_over_groups(zone, z, compute_, outsideCompute_);
}

void light_wave_cmd::mode_wave_set(int device, const ColourStops &stops, int direction, bool sync, int speed,
                                   int brightness)
{
    qCDebug(lcEffects) << "wave set: direction" << direction << "speed" << speed;
    set_zone(EffectZone::Main, device, stops, direction, sync ? 1 : 0, speed, brightness);
}

void light_wave_cmd::mode_wave_outside_set(int device, const ColourStops &stops, int direction, bool sync, int speed,
                                           int brightness)
{
    qCDebug(lcEffects) << "wave edge set: direction" << direction << "device" << device;
    set_zone(EffectZone::Edge, device, stops, direction, sync ? 1 : 0, speed, brightness);
}

void light_wave_cmd::mode_wave() { start_zone(EffectZone::Main); }

void light_wave_cmd::mode_wave_stop() { stopZone(EffectZone::Main); }

void light_wave_cmd::mode_wave_outside() { start_zone(EffectZone::Edge); }

void light_wave_cmd::mode_wave_outside_stop() { stopZone(EffectZone::Edge); }

// Goes straight to the key computer instead of through set_zone; the edge has no counterpart.
void light_wave_cmd::set_keyboard_view_color(const ColourStops &stops)
{
    compute_->set_keyboard_view_color(wave_color_compute(stops));
}

kv::effects::EffectController *kv::effects::make_wave_controller(QObject *owner)
{
    return new light_wave_cmd(owner);
}

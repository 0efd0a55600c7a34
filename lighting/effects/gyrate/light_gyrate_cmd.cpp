/*
 * Runs the spiral rainbow in two zones, keys and edge, each with its own frame computer. The
 * public calls only name a zone and pass raw colour stops on to the shared base class. That class
 * reaches back through two overrides: gradient_of turns stops into the spiral's gradient, and
 * hand_over passes a zone's settings on with both computers.
 */
#include "lighting/effects/gyrate/light_gyrate_cmd.h"

using namespace kv::effects;

light_gyrate_cmd::light_gyrate_cmd(QObject *parent)
    : GradientZonesCmd(EffectKind::Gyrate, parent), compute_(new light_gyrate_compute),
      outsideCompute_(new light_gyrate_outside_compute)
{
    // The computers are also kept as typed pointers, since hand_over_groups and the on-screen
    // picture need the concrete classes.
    attachComputer(EffectZone::Main, compute_);
    attachComputer(EffectZone::Edge, outsideCompute_);
}

GradientTable light_gyrate_cmd::gradient_of(const ColourStops &stops) const { return gyrate_color_compute(stops); }

void light_gyrate_cmd::hand_over(EffectZone zone, const Zone &z)
{
    hand_over_groups(zone, z, compute_, outsideCompute_);
}

void light_gyrate_cmd::mode_gyrate_set(int device, const ColourStops &stops, int direction, int flag, int speed,
                                       int brightness)
{
    set_zone(EffectZone::Main, device, stops, direction, flag, speed, brightness);
}

void light_gyrate_cmd::mode_gyrate_outside_set(int device, const ColourStops &stops, int direction, int flag,
                                               int speed, int brightness)
{
    set_zone(EffectZone::Edge, device, stops, direction, flag, speed, brightness);
}

void light_gyrate_cmd::mode_gyrate() { start_zone(EffectZone::Main); }

void light_gyrate_cmd::mode_gyrate_stop() { stopZone(EffectZone::Main); }

void light_gyrate_cmd::mode_gyrate_outside() { start_zone(EffectZone::Edge); }

void light_gyrate_cmd::mode_gyrate_outside_stop() { stopZone(EffectZone::Edge); }

void light_gyrate_cmd::set_keyboard_view_color(const ColourStops &stops)
{
    // Only the key computer gets this gradient; the edge has no part in it.
    compute_->set_keyboard_view_color(gyrate_color_compute(stops));
}

kv::effects::EffectController *kv::effects::make_gyrate_controller(QObject *owner)
{
    return new light_gyrate_cmd(owner);
}

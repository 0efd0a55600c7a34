/*
 * Stores fixed colours and sends them out on request. The set methods and apply fill the
 * computers; customized_apply and customized_outside_apply then fetch a finished frame and emit
 * it. The fan colour takes another path, repeated by the main zone's timer until that zone is
 * stopped.
 */
#include "lighting/effects/static/light_static_cmd.h"

#include "lighting/effects/framework/effect_environment.h"

using namespace kv::effects;

light_static_cmd::light_static_cmd(QObject *parent)
    : EffectController(EffectKind::Static, parent), compute_(new light_static_compute), outsideCompute_(new light_static_outside_compute)
{
    // The fan relay is the main zone's timed frame; the edge computation has
    // no timer of its own.
    attachComputer(EffectZone::Main, compute_);
    // This computer is not attached to a zone, so the parent set here is what deletes it along
    // with the controller.
    outsideCompute_->setParent(this);
}


void light_static_cmd::emitApplied(const LedFrame &frame)
{
    // The per-LED signals go out first, so a directly connected receiver has handled every colour
    // by the time frame_ready arrives. An empty frame still emits frame_ready.
    for (const LedColour &c : frame.leds)
        emit cmd_change_signle_color(c.led, c.r, c.g, c.b);
    emit frame_ready(frame);
}

void light_static_cmd::customized_apply(int deviceType) { emitApplied(compute_->customized_apply(deviceType)); }

void light_static_cmd::customized_outside_apply() { emitApplied(outsideCompute_->customized_outside_apply()); }

void light_static_cmd::set_customized_color(const LedColours &colours, int brightness)
{
    compute_->set_customized_color(colours, brightness);
}

void light_static_cmd::set_mouse_customized_color(int region, const LedColours &colours, int brightness)
{
    compute_->set_mouse_customized_color(region, colours, brightness);
}

void light_static_cmd::set_outside_customized_color(int deviceType, const LedColours &colours, int brightness)
{
    outsideCompute_->set_customized_color(deviceType, colours, brightness);
}

void light_static_cmd::set_full_static_color(int r, int g, int b) { compute_->set_full_static_color(r, g, b); }

void light_static_cmd::set_static_color(int r, int g, int b) { set_full_static_color(r, g, b); }

void light_static_cmd::mode_static_fan_link()
{
    // The sync state is checked once, before the timer starts. If no target is active at that
    // moment, a later activation needs another call to start the relay.
    if (!EffectEnvironment::syncAnyActive())
        return;
    startZone(EffectZone::Main, kFanRelayPeriodMs);
}

void light_static_cmd::stop_static_wirra() { stopZone(EffectZone::Main); }

void light_static_cmd::deliverFan(int r, int g, int b) { emit cmd_change_wirra_all_color(r, g, b); }

bool light_static_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const bool edge = zone == EffectZone::Edge;
    if (const auto *s = std::get_if<StaticColours>(&settings)) {
        // Edge colours are stored together with the device type, because customized_outside_apply
        // takes no argument. The main area gets its type later, as the argument of
        // customized_apply.
        if (edge)
            set_outside_customized_color(deviceType(), s->colours, s->bir);
        else
            set_customized_color(s->colours, s->bir);
        // True means that the colours were stored; no LED signal has been emitted yet.
        return true;
    }
    if (const auto *s = std::get_if<StaticRegionColours>(&settings); s && !edge) {
        set_mouse_customized_color(s->region, s->colours, s->bir);
        return true;
    }
    if (const auto *s = std::get_if<StaticFanColour>(&settings); s && !edge) {
        set_static_color(s->r, s->g, s->b);
        return true;
    }
    return false;
}

void light_static_cmd::stop(EffectZone zone)
{
    // Stopping the edge does nothing, as its colours are sent once and no timer repeats them.
    if (zone == EffectZone::Main)
        stop_static_wirra();
}

kv::effects::EffectController *kv::effects::make_static_controller(QObject *owner)
{
    return new light_static_cmd(owner);
}

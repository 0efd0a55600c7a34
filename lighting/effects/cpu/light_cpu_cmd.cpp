/*
 * Starts and stops the temperature frames on the main zone and hands the fan setting to the
 * computer. A start paints blue at once instead of waiting for the first computed frame.
 */
#include "lighting/effects/cpu/light_cpu_cmd.h"

using namespace kv::effects;

light_cpu_cmd::light_cpu_cmd(QObject *parent) : EffectController(EffectKind::Cpu, parent), compute_(new light_cpu_compute)
{
    attachComputer(EffectZone::Main, compute_);
}

void light_cpu_cmd::mode_cpu_function(int device)
{
    // Started first, so the blue frame below is delivered to a running zone.
    startZone(EffectZone::Main, rowPeriodMs(EffectZone::Main, 0));
    const LedFrame blue = compute_->set_cpu_device(device);
    // A device with no counted LEDs gives an empty frame, which is not sent.
    if (!blue.leds.isEmpty())
        deliverFrame(blue);
}

void light_cpu_cmd::mode_cpu_function_stop() { stopZone(EffectZone::Main); }

void light_cpu_cmd::set_wirra_link_flag(bool on) { compute_->set_wirra_link_flag(on); }

void light_cpu_cmd::deliverFan(int r, int g, int b) { emit cmd_change_wirra_full_color(r, g, b); }

bool light_cpu_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    const auto *s = std::get_if<CpuFanLink>(&settings);
    if (!s || zone != EffectZone::Main)
        return false;
    set_wirra_link_flag(s->on);
    return true;
}

void light_cpu_cmd::start(EffectZone zone, int)
{
    // Device 0 counts as a set map device; only a negative number falls back to the device type.
    if (zone == EffectZone::Main)
        mode_cpu_function(mapDevice_ >= 0 ? mapDevice_ : deviceType());
}

kv::effects::EffectController *kv::effects::make_cpu_controller(QObject *owner)
{
    return new light_cpu_cmd(owner);
}

#include "lighting/effects/wave/light_wave_compute.h"

#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

light_wave_compute::light_wave_compute(QObject *parent) : EffectComputer(parent) {}

void light_wave_compute::mode_wave_set_color_and_mode(int device, const GradientTable &gradient, int direction,
                                                      bool sync, int brightness)
{
    qCDebug(lcEffects) << "wave: direction" << direction << "sync" << sync;
    update([&](Settings &s, State &, RandomSource &) {
        s.brightness = brightness;
        s.sync = sync;
        s.gradient = gradient;
        s.direction = direction;
        map_.set_wave_map(device * 100 + EffectEnvironment::keyboardLayout() * 10 + direction);
        s.groups = map_.groups();
    });
}

void light_wave_compute::set_keyboard_view_color(const GradientTable &gradient)
{
    update([&](Settings &s, State &, RandomSource &) { s.picture = gradient; });
}

light_wave_outside_compute::light_wave_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_wave_outside_compute::mode_wave_set_color_and_mode(int device, const GradientTable &gradient,
                                                              int direction, int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.brightness = brightness;
        s.gradient = gradient;
        s.direction = direction;
        map_.set_wave_map(device * 100 + 90 + direction);
        s.groups = map_.groups();
    });
}

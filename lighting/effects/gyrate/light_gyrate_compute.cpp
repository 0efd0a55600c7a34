#include "lighting/effects/gyrate/light_gyrate_compute.h"

#include "lighting/effects/framework/effect_environment.h"

using namespace kv::effects;

light_gyrate_compute::light_gyrate_compute(QObject *parent) : EffectComputer(parent) {}

void light_gyrate_compute::mode_gyrate_set_qq(int device, const GradientTable &gradient, int direction, int flag,
                                              int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.brightness = brightness;
        s.flag = flag;
        s.gradient = gradient;
        s.picture = gradient;
        s.direction = direction;
        map_.set_gyrate_map(device * 100 + EffectEnvironment::keyboardLayout() * 10 + direction);
        s.groups = map_.groups();
    });
}

void light_gyrate_compute::set_keyboard_view_color(const GradientTable &gradient)
{
    update([&](Settings &s, State &, RandomSource &) { s.picture = gradient; });
}

light_gyrate_outside_compute::light_gyrate_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_gyrate_outside_compute::mode_gyrate_set(int device, const GradientTable &gradient, int direction,
                                                   int brightness)
{
    update([&](Settings &s, State &, RandomSource &) {
        s.brightness = brightness;
        s.gradient = gradient;
        s.direction = direction;
        map_.set_gyrate_map(device * 100 + 90 + direction);
        s.groups = map_.groups();
    });
}

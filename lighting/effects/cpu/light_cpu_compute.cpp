/*
 * Takes the LED count and the fan setting into the settings, with the map used inside update() so
 * that count and first paint agree.
 */
#include "lighting/effects/cpu/light_cpu_compute.h"


using namespace kv::effects;

light_cpu_compute::light_cpu_compute(QObject *parent) : EffectComputer(parent) {}

LedFrame light_cpu_compute::set_cpu_device(int device)
{
    LedFrame blue;
    update([&](Settings &s, State &, RandomSource &) {
        map_.set_cpu_map(mainMapId(device, keyboardLayout(), 0));
        s.count = map_.get_led_count();
        // Covers the same indices, 0 to count - 1, that computeFrame paints later.
        for (int i = 0; i < s.count; ++i)
            blue.add(i, 0, 0, 255);
    });
    return blue;
}

void light_cpu_compute::set_wirra_link_flag(bool on)
{
    update([&](Settings &s, State &, RandomSource &) { s.fanLink = on; });
}

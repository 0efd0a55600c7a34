/*
 * Turns a device and mode into a strip length and stores it with the colour under the computer's
 * lock.
 */
#include "lighting/effects/radar/light_radar_compute.h"

using namespace kv::effects;

light_radar_outside_compute::light_radar_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_radar_outside_compute::set_radar_mode(int device, int mode, int r, int g, int b, int brightness,
                                                 int direction)
{
    map_.set_rader_map(edgeMapId(device, mode));
    const int count = map_.get_led_count();
    update([&](Settings &s, State &st, RandomSource &) {
        s.mode = mode;
        s.bir = brightness;
        s.direction = direction;
        s.count = count;
        // A step kept from a longer strip could overrun a shorter one: step 30 with count 10 gives
        // a width of 25.
        st.step = 1;
        st.colour = {r, g, b};
    });
}

/*
 * Turns marquee settings into the stored values and starting state of the key area and the edge.
 * Both setters work inside update() and look up the LED count first, because it is stored as the
 * number of steps. The key area then places its snake at once, while the edge sets its launch flag
 * and clears its buffers.
 */
#include "lighting/effects/marquee/light_marquee_compute.h"


using namespace kv::effects;

namespace {

void store(MarqueeSettingsValues &s, int device, int mode, int direction, int brightness, bool flag, int steps)
{
    s.device = device;
    s.mode = mode;
    s.direction = direction;
    s.level = brightness;
    s.flag = flag;
    s.steps = steps;
}

} // namespace

light_marquee_compute::light_marquee_compute(QObject *parent) : EffectComputer(parent) {}

void light_marquee_compute::set_marquee_color(int device, int mode, int direction, int red, int green, int blue,
                                              int brightness, unsigned char flag)
{
    update([&](Settings &s, State &st, RandomSource &) {
        // The mode is the variant digit: maps type 1, layout 0 and mode 2 form id 102, which gives
        // 108 steps.
        map_.set_marquee_map(mainMapId(device, keyboardLayout(), mode));
        store(s, device, mode, direction, brightness, flag != 0, map_.get_led_count());
        st.r = red;
        st.g = green;
        st.b = blue;
        // Comes last so that it is given the new settings and colour.
        MarqueeEffect::placeSnake(s, st);
    });
}

light_marquee_outside_compute::light_marquee_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_marquee_outside_compute::set_marquee_color(int device, int mode, int direction, int red, int green,
                                                      int blue, int brightness, bool flag)
{
    update([&](Settings &s, State &st, RandomSource &) {
        map_.set_marquee_map(edgeMapId(device, mode));
        store(s, device, mode, direction, brightness, flag, map_.get_led_count());
        st.r = red;
        st.g = green;
        st.b = blue;
        st.launch = true;
        // Filling with a size also resizes, so both buffers end with exactly one zero per step.
        st.cur.fill(0, s.steps);
        st.next.fill(0, s.steps);
    });
}

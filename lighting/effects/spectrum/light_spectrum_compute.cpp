/*
 * Turns device settings into what the spectrum frames need: an LED count for whole areas, or a
 * separate wheel for each mouse region. Every change is made inside update, so a frame cannot see
 * half of it.
 */
#include "lighting/effects/spectrum/light_spectrum_compute.h"

#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

light_spectrum_compute::light_spectrum_compute(QObject *parent) : EffectComputer(parent) {}

void light_spectrum_compute::set_wirra_link_flag(int device, bool link, int bir)
{
    qCDebug(lcEffects) << "light_spectrum_compute set_wirra_link_flag device" << device;
    update([&](Settings &s, State &, RandomSource &) {
        s.mode = 0;
        // The map serves here to supply the LED count. The wheel is left alone, so applying
        // settings again continues from the current colour.
        map_.set_spectrum_map(mainMapId(device, keyboardLayout(), 0));
        s.ledCount = map_.get_led_count();
        s.bir = bir;
        s.link = link;
    });
}

void light_spectrum_compute::set_spectrum_mouse_mode_flag(int device, int region, int bir, int speed)
{
    qCDebug(lcEffects) << "light_spectrum_compute set_spectrum_mouse_mode_flag" << device << region << bir << speed;
    if (region < 0 || region > kAllMouseRegions)
        return;
    update([&](Settings &s, State &st, RandomSource &) {
        // One device serves all four regions: setting a single region also changes the device used
        // to look up the others' LED ranges.
        s.device = device;
        s.mode = 1;
        for (int i = 0; i < kMouseRegionCount; ++i) {
            if (region != kAllMouseRegions && region != i)
                continue;
            SpectrumMouseRegion &r = st.regions[i];
            r.active = true;
            r.bir = bir;
            r.speed = speed;
            // The region restarts at red. Choosing region 2 leaves the other wheels where they
            // are, while choosing all restarts the four together.
            r.wheel = SpectrumWheel{};
            r.countdown = 4;
        }
    });
}

void light_spectrum_compute::set_mouse_spectrum_stop(int region)
{
    qCDebug(lcEffects) << "light_spectrum_compute set_mouse_spectrum_stop" << region;
    // The value for all regions is refused here, unlike in the setter above, because it would
    // index past the array.
    if (region < 0 || region >= kMouseRegionCount)
        return;
    update([&](Settings &, State &st, RandomSource &) { st.regions[region].active = false; });
}

light_spectrum_outside_compute::light_spectrum_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_spectrum_outside_compute::set_spectrum_mode(int device, int bir)
{
    update([&](Settings &s, State &, RandomSource &) {
        map_.set_spectrum_map(edgeMapId(device, 0));
        s.ledCount = map_.get_led_count();
        s.bir = bir;
    });
}

/*
 * Stores a rain zone's settings and gives it a fresh, dark set of drops sized to its LED map. Each
 * setter works inside update in a fixed order: choose the map, store the settings with the map's
 * LED count, then reset the drops to that count. Every call therefore wipes the drops in progress,
 * even if only the colour changed.
 */
#include "lighting/effects/rain/light_rain_compute.h"


#include "core/device_traits.h"

using namespace kv::effects;

namespace {

void store(RainSettingsValues &s, int device, int mode, int r, int g, int b, int speed, int brightness, bool link,
           int count)
{
    s.device = device;
    s.mode = mode;
    s.r = r;
    s.g = g;
    s.b = b;
    s.speed = speed;
    s.level = brightness;
    s.link = link;
    s.ledCount = count;
}

} // namespace

light_rain_compute::light_rain_compute(QObject *parent) : EffectComputer(parent) {}

void light_rain_compute::set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link)
{
    update([&](Settings &s, State &st, RandomSource &random) {
        map_.set_rain_map(mainMapId(device, keyboardLayout(), 0));
        store(s, device, mode, r, g, b, speed, brightness, link, map_.get_led_count());
        // The frames take their LED count from the size of the drops, so this has to follow each
        // change of ledCount.
        st.drops.reset(s.ledCount);
        // Placed last because it draws positions from the new drop count and colours from the mode
        // just stored.
        if (kv_catalogue::has_trait(device, kv_catalogue::Trait::LongStrip))
            RainEffect::placeFirstDrops(s, st, random);
    });
}

light_rain_outside_compute::light_rain_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_rain_outside_compute::set_rain_outside(int device, int mode, int r, int g, int b, int speed, int brightness)
{
    update([&](Settings &s, State &st, RandomSource &) {
        map_.set_rain_map(edgeMapId(device, 0));
        // The edge has no link setting, so false is stored.
        store(s, device, mode, r, g, b, speed, brightness, false, map_.get_led_count());
        st.drops.reset(s.ledCount);
    });
}

light_rain_compute_ZaZivevUre::light_rain_compute_ZaZivevUre(QObject *parent) : EffectComputer(parent) {}

void light_rain_compute_ZaZivevUre::set_rain(int device, int mode, int r, int g, int b, int speed, int brightness,
                                             bool link)
{
    update([&](Settings &s, State &st, RandomSource &) {
        map_.set_rain_map(mainMapId(device, keyboardLayout(), 0));
        store(s, device, mode, r, g, b, speed, brightness, link, map_.get_led_count());
        st.drops.reset(s.ledCount);
    });
}

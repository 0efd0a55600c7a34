// The radar effect's strip computer (there is no key-area computer). Setters
// run under the computer's lock.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/radar/radar_effect.h"

class light_radar_outside_compute : public kv::effects::EffectComputer<kv::effects::RadarEffect> {
public:
    explicit light_radar_outside_compute(QObject *parent = nullptr);

    // Stores the settings and restarts the sweep at its first frame; the
    // strip's LED count comes from the edge map device x 100 + 90 + mode (an
    // id without an entry keeps the last count, 0 on a fresh map).
    void set_radar_mode(int device, int mode, int r, int g, int b, int brightness, int direction);

private:
    light_rader_map map_;
};

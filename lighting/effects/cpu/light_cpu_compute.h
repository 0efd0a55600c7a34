// Frame computer of the system temperature effect. The LED count comes from
// the effect's own count map (device number x 100 + layout x 10).
#pragma once

#include "lighting/effects/cpu/cpu_effect.h"
#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"

class light_cpu_compute : public kv::effects::EffectComputer<kv::effects::CpuEffect> {
public:
    explicit light_cpu_compute(QObject *parent = nullptr);

    // Takes the device's LED count (an id without an entry keeps the last
    // one, 0 on a fresh map) and returns every counted LED in blue, the
    // start's first paint; the current colour stays.
    kv::effects::LedFrame set_cpu_device(int device);
    void set_wirra_link_flag(bool on);

private:
    light_cpu_map map_;
};

// Frame computers of the spectrum cycling effect: the key area (whole device
// or the mice's regions) and the edge strip. Setters run on the GUI thread
// under the computer's lock, frames on their own thread.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/spectrum/spectrum_effect.h"

class light_spectrum_compute : public kv::effects::EffectComputer<kv::effects::SpectrumEffect> {
public:
    explicit light_spectrum_compute(QObject *parent = nullptr);

    // Whole-device mode over the map of device x 100 + layout x 10.
    void set_wirra_link_flag(int device, bool link, int bir);
    // Mouse mode; region 0..3, or 4 for all: enabled with fresh wheels.
    void set_spectrum_mouse_mode_flag(int device, int region, int bir, int speed);
    // Disables one region (0..3).
    void set_mouse_spectrum_stop(int region);

    int led_count() const { return settings().ledCount; }

private:
    light_spectrum_map map_;
};

class light_spectrum_outside_compute : public kv::effects::EffectComputer<kv::effects::SpectrumEdgeEffect> {
public:
    explicit light_spectrum_outside_compute(QObject *parent = nullptr);

    // The edge map of device x 100 + 90.
    void set_spectrum_mode(int device, int bir);

    int led_count() const { return settings().ledCount; }

private:
    light_spectrum_map map_;
};

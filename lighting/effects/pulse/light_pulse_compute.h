// Frame computers of the pulse effect: main LEDs (with the mice's regions)
// and edge LEDs. Setters run on the GUI thread, frames on their own thread.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/pulse/pulse_effect.h"

class light_pulse_compute : public kv::effects::EffectComputer<kv::effects::PulseEffect> {
public:
    explicit light_pulse_compute(QObject *parent = nullptr);

    // Colour already scaled by the brightness level; modes other than 0 take
    // a random colour. The breath continues from its current level.
    void set_plus_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    // Copies entries 0 .. LED count - 1 (the count of the last mode set).
    void set_plus_customized_color(const kv::effects::LedColours &colours);
    // Mouse regions 0..3, 4 for all; switches the computer to mode 5.
    void set_mouse_plus_mode_flag(int device, int region, int mode, int speed, int r, int g, int b);
    // Deactivates a region (4: all four).
    void set_mouse_plus_stop(int region);

    int led_count() const;

private:
    void setupRegion(Settings &s, State &st, kv::effects::RandomSource &random, int region, int mode, int speed, int r,
                     int g, int b);

    light_pulse_map map_;
};

class light_pulse_outside_compute : public kv::effects::EffectComputer<kv::effects::PulseEdgeEffect> {
public:
    explicit light_pulse_outside_compute(QObject *parent = nullptr);

    void set_plus_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    // The edge colours, indexed by frame slot (141 and up), kept as a copy.
    void set_plus_customized_color(const kv::effects::LedColours &colours);

    int led_count() const;

private:
    light_pulse_map map_;
};

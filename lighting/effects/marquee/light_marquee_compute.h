// Frame computers of the snake marquee: key area and edge LEDs.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/marquee/marquee_effect.h"

class light_marquee_compute : public kv::effects::EffectComputer<kv::effects::MarqueeEffect> {
public:
    explicit light_marquee_compute(QObject *parent = nullptr);

    // Stores the settings, takes the step count of the device, layout and
    // mode and places the snake afresh.
    void set_marquee_color(int device, int mode, int direction, int red, int green, int blue, int brightness,
                           unsigned char flag);
    int led_count() const { return settings().steps; }

private:
    light_marquee_map map_;
};

class light_marquee_outside_compute : public kv::effects::EffectComputer<kv::effects::MarqueeEdgeEffect> {
public:
    explicit light_marquee_outside_compute(QObject *parent = nullptr);

    // Stores the settings; the next frame launches a snake on empty arrays.
    void set_marquee_color(int device, int mode, int direction, int red, int green, int blue, int brightness,
                           bool flag);
    int led_count() const { return settings().steps; }

private:
    light_marquee_map map_;
};

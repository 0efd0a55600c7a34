// Frame computers of the raindrop effect: main LEDs, edge LEDs and the two
// three-zone pads.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/rain/rain_effect.h"

class light_rain_compute : public kv::effects::EffectComputer<kv::effects::RainEffect> {
public:
    explicit light_rain_compute(QObject *parent = nullptr);

    // Stores the settings, takes the LED count of the device and layout and
    // clears every drop; on the premium desk it places the first drops.
    void set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link);
    int led_count() const { return settings().ledCount; }

private:
    light_rain_map map_;
};

class light_rain_outside_compute : public kv::effects::EffectComputer<kv::effects::RainEdgeEffect> {
public:
    explicit light_rain_outside_compute(QObject *parent = nullptr);

    void set_rain_outside(int device, int mode, int r, int g, int b, int speed, int brightness);
    int led_count() const { return settings().ledCount; }

private:
    light_rain_map map_;
};

class light_rain_compute_ZaZivevUre : public kv::effects::EffectComputer<kv::effects::RainPadEffect> {
public:
    explicit light_rain_compute_ZaZivevUre(QObject *parent = nullptr);

    void set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link);
    int led_count() const { return settings().ledCount; }

private:
    light_rain_map map_;
};

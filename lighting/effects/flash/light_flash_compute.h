// Frame computers of the flash effect: main LEDs (with the mice's regions)
// and edge LEDs.
#pragma once

#include "lighting/effects/flash/flash_effect.h"
#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/maps/led_maps.h"

class light_flash_compute : public kv::effects::EffectComputer<kv::effects::FlashEffect> {
public:
    explicit light_flash_compute(QObject *parent = nullptr);

    // Colour already scaled by the brightness level; modes other than 0 take
    // a random colour. The lit/dark phase carries on.
    void set_flash_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    // The per-LED colours, indexed by LED, kept as a copy.
    void set_flash_customized_color(const kv::effects::LedColours &colours);
    // Mouse region 0..3, 4 for all; switches the computer to mode 5.
    void set_flash_mosue_mode_flag(int device, int r, int g, int b, int region, int mode, int speed);
    void set_mouse_flash_stop(int region);

    int led_count() const;

private:
    light_flash_map map_;
};

class light_flash_outside_compute : public kv::effects::EffectComputer<kv::effects::FlashEdgeEffect> {
public:
    explicit light_flash_outside_compute(QObject *parent = nullptr);

    void set_flash_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    // The edge colours, indexed by frame slot (141 and up), kept as a copy.
    void set_flash_outside_customized_color(const kv::effects::LedColours &colours);

    int led_count() const;

private:
    light_flash_map map_;
};

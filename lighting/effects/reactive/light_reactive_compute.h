// Frame computers of the reactive effect: the key grid (or the wireless
// mouse's two LEDs) and the edge strip. Settings and presses run under the
// computer's lock, so a press never lands in the middle of a frame.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/reactive/reactive_effect.h"

class light_reactive_compute : public kv::effects::EffectComputer<kv::effects::ReactiveEffect> {
public:
    explicit light_reactive_compute(QObject *parent = nullptr);

    void set_reactive_compute(int device, int mode, int r, int g, int b, int bir, bool flag);
    // Copied in; placed on the grid for the keyboards.
    void set_customized_color(const kv::effects::LedColours &colours);
    // A press on a grid cell; returns what it lights at once.
    kv::effects::LedFrame add_key_to_compute(int row, int column);
    void add_key_to_compute_mouse();
};

class light_reactive_outside_compute : public kv::effects::EffectComputer<kv::effects::ReactiveEdgeEffect> {
public:
    explicit light_reactive_outside_compute(QObject *parent = nullptr);

    // Types 1 and 12 set the strip's length (34, 50); others keep it.
    void set_reactive_compute(int device, int mode, int r, int g, int b, int bir, bool flag);
    // Colours by frame slot (141 and up), copied in.
    void set_customized_color(const kv::effects::LedColours &colours);
    void add_key_to_compute();
};

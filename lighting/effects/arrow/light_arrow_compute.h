// Frame computers of the flow effect: the key computer of the keyboard
// layout in force (the grid comes from the layout's descriptor) and the edge
// strip's.
// Setters, presses and tables run under the computer's lock.
#pragma once

#include "lighting/effects/arrow/arrow_effect.h"
#include "lighting/effects/framework/frame_computer.h"

// What the key and the edge computer set alike: the look both draw with.
template <class Effect>
class arrow_compute_base : public kv::effects::EffectComputer<Effect> {
public:
    using kv::effects::EffectComputer<Effect>::EffectComputer;

    void set_arrow_color(int r, int g, int b)
    {
        this->update([&](auto &s, auto &, auto &) {
            s.look.r = r;
            s.look.g = g;
            s.look.b = b;
        });
    }
    void set_color_table(const kv::effects::GradientTable &table)
    {
        this->update([&](auto &s, auto &, auto &) { s.look.table = table; });
    }
    int speed() const { return this->settings().look.speed; }

protected:
    void set_levels(kv::effects::ArrowLook &look, int mode, int speed, int brightness)
    {
        look.mode = mode;
        look.speed = speed;
        look.bir = brightness;
    }
};

class light_arrow_compute : public arrow_compute_base<kv::effects::ArrowEffect> {
public:
    explicit light_arrow_compute(QObject *parent = nullptr);

    // The grid of `layout` 0..3 (US, UK, JP, KR; any other has none and
    // lights nothing). A change drops the arrows under way, which ran on the
    // other grid.
    void set_layout(int layout);

    void set_arrow(int device, int mode, int speed, int brightness);
    // Seeds the arrows of a flow grid cell; returns the key's own colour.
    kv::effects::LedFrame add_key_to_compute(int row, int column);
};

class light_arrow_outside_compute : public arrow_compute_base<kv::effects::ArrowEdgeEffect> {
public:
    explicit light_arrow_outside_compute(QObject *parent = nullptr);

    // A device with an edge strip sets the strip's length; any other keeps it.
    void set_arrow(int device, int mode, int speed, int brightness);
    // The row is not used: the strip position comes from the column.
    kv::effects::LedFrame add_key_to_compute(int row, int column);
};

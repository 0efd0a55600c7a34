// Parameter panel of the snake marquee: a colour row and a direction row.
// Variant 0 names the directions up and down, variant 1 left and right (the
// edge zone of the second-series keyboard).
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_marquee_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_marquee_view(int variant, QWidget *parent = nullptr);

public slots:
    void effect_zones_full_btn_function();
    void effect_zones_random_btn_function();
    void effect_direction_down_btn_function();
    void effect_direction_up_btn_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Show saved values without emitting: mode 0 or 1, direction 0 or 1.
    void marquee_change_function(int mode);
    void marquee_change_direction_function(int direction);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_marquee_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_marquee_mode_change(value); }
};

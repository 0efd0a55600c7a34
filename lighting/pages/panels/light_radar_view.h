// Parameter panel of the radar effect: a colour row, a direction row (UP from
// the ends to the middle, DOWN from the middle outward), speed and
// brightness. Its texts stay as constructed.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_radar_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_radar_view(QWidget *parent = nullptr);

public slots:
    void effect_zones_full_btn_function();
    void effect_zones_random_btn_function();
    void effect_btn_up_function();
    void effect_btn_down_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Show saved values without emitting: mode 0 or 1, direction 0 or 1.
    void scan_change_function(int code);
    void radar_change_direction_function(int direction);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_radar_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_radar_mode_change(value); }
};

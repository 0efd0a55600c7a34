// Parameter panel of the spiral rainbow: direction, speed and brightness.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_gyrate_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_gyrate_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_clockwise_function();
    void effect_btn_counterclockwise_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Restorers: the stored direction (0, 1) and the two sliders.
    void gyrate_change_function(int direction);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_gyrate_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_gyrate_mode_change(value); }
};

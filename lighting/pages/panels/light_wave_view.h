// Parameter panel of the wave: direction, speed and brightness.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_wave_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_wave_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_left_function();
    void effect_btn_right_function();
    // The button captioned "UP" sends 3, the one captioned "DOWN" 2: those
    // codes move the wave up and down.
    void effect_btn_down_function();
    void effect_btn_up_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Restorers: the stored direction (0..3) and the two sliders.
    void wave_change_function(int code);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);
    // Hides (true) or shows LEFT and RIGHT; hidden, the up and down buttons
    // take their row. Then chooses up (code 3).
    void set_up_down_only(bool hide);

signals:
    void effect_wave_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_wave_mode_change(value); }
};

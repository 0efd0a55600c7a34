// Parameter panel of the raindrop effect.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

// Joins the raindrop panel's option and slider slots to the shared panel base. The base declares
// emitValue() and this class overrides it, so a value reported through it comes out as
// effect_rain_mode_change, the only signal declared here.
class light_rain_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_rain_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_zones_random_btn_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Shows a saved option (0 full, 1 random) without emitting.
    void rain_change_function(int option);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_rain_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_rain_mode_change(value); }
};

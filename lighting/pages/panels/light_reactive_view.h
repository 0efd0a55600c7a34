// Parameter panel of the reactive effect: colour option and speed.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_reactive_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_reactive_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_zones_customized_btn_function();
    void effect_zones_reserve_btn_function();
    void effect_time_slider_function(int value);
    // Shows a saved option (0 full, 1 customised, 2 random) without reporting it.
    void reactive_change_function(int option);
    void set_time_slider(int value);

signals:
    void effect_reactive_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_reactive_mode_change(value); }
};

// Parameter panel of the pulse effect.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_pulse_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_pulse_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_btn_random_function();
    void effect_btn_customized_function();
    void effect_btn_sorra_function();
    void effect_speed_slider_function(int value);
    void pulse_change_function(int code);
    void set_speed_slider(int value);
    // Kinds 1 and 5 show or hide the code-3 option, kind 7 the code-2 option.
    void pulse_set_mode_off(int kind, bool on);

signals:
    void effect_plus_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_plus_mode_change(value); }
};

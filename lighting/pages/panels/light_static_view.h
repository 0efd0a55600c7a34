// Parameter panel of the static effect.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

// Has an option choice and a brightness level but no speed. static_change_function and
// set_brightness_slider take the saved values.
class light_static_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_static_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_btn_customized_function();
    void effect_brigtness_slider_function(int value);
    void static_change_function(int option);
    void set_brightness_slider(int level);
    // Mode 7 shows or hides the CUSTOMIZED option.
    void static_set_mode_off(int mode, bool on);

signals:
    void effect_static_mode_change(kv::pages::FieldValue value);

protected:
    // Passes the value on unchanged, so a receiver reads from its field whether an option or the
    // brightness changed.
    void emitValue(kv::pages::FieldValue value) override { emit effect_static_mode_change(value); }
};

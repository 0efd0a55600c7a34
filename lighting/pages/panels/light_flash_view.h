// Parameter panel of the flash effect.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

// Supplies the flash panel's slots and its own signal on top of the shared panel base. A value
// handed to emitValue() leaves as effect_flash_mode_change, so base code can report without
// knowing which panel it belongs to.
class light_flash_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_flash_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_btn_random_function();
    void effect_btn_customized_function();
    void effect_speed_slider_function(int value);
    void flash_change_function(int code);
    void set_speed_slider(int value);
    // Kind 7 shows or hides the code-2 option.
    void flash_set_mode_off(int kind, bool on);

signals:
    void effect_flash_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_flash_mode_change(value); }
};

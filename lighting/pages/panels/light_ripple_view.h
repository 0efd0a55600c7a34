// Parameter panel of the ripple effect: colour option, speed and brightness.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_ripple_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_ripple_view(QWidget *parent = nullptr);

public slots:
    void effect_btn_full_function();
    void effect_btn_customized_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Sets the option (0 full, 1 customised) and reports it, unlike the
    // other panels' restorers; any other value unchecks both and says nothing.
    void ripple_change_function(int option);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_ripple_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_ripple_mode_change(value); }
    // A restored zone is reported back, as a choice of the user would be.
    void restoreMode(int code) override { reportOption(code); }
};

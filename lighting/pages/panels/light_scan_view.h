// Parameter panel of the scan effect: colour option, speed and brightness.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

class light_scan_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_scan_view(QWidget *parent = nullptr);

public slots:
    void effect_zones_full_btn_function();
    void effect_zones_random_btn_function();
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    // Shows a saved option (0 FULL, 1 RANDOM) without reporting it.
    void scan_change_function(int option);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_scan_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_scan_mode_change(value); }
};

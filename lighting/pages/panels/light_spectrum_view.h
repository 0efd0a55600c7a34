// Parameter panel of the spectrum cycling effect: speed and brightness.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

// Without an option row there is no slot to restore a saved option, as other panels have: a saved
// state comes back through the two set_ slots alone.
class light_spectrum_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    explicit light_spectrum_view(QWidget *parent = nullptr);

public slots:
    void effect_speed_slider_function(int value);
    void effect_brigtness_slider_function(int value);
    void set_speed_slider(int value);
    void set_brightness_slider(int value);

signals:
    void effect_spectrum_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override;
};

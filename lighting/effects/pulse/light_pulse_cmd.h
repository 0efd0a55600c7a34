// Controller of the pulse effect, one per device command object.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/pulse/light_pulse_compute.h"

#include <array>

// Offers the pulse effect through apply for general settings and through slots for direct calls,
// over a main and an edge computer. Mode and colours go to a computer separately from running its
// zone, and mouse regions are started and stopped one by one on top of the main zone.
class light_pulse_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_pulse_cmd(QObject *parent = nullptr);

    light_pulse_compute *compute() const { return compute_; }
    light_pulse_outside_compute *outside_compute() const { return outsideCompute_; }
    bool mouse_region_running(int region) const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;

public slots:
    void set_plus_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    void set_plus_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    void set_plus_customized_color(const kv::effects::LedColours &colours);
    void set_plus_outside_customized_color(const kv::effects::LedColours &colours);
    void set_plus_mouse_mode_flag(int device, int r, int g, int b, int region, int mode, int speed);

    void mode_plus_run(int periodMs);
    void mode_plus_stop();
    void mode_plus_outside_run(int periodMs);
    void mode_plus_outside_stop();
    void mode_mouse_plus_stop(int region);

signals:
    void cmd_change_wirra_all_color(int r, int g, int b);

protected:
    void deliverFan(int r, int g, int b) override;

private:
    light_pulse_compute *compute_;
    light_pulse_outside_compute *outsideCompute_;
    // Which mouse regions are running. Set and cleared by the two mouse slots, and asked after a
    // region stops whether the main zone is still needed.
    kv::effects::MouseRegionFlags regions_;
};

// Controller of the system temperature effect: one per device command
// object. Its frames pass the zone gate like every effect's (a frame that
// finishes after a stop paints nothing); the fan colour goes out as a value.
#pragma once

#include "lighting/effects/cpu/light_cpu_compute.h"
#include "lighting/effects/framework/effect_controller.h"

class light_cpu_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_cpu_cmd(QObject *parent = nullptr);

    light_cpu_compute *compute() const { return compute_; }
    // The device number a start hands to the count map (-1: the owning
    // object's device type).
    void set_map_device(int device) { mapDevice_ = device; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Runs mode_cpu_function with the map device; the period is the
    // effect's own 40 ms.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    // Starts the 40 ms frames and paints the device's LEDs blue at once.
    void mode_cpu_function(int device);
    void mode_cpu_function_stop();
    void set_wirra_link_flag(bool on);

signals:
    void cmd_change_wirra_full_color(int r, int g, int b);

protected:
    void deliverFan(int r, int g, int b) override;

private:
    light_cpu_compute *compute_;
    int mapDevice_ = -1;
};

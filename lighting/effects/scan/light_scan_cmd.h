// Controller of the scan effect on the edge strip of the keyboards (types 1
// and 12 have one; others store their settings and start nothing). Its
// frames pass the zone gate like every effect's.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/scan/light_scan_compute.h"

class light_scan_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_scan_cmd(QObject *parent = nullptr);

    light_scan_outside_compute *compute() const { return compute_; }
    int scan_device() const { return device_; }
    int scan_speed() const { return speed_; }
    // 110 - 15 x speed.
    int period_ms() const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The period argument is not used: the scan runs at its own speed.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_scan_mode(int device, int mode, int r, int g, int b, int speed, int bir);
    // Starts, or restarts with the current speed, the strip of the stored
    // device; nothing for a device without one.
    void mode_scan();
    void mode_scan_stop();

private:
    light_scan_outside_compute *compute_;
    int device_ = 0;
    int speed_ = 4;
};

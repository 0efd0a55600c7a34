// Controller of the radar effect on the edge strip of the keyboards (types 1
// and 12 have one). Its frames pass the zone gate like every effect's: a
// frame that finishes after a stop paints nothing.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/radar/light_radar_compute.h"

class light_radar_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_radar_cmd(QObject *parent = nullptr);

    light_radar_outside_compute *compute() const { return compute_; }
    int radar_speed() const { return speed_; }
    // 120 - 20 x speed.
    int period_ms() const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The period argument is not used: the radar runs at its own speed.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_radar_mode(int device, int mode, int r, int g, int b, int speed, int brightness, int direction);
    // Starts, or restarts with the current speed; the sweep keeps its step.
    void mode_radar();
    void mode_radar_stop();

private:
    light_radar_outside_compute *compute_;
    int speed_ = 4;
};

// Controller of the snake marquee, one per device command object.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/marquee/light_marquee_compute.h"

class light_marquee_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_marquee_cmd(QObject *parent = nullptr);

    light_marquee_compute *compute() const { return compute_; }
    light_marquee_outside_compute *outside_compute() const { return outsideCompute_; }
    int speed(kv::effects::EffectZone zone) const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Runs the zone at 330 - 75 x its speed ms (the given period is unused).
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_marquee_color(int device, int mode, int direction, bool flag, int speed, int brightness, int r, int g,
                           int b);
    void set_marquee_outside_color(int device, int mode, int direction, bool flag, int speed, int brightness, int r,
                                   int g, int b);
    void mode_marquee();
    void mode_marquee_stop();
    // Clears the key area's running flag only: the timer keeps running and
    // its frames are dropped.
    void mode_marquee_wirra_stop();
    void mode_marquee_outside();
    void mode_marquee_outside_stop();

private:
    light_marquee_compute *compute_;
    light_marquee_outside_compute *outsideCompute_;
    int speed_ = 2;
    int outsideSpeed_ = 2;
};

// Controllers of the raindrop effect: `light_rain_cmd` (main and edge zone)
// for every device that has the effect, and the single-zone controllers of
// the two three-zone pads.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/rain/light_rain_compute.h"

class light_rain_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_rain_cmd(QObject *parent = nullptr);

    light_rain_compute *compute() const { return compute_; }
    light_rain_outside_compute *outside_compute() const { return outsideCompute_; }
    int speed(kv::effects::EffectZone zone) const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Runs the zone at 200 - 40 x its speed ms (the given period is unused).
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link);
    void set_rain_outside(int device, int mode, int r, int g, int b, int speed, int brightness);
    void mode_rain();
    void mode_rain_stop();
    void mode_rain_outside();
    void mode_rain_outside_stop();

private:
    light_rain_compute *compute_;
    light_rain_outside_compute *outsideCompute_;
    int speed_ = 4;
    int outsideSpeed_ = 4;
};

// The pads' controller: one zone over `light_rain_compute_ZaZivevUre`.
class light_rain_pad_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_rain_pad_cmd(QObject *parent = nullptr);

    light_rain_compute_ZaZivevUre *compute() const { return compute_; }
    int speed() const { return speed_; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_rain(int device, int mode, int r, int g, int b, int speed, int brightness, bool link);
    void mode_rain();
    void mode_rain_stop();

private:
    light_rain_compute_ZaZivevUre *compute_;
    int speed_ = 4;
};

// The extended pad (device type 7).
class light_rain_cmd_ZaZivevUre : public light_rain_pad_cmd {
    Q_OBJECT
public:
    using light_rain_pad_cmd::light_rain_pad_cmd;
};

// The large pad (device type 9).
class light_rain_cmd_R540mousepad : public light_rain_pad_cmd {
    Q_OBJECT
public:
    using light_rain_pad_cmd::light_rain_pad_cmd;
};

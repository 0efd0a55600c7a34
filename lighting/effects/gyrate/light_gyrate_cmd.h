// Controller of the spiral rainbow, one per device command object: a
// colour-stop effect of the key area and the edge
// (gradient/gradient_zones_cmd.h) with a 23-entry gradient, at
// (6 - speed) x 20 ms.
#pragma once

#include "lighting/effects/gradient/gradient_zones_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_compute.h"

class light_gyrate_cmd : public kv::effects::GradientZonesCmd {
    Q_OBJECT
public:
    explicit light_gyrate_cmd(QObject *parent = nullptr);

    light_gyrate_compute *compute() const { return compute_; }
    light_gyrate_outside_compute *outside_compute() const { return outsideCompute_; }

public slots:
    void mode_gyrate_set(int device, const kv::effects::ColourStops &stops, int direction, int flag, int speed,
                         int brightness);
    void mode_gyrate();
    void mode_gyrate_stop();
    void mode_gyrate_outside_set(int device, const kv::effects::ColourStops &stops, int direction, int flag,
                                 int speed, int brightness);
    void mode_gyrate_outside();
    void mode_gyrate_outside_stop();
    void set_keyboard_view_color(const kv::effects::ColourStops &stops);

private:
    kv::effects::GradientTable gradient_of(const kv::effects::ColourStops &stops) const override;
    void hand_over(kv::effects::EffectZone zone, const Zone &settings) override;

    light_gyrate_compute *compute_;
    light_gyrate_outside_compute *outsideCompute_;
};

// Controller of the wave, one per device command object: a colour-stop effect
// of the key area and the edge (gradient/gradient_zones_cmd.h) with a 22-entry
// gradient, at 160 - 30 x speed ms.
#pragma once

#include "lighting/effects/gradient/gradient_zones_cmd.h"
#include "lighting/effects/wave/light_wave_compute.h"

class light_wave_cmd : public kv::effects::GradientZonesCmd {
    Q_OBJECT
public:
    explicit light_wave_cmd(QObject *parent = nullptr);

    light_wave_compute *compute() const { return compute_; }
    light_wave_outside_compute *outside_compute() const { return outsideCompute_; }

public slots:
    void mode_wave_set(int device, const kv::effects::ColourStops &stops, int direction, bool sync, int speed,
                       int brightness);
    void mode_wave();
    void mode_wave_stop();
    void mode_wave_outside_set(int device, const kv::effects::ColourStops &stops, int direction, bool sync,
                               int speed, int brightness);
    void mode_wave_outside();
    void mode_wave_outside_stop();
    void set_keyboard_view_color(const kv::effects::ColourStops &stops);

private:
    kv::effects::GradientTable gradient_of(const kv::effects::ColourStops &stops) const override;
    void hand_over(kv::effects::EffectZone zone, const Zone &settings) override;

    light_wave_compute *compute_;
    light_wave_outside_compute *outsideCompute_;
};

// Controller of the spectrum cycling effect, one per device command object.
// Key and edge zones run at 120 - 20 x their speed; on the mice the key zone
// drives the four regions, each of which can be stopped on its own.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/spectrum/light_spectrum_compute.h"

#include <array>

class light_spectrum_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_spectrum_cmd(QObject *parent = nullptr);

    light_spectrum_compute *compute() const { return compute_; }
    light_spectrum_outside_compute *outside_compute() const { return outsideCompute_; }
    bool mouse_region_running(int region) const;
    // The frame period a start of the zone uses.
    int zone_period_ms(kv::effects::EffectZone zone) const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The period argument is not used: each zone runs at its own speed.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void mode_spectrum_set(int device, bool sync, int speed, int bir);
    void mode_spectrum(int periodMs);
    void mode_spectrum_stop();
    void mode_spectrum_outside_set(int device, bool sync, int speed, int bir);
    void mode_spectrum_outside();
    void mode_spectrum_outside_stop();
    // Region 0..3, or 4 for all four.
    void set_spectrum_mouse_flag(int device, int region, int bir, int speed);
    // Stops one region; region 4, or the last region, stops the key zone.
    void mode_mouse_spectrum_stop(int region);

signals:
    void cmd_change_wirra_full_color(int r, int g, int b);

protected:
    void deliverFan(int r, int g, int b) override;

private:
    light_spectrum_compute *compute_;
    light_spectrum_outside_compute *outsideCompute_;
    kv::effects::MouseRegionFlags regions_;
    std::array<int, kv::effects::kZoneCount> speed_{2, 2};
};

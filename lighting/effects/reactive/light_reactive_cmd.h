// Controller of the reactive effect, one per keyboard (and wireless mouse)
// command object. Presses look their key up in the tables of the owning
// object's device type.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/reactive/light_reactive_compute.h"

#include <array>

class light_reactive_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_reactive_cmd(QObject *parent = nullptr);

    light_reactive_compute *compute() const { return compute_; }
    light_reactive_outside_compute *outside_compute() const { return outsideCompute_; }
    // 120 - 20 x the zone's speed (the key zone starts at speed 5: 20 ms).
    int zone_period_ms(kv::effects::EffectZone zone) const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Presses start the zones; a start only keeps them running.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void set_reactive(int mode, int r, int g, int b, int speed, int bir, bool flag);
    void set_reactive_customized_color(const kv::effects::LedColours &colours);
    void set_reactive_outside(int device, int mode, int r, int g, int b, int speed, int bir, bool flag);
    void set_reactive_outside_customized_color(const kv::effects::LedColours &colours);
    // A key press at key-matrix row and column (the wireless mouse: a
    // button). False when the key has no grid cell.
    bool mode_reactive(int row, int column);
    // A firmware key code from the phone app.
    bool mode_socket_reactive(int fwCode);
    void mode_reactive_outside();
    void mode_reactive_stop();
    void mode_reactive_outside_stop();

private:
    bool pressCell(int position);

    light_reactive_compute *compute_;
    light_reactive_outside_compute *outsideCompute_;
    std::array<int, kv::effects::kZoneCount> speed_{5, 4};
};

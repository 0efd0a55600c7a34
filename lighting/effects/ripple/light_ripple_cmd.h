// Controller of the ripple effect, one per keyboard command object. Presses
// look their key up in the tables of the owning object's device type.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/ripple/light_ripple_compute.h"

class light_ripple_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_ripple_cmd(QObject *parent = nullptr);

    light_ripple_compute *compute() const { return compute_; }
    // 120 - 20 x speed.
    int period_ms() const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Presses start the effect; a start only keeps it running.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void mode_ripple_set(int mode, int speed, int bir);
    void set_ripple_color(int r, int g, int b);
    void set_ripple_customized_color(const kv::effects::ColourStops &stops);
    // A key press at key-matrix row and column; false when the key has no
    // cell on the grid (JP keys in column 21 included).
    bool mode_ripple(int row, int column);
    void mode_ripple_stop();

private:
    light_ripple_compute *compute_;
    int speed_ = 2;
};

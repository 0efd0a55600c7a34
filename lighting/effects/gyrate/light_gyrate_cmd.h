// Controller of the spiral rainbow, one per device command object. The set
// operations store a half's settings (a new 23-entry gradient each time); a
// start hands them to the half's frame computer and (re)starts its timer at
// (6 - speed) x 20 ms.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/gyrate/light_gyrate_compute.h"

class light_gyrate_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_gyrate_cmd(QObject *parent = nullptr);

    light_gyrate_compute *compute() const { return compute_; }
    light_gyrate_outside_compute *outside_compute() const { return outsideCompute_; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The spiral's own period; the command object's frame period is not used.
    void start(kv::effects::EffectZone zone, int periodMs) override;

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

signals:
    void cmd_wirra_compute_color_sand_cmd(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);

protected:
    void deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                         const QVector<float> &factors) override;

private:
    struct Half {
        kv::effects::GradientTable gradient;
        int direction = 0;
        int speed = 2;
        int brightness = 2;
    };
    void restart(kv::effects::EffectZone zone, int speed);

    light_gyrate_compute *compute_;
    light_gyrate_outside_compute *outsideCompute_;
    int device_ = 0;
    int flag_ = 0;
    Half key_;
    Half edge_;
};

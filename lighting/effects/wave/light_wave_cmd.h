// Controller of the wave, one per device command object. The set operations
// store a zone's settings (a new 22-entry gradient each time); a start hands
// them to the zone's frame computer and (re)starts its timer at
// 160 - 30 x speed ms.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/wave/light_wave_compute.h"

class light_wave_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_wave_cmd(QObject *parent = nullptr);

    light_wave_compute *compute() const { return compute_; }
    light_wave_outside_compute *outside_compute() const { return outsideCompute_; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The wave's own period by the zone's speed.
    void start(kv::effects::EffectZone zone, int periodMs) override;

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

signals:
    void cmd_wirra_compute_color_sand_cmd(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);

protected:
    void deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                         const QVector<float> &factors) override;

private:
    struct Zone {
        kv::effects::GradientTable gradient;
        int direction = 0;
        int speed = 2;
        int brightness = 2;
    };
    void restart(kv::effects::EffectZone zone, int speed);

    light_wave_compute *compute_;
    light_wave_outside_compute *outsideCompute_;
    int device_ = 0;
    bool sync_ = false;
    Zone key_;
    Zone edge_;
};

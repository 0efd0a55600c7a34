// Controller of the greeting show, on the four keyboards: frames every
// 50 ms through the zone gate (a frame after a stop paints nothing), the fan
// ring as values.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/hello/light_hello_kv_compute.h"

class light_hello_kv_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_hello_kv_cmd(QObject *parent = nullptr);

    light_hello_kv_compute *compute() const { return compute_; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Runs the show at its own 50 ms.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    // Prepares the show; the colour bar does not change it.
    void set_hello_kv(const kv::effects::ColourStops &stops);
    void mode_hello_kv();
    void mode_hello_kv_stop();

signals:
    void cmd_wirra_compute_color_sand_cmd(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);

protected:
    void deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                         const QVector<float> &factors) override;

private:
    light_hello_kv_compute *compute_;
};

// Controller of the static effect. It computes no frames on a timer: a
// customised apply emits every LED's colour once. Its one timer is the fan
// relay, which re-sends the full colour every 40 ms while a sync target is on.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/static/light_static_compute.h"

class light_static_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_static_cmd(QObject *parent = nullptr);

    light_static_compute *compute() const { return compute_; }
    light_static_outside_compute *outside_compute() const { return outsideCompute_; }

    static constexpr int kFanRelayPeriodMs = 40;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // The key area's stop ends the fan relay.
    void stop(kv::effects::EffectZone zone) override;

public slots:
    // Emits cmd_change_signle_color for every LED of that device, before
    // returning, in the calling thread.
    void customized_apply(int deviceType);
    // The same for the edge LEDs (slots 141 and up, also through
    // cmd_change_signle_color: the command object stores both in one frame).
    void customized_outside_apply();
    void set_customized_color(const kv::effects::LedColours &colours, int brightness);
    void set_mouse_customized_color(int region, const kv::effects::LedColours &colours, int brightness);
    void set_outside_customized_color(int deviceType, const kv::effects::LedColours &colours, int brightness);
    void set_full_static_color(int r, int g, int b);
    // Same as set_full_static_color (the name some callers use).
    void set_static_color(int r, int g, int b);
    void mode_static_fan_link();
    void stop_static_wirra();

signals:
    void cmd_change_wirra_all_color(int r, int g, int b);

protected:
    void deliverFan(int r, int g, int b) override;

private:
    void emitApplied(const kv::effects::LedFrame &frame);

    light_static_compute *compute_;
    light_static_outside_compute *outsideCompute_;
};

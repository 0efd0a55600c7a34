// The controller of a colour-stop effect that lights the key area and the
// edge (the wave, the spiral rainbow). A set stores a zone's gradient (a new
// one each time), direction, speed and brightness and the device's fan link;
// a start hands them to the zone's frame computer and (re)starts the zone's
// timer at the effect row's period for the speed. The effects differ only in
// their gradient and in how their computers take a start.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/gradient/colour_gradient.h"

namespace kv::effects {

class GradientZonesCmd : public EffectController {
    Q_OBJECT
public:
    // Takes the effect's own stops settings (WaveSettings, GyrateSettings).
    bool apply(EffectZone zone, const EffectSettings &settings) override;
    // The effect's own period by the zone's speed.
    void start(EffectZone zone, int periodMs) override;

signals:
    void cmd_wirra_compute_color_sand_cmd(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);

protected:
    struct Zone {
        GradientTable gradient;
        int direction = 0;
        int speed = 2;
        int brightness = 2;
    };

    GradientZonesCmd(EffectKind kind, QObject *parent);

    // A zone's set: the device, the stops, direction, fan link, speed and brightness.
    void set_zone(EffectZone zone, int device, const ColourStops &stops, int direction, int link, int speed,
                  int brightness);
    // A zone's start: its computer takes the settings, its timer (re)starts.
    void start_zone(EffectZone zone);

    int device() const { return device_; }
    int link() const { return link_; }

    // The hand-over of an effect whose computers paint LED groups
    // (group_gradient_compute.h): the edge takes no fan link.
    template <class Keys, class Edge>
    void hand_over_groups(EffectZone zone, const Zone &z, Keys *keys, Edge *edge)
    {
        if (zone == EffectZone::Edge)
            edge->set_groups_gradient(device(), z.gradient, z.direction, 0, z.brightness);
        else
            keys->set_groups_gradient(device(), z.gradient, z.direction, link(), z.brightness);
    }

    void deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                         const QVector<float> &factors) override;

private:
    // The effect's gradient of a set of stops.
    virtual GradientTable gradient_of(const ColourStops &stops) const = 0;
    // The zone's computer takes a start's settings.
    virtual void hand_over(EffectZone zone, const Zone &settings) = 0;

    Zone &zone_of(EffectZone zone) { return zone == EffectZone::Edge ? edge_ : key_; }

    int device_ = 0;
    int link_ = 0;
    Zone key_;
    Zone edge_;
};

} // namespace kv::effects

/*
 * Stores what each zone was last set to and passes it on when the zone starts. A set, direct or
 * through apply(), fills the stored zone; start_zone() then gives those values to the computer
 * through hand_over() and sets the timer from the stored speed. A set made while a zone runs
 * therefore waits here for the next start.
 */
#include "lighting/effects/gradient/gradient_zones_cmd.h"

#include "lighting/effects/framework/effect_log.h"

#include <type_traits>

namespace kv::effects {

namespace {

template <class S>
struct IsStopsMode : std::false_type {};
template <EffectKind K>
struct IsStopsMode<StopsMode<K>> : std::true_type {};

} // namespace

GradientZonesCmd::GradientZonesCmd(EffectKind kind, QObject *parent) : EffectController(kind, parent) {}

void GradientZonesCmd::set_zone(EffectZone zone, int device, const ColourStops &stops, int direction, int link,
                                int speed, int brightness)
{
    // Device and link are shared by both zones, so the latest set of either zone decides them for
    // both.
    device_ = device;
    link_ = link;
    zone_of(zone) = Zone{gradient_of(stops), direction, speed, brightness};
}

void GradientZonesCmd::start_zone(EffectZone zone)
{
    const Zone &z = zone_of(zone);
    // Handed over before the timer starts, so the first tick already finds the new settings.
    hand_over(zone, z);
    const int period = rowPeriodMs(zone, z.speed);
    startZone(zone, period);
    // A start of a running zone takes the new period at once.
    retimeZone(zone, period);
}

bool GradientZonesCmd::apply(EffectZone zone, const EffectSettings &settings)
{
    return std::visit(
        [this, zone](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (IsStopsMode<S>::value) {
                // Stops settings of another effect also get this far, so the kind is compared
                // before anything is stored.
                if (S::kKind != effectKind())
                    return false;
                set_zone(zone, s.device, s.stops, s.mode, s.sync ? 1 : 0, s.speed, s.bir);
                return true;
            } else {
                return false;
            }
        },
        settings);
}

void GradientZonesCmd::start(EffectZone zone, int) { start_zone(zone); }

void GradientZonesCmd::deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                       const QVector<float> &factors)
{
    // value(0) gives 0 for an empty vector, so logging needs no size check.
    qCDebug(lcEffectFrames) << effect_kind_name(effectKind()) << "fan ring:" << r.value(0) << g.value(0) << b.value(0);
    emit cmd_wirra_compute_color_sand_cmd(r, g, b, factors);
}

} // namespace kv::effects

/*
 * Turns eleven colour stops into a table of interpolated colours. Each channel is worked out
 * separately in integers: stop p lands on entry 2p, and unused inner stops are bridged by a
 * straight run between the placed stops around them. The named builders differ in table length,
 * closing entry and logging, and their tables all come from buildColourGradient, which sizes the
 * vectors before buildChannel writes to fixed indices.
 */
#include "lighting/effects/gradient/colour_gradient.h"

#include "lighting/effects/framework/effect_log.h"

#include <cstdlib>

namespace kv::effects {
namespace {

constexpr int kBarEntries = 21; // entries 0..20: two per stop spacing
constexpr int kLastStop = kColourStopCount - 1;

void buildChannel(const std::array<int, kColourStopCount> &c, const std::array<bool, kColourStopCount> &used,
                  bool closingEntry, QVector<int> &out)
{
    out[0] = c[0];
    out[kBarEntries] = c[kLastStop];
    if (closingEntry) {
        // Halving truncates, so the entry leans toward stop 0: with 255 at stop 0 and 0 at stop
        // 10, d / 2 is 127 and the entry is 128.
        const int d = std::abs(c[0] - c[kLastStop]);
        out[kBarEntries + 1] = c[kLastStop] > c[0] ? c[0] + d / 2 : c[0] - d / 2;
    }
    int last = 0;
    for (int p = 1; p <= kLastStop; ++p) {
        if (p < kLastStop && !used[p])
            continue;
        const int spacing = 2 * (p - last);
        // The division truncates and the remainder falls into the last gap before the stop. With 0
        // at stop 0, 255 at stop 10 and no stop used between, spacing is 20 and step 12: entries 1
        // to 19 run from 12 to 228, then entry 20 is 255.
        const int step = std::abs(c[p] - c[last]) / spacing;
        out[2 * p] = c[p];
        for (int j = 2 * last + 1; j <= 2 * p - 1; ++j)
            out[j] = c[p] > c[last] ? out[j - 1] + step : out[j - 1] - step;
        last = p;
    }
}

// The same unsigned step as in buildChannel, worked out again for the log; p equal to last would
// divide by zero.
int stepBetween(const std::array<int, kColourStopCount> &c, int last, int p)
{
    return std::abs(c[p] - c[last]) / (2 * (p - last));
}

// The flow, ripple and wave builders log each used inner stop with the steps
// that lead up to it.
GradientTable buildLogged(const ColourStops &stops, int entries, bool closingEntry)
{
    int last = 0;
    for (int p = 1; p < kLastStop; ++p) {
        if (!stops.used[p])
            continue;
        qCDebug(lcEffects, "ishere %d", p);
        qCDebug(lcEffects) << "r_buff" << stepBetween(stops.r, last, p) << "g_buff" << stepBetween(stops.g, last, p)
                           << "b_buff" << stepBetween(stops.b, last, p);
        last = p;
    }
    return buildColourGradient(stops, entries, closingEntry);
}

} // namespace

ColourStops ColourStops::fromArrays(const int *const *stops, const bool *used)
{
    ColourStops s;
    if (stops) {
        for (int k = 0; k < kColourStopCount; ++k) {
            s.r[k] = stops[0] ? stops[0][k] : 0;
            s.g[k] = stops[1] ? stops[1][k] : 0;
            s.b[k] = stops[2] ? stops[2][k] : 0;
        }
    }
    if (used) {
        for (int k = 0; k < kColourStopCount; ++k)
            s.used[k] = used[k];
    }
    return s;
}

GradientTable buildColourGradient(const ColourStops &stops, int entries, bool closingEntry)
{
    GradientTable t;
    // The layout needs entries 0..21 (and 22 for the closing entry).
    const int needed = kBarEntries + 1 + (closingEntry ? 1 : 0);
    // A count that is too small is raised to fit; extra entries of a larger one stay 0.
    const int n = entries < needed ? needed : entries;
    t.r = QVector<int>(n, 0);
    t.g = QVector<int>(n, 0);
    t.b = QVector<int>(n, 0);
    buildChannel(stops.r, stops.used, closingEntry, t.r);
    buildChannel(stops.g, stops.used, closingEntry, t.g);
    buildChannel(stops.b, stops.used, closingEntry, t.b);
    return t;
}

GradientTable gyrate_color_compute(const ColourStops &stops)
{
    qCDebug(lcEffects) << "gyrate_color_compute";
    return buildColourGradient(stops, 23, true);
}

GradientTable arrow_color_compute(const ColourStops &stops) { return buildLogged(stops, 23, true); }
GradientTable ripple_color_compute(const ColourStops &stops) { return buildLogged(stops, 23, true); }
GradientTable wave_color_compute(const ColourStops &stops) { return buildLogged(stops, 22, false); }

} // namespace kv::effects

// Gradient tables built from a colour bar's eleven stops, for the effects that
// walk through a sequence of colours. A table is a value: each build makes a
// fresh one, and a frame that still reads an older table keeps it alive
// (QVector is implicitly shared), so nothing is overwritten in place or leaked.
#pragma once

#include <QVector>

#include <array>

namespace kv::effects {

constexpr int kColourStopCount = 11;

struct ColourStops {
    std::array<int, kColourStopCount> r{};
    std::array<int, kColourStopCount> g{};
    std::array<int, kColourStopCount> b{};
    // Only the flags of stops 1..9 matter; stops 0 and 10 are always placed.
    std::array<bool, kColourStopCount> used{};

    // From the pages' form: three arrays of eleven values (red, green, blue)
    // and eleven flags. Missing arrays read as black, missing flags as unused.
    static ColourStops fromArrays(const int *const *stops, const bool *used);
};

struct GradientTable {
    QVector<int> r;
    QVector<int> g;
    QVector<int> b;
    int size() const { return r.size(); }
};

// Entries 0..20 spread the bar (two entries per stop spacing), entry 21
// repeats stop 10 and, with `closingEntry`, entry 22 lies halfway back toward
// stop 0 (`entries` is then 23, else 22).
GradientTable buildColourGradient(const ColourStops &stops, int entries, bool closingEntry);

// The four effects' builders: 23 entries with the closing entry for the
// spiral rainbow, flow and ripple effects, 22 without for the wave.
GradientTable gyrate_color_compute(const ColourStops &stops);
GradientTable arrow_color_compute(const ColourStops &stops);
GradientTable ripple_color_compute(const ColourStops &stops);
GradientTable wave_color_compute(const ColourStops &stops);

} // namespace kv::effects

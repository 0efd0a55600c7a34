// Compile-time building blocks of the key tables: the renumbering of the US keys in
// the other layouts, layout variants of a US table, inverses, grid ranks and the
// per-key-event tables. Everything here runs in constant evaluation; the results are
// plain constexpr arrays that the lookups index after a bounds check.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <initializer_list>

#include "keys/tables/key_table_data.h"
#include "keys/tables/key_vocabulary.h"

namespace kv::keys::build {

inline constexpr int kUnset = -1;   // "no entry" inside a table under construction
inline constexpr int kNewKey = -1;  // a key of a layout that the US layout lacks

// Reads entry i of a table, or `none` when i lies outside it or the entry is unset.
template <std::size_t N>
constexpr int at(const std::array<int, N>& t, int i, int none)
{
    if (i < 0 || i >= static_cast<int>(N))
        return none;
    const int v = t[static_cast<std::size_t>(i)];
    return v == kUnset ? none : v;
}

// ---------------------------------------------------------------------------------
// Layout renumbering. Each layout keeps the physical keys of the US keyboard and
// numbers them around the keys the US layout lacks. A run maps the layout's numbers
// first..last onto US numbers from usFirst on; the last run of a layout is open and
// also carries the LED indices that follow the keys.
struct Run {
    int first;
    int last;
    int usFirst;
};
inline constexpr int kOpen = INT_MAX;

inline constexpr Run kRunsUs[] = {{0, kOpen, 0}};
// UK: 40 upper part of Enter, 53 key left of Enter, 56 key right of left Shift.
inline constexpr Run kRunsUk[] = {{0, 39, 0}, {41, 52, 41}, {54, 55, 53}, {57, kOpen, 55}};
// JP: 26 key left of Backspace, 41 upper part of Enter, 54 key left of Enter,
// 67 key left of right Shift, 72 key left of Space, 74/75 the keys right of Space;
// the JP keyboard has no backslash key (US 40) and no right Alt (US 70).
inline constexpr Run kRunsJp[] = {{0, 25, 0},   {27, 40, 26}, {42, 53, 41},   {55, 66, 53},
                                  {68, 71, 65}, {73, 73, 69}, {76, kOpen, 71}};
// KR: 69 key left of Space, 71 key right of Space.
inline constexpr Run kRunsKr[] = {{0, 68, 0}, {70, 70, 69}, {72, kOpen, 70}};

template <std::size_t N>
constexpr int usKeyIn(const Run (&runs)[N], int k)
{
    for (const Run& r : runs) {
        if (k >= r.first && k <= r.last)
            return r.usFirst + (k - r.first);
    }
    return kNewKey;
}

// The US key number that key (or trailing LED index) k of a layout stands for, or
// kNewKey for a key the US layout lacks.
constexpr int usKeyOf(int layout, int k)
{
    if (k < 0)
        return kNewKey;
    switch (layout) {
    case LayoutUk:
        return usKeyIn(kRunsUk, k);
    case LayoutJp:
        return usKeyIn(kRunsJp, k);
    case LayoutKr:
        return usKeyIn(kRunsKr, k);
    default:
        return usKeyIn(kRunsUs, k);
    }
}

struct Own {
    int index;
    int value;
};

template <std::size_t N>
constexpr std::array<int, N> filled(int v)
{
    std::array<int, N> t{};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = v;
    return t;
}

// Layout variant of a US table: entries 0..count-1 of the layout take the US entry of
// the key they stand for, the layout's own keys take the listed values, the rest is
// `fill`.
template <std::size_t N, std::size_t M>
constexpr std::array<int, N> renumber(const std::array<int, M>& us, int layout, int count,
                                      int fill, std::initializer_list<Own> own)
{
    std::array<int, N> t = filled<N>(fill);
    for (int k = 0; k < count && k < static_cast<int>(N); ++k) {
        const int u = usKeyOf(layout, k);
        if (u >= 0 && u < static_cast<int>(M))
            t[static_cast<std::size_t>(k)] = us[static_cast<std::size_t>(u)];
    }
    for (const Own& o : own)
        t[static_cast<std::size_t>(o.index)] = o.value;
    return t;
}

// Copies entries first..last of `from` into `t` (side bars and edge strips, which
// keep their ids in every layout).
template <std::size_t N, std::size_t M>
constexpr std::array<int, N> withRange(std::array<int, N> t, const std::array<int, M>& from,
                                       int first, int last)
{
    for (int i = first; i <= last; ++i)
        t[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
    return t;
}

template <std::size_t N>
constexpr std::array<int, N> patched(std::array<int, N> t, std::initializer_list<Own> own)
{
    for (const Own& o : own)
        t[static_cast<std::size_t>(o.index)] = o.value;
    return t;
}

// The value an LED order gives index i, with unset entries meaning "i itself".
template <std::size_t N>
constexpr int idOf(const std::array<int, N>& order, int i)
{
    const int v = order[static_cast<std::size_t>(i)];
    return v == kUnset ? i : v;
}

// True when the set entries first..last of t are all different.
template <std::size_t M>
constexpr bool distinct(const std::array<int, M>& t, int first, int last, int ignore = kUnset)
{
    for (int i = first; i <= last; ++i) {
        const int a = t[static_cast<std::size_t>(i)];
        if (a == ignore)
            continue;
        for (int j = i + 1; j <= last; ++j) {
            if (t[static_cast<std::size_t>(j)] == a)
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Grids. A grid gives each LED index of a keyboard its ripple position, 999 without.

inline constexpr int kNoCell = 999;

// Number of keys before the LEDs that follow them, per layout.
inline constexpr int kKeyCount[4] = {104, 106, 109, 106};

constexpr const std::array<int, 115>& baseRipple(int layout)
{
    switch (layout) {
    case LayoutUk:
        return data::kRippleUk;
    case LayoutJp:
        return data::kRippleJp;
    case LayoutKr:
        return data::kRippleKr;
    default:
        return data::kRippleUs;
    }
}

// Ripple cells of a keyboard: the layout's keys where the base grid puts them, and
// the four extra keys (LED indices extraFirst..extraFirst+3) on row 0, columns 17..20.
template <std::size_t N>
constexpr std::array<int, N> modelRipple(int layout, int extraFirst)
{
    std::array<int, N> r = filled<N>(kNoCell);
    const auto& base = baseRipple(layout);
    for (int k = 0; k < kKeyCount[layout] && k < static_cast<int>(N); ++k)
        r[static_cast<std::size_t>(k)] = base[static_cast<std::size_t>(k)];
    for (int e = 0; e < 4; ++e)
        r[static_cast<std::size_t>(extraFirst + e)] = 17 + e;
    return r;
}

// Arrow positions from ripple cells: each key's rank in its row, in column order.
// `phantom`, when not kNoCell, is a cell that counts for the ranks without a key.
template <std::size_t N>
constexpr std::array<int, N> arrowOf(const std::array<int, N>& ripple, int phantom = kNoCell)
{
    std::array<int, N> a = filled<N>(kNoCell);
    for (std::size_t k = 0; k < N; ++k) {
        const int cell = ripple[k];
        if (cell == kNoCell)
            continue;
        const int row = cell / 100;
        const int col = cell % 100;
        int rank = 0;
        for (std::size_t j = 0; j < N; ++j) {
            const int other = ripple[j];
            if (other != kNoCell && other / 100 == row && other % 100 < col)
                ++rank;
        }
        if (phantom != kNoCell && phantom / 100 == row && phantom % 100 < col)
            ++rank;
        a[k] = row * 100 + rank;
    }
    return a;
}

// Table keyed by key-matrix index (0..127): for every LED index k with a value,
// out[id(k)] = value[k], where id is the LED order; `none` elsewhere.
template <std::size_t N>
constexpr std::array<int, 128> byEventIndex(const std::array<int, N>& order,
                                            const std::array<int, N>& value, int none)
{
    std::array<int, 128> out = filled<128>(none);
    for (int k = 0; k < static_cast<int>(N); ++k) {
        const int v = value[static_cast<std::size_t>(k)];
        if (v == kNoCell)
            continue;
        const int id = idOf(order, k);
        if (id >= 0 && id < 128)
            out[static_cast<std::size_t>(id)] = v;
    }
    return out;
}

// Key numbers by key-matrix index: out[id(k)] = k over the LED indices first..last.
template <std::size_t N>
constexpr std::array<int, 128> countByEventIndex(const std::array<int, N>& order, int first,
                                                 int last, int skip = -1)
{
    std::array<int, 128> out = filled<128>(kNoKey);
    for (int k = first; k <= last; ++k) {
        if (k == skip)
            continue;
        const int id = idOf(order, k);
        if (id >= 0 && id < 128)
            out[static_cast<std::size_t>(id)] = k;
    }
    return out;
}

} // namespace kv::keys::build

namespace kv::keys::build {

// Replaces every unset entry by v.
template <std::size_t N>
constexpr std::array<int, N> unsetTo(std::array<int, N> t, int v)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (t[i] == kUnset)
            t[i] = v;
    }
    return t;
}

} // namespace kv::keys::build

namespace kv::keys::build {

// Key numbers by key-matrix index over the LED indices that have a grid cell.
template <std::size_t N>
constexpr std::array<int, 128> countByCells(const std::array<int, N>& order,
                                            const std::array<int, N>& ripple)
{
    std::array<int, 128> out = filled<128>(kNoKey);
    for (int k = 0; k < static_cast<int>(N); ++k) {
        if (ripple[static_cast<std::size_t>(k)] == kNoCell)
            continue;
        const int id = idOf(order, k);
        if (id >= 0 && id < 128)
            out[static_cast<std::size_t>(id)] = k;
    }
    return out;
}

// Ripple cell of an LED order's phantom: the backslash key's LED, which no UK key
// has, answers the last cell of the Tab row in the UK key-event tables.
inline constexpr int kUkBackslashCell = 213;

} // namespace kv::keys::build

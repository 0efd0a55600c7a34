/*
 * Turns a map id into the 21 LED groups that the wave colours one by one. Tables are flat lists of
 * LED numbers with an end mark after each group, some written out and some built at compile time,
 * and static_asserts guard their shape. A lookup splits the id into base and direction, finds the
 * row, picks its horizontal or vertical table, expands that into groups and finally passes them to
 * placeSharedLeds. The tables are constants, so lookups share no mutable state.
 */
#include "lighting/effects/wave/light_wave_map.h"

#include "lighting/effects/maps/shared_leds.h"

#include <array>
#include <cstddef>

namespace kv::effects {
namespace {

// Must lie outside the LED numbers, which start at 0; a real LED with this value would split its
// group in two.
constexpr int kEnd = -1;

// The Tarsis keyboard (type 1) in the US layout, by column from the left;
// each group ended by kEnd.
constexpr int kColumns100[] = {
    0,  13, 27, 41, 54, 66, 67, 104, 105, kEnd,                                                 // 0
    14, 28, 42, 55, 68, kEnd,                                                                   // 1
    1,  15, 29, 43, 56, kEnd,                                                                   // 2
    2,  16, 30, 44, 57, kEnd,                                                                   // 3
    3,  17, 31, 45, 58, 69, kEnd,                                                               // 4
    4,  18, 32, 46, 59, kEnd,                                                                   // 5
    19, 33, 47, 60, kEnd,                                                                       // 6
    5,  20, 34, 48, 61, kEnd,                                                                   // 7
    6,  21, 35, 49, 62, kEnd,                                                                   // 8
    7,  22, 36, 50, 63, 70, kEnd,                                                               // 9
    8,  23, 37, 51, 64, kEnd,                                                                   // 10
    9,  24, 38, 52, kEnd,                                                                       // 11
    10, 25, 39, 71, kEnd,                                                                       // 12
    11, 12, 26, 40, 53, 65, 72, 73, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, kEnd, // 13
    74, 77, 80, 84, kEnd,                                                                       // 14
    75, 78, 81, 83, 85, kEnd,                                                                   // 15
    76, 79, 82, 86, kEnd,                                                                       // 16
    106, 87, 91, 95, 98, 102, kEnd,                                                             // 17
    107, 88, 92, 96, 99, kEnd,                                                                  // 18
    108, 89, 93, 97, 100, 103, kEnd,                                                            // 19
    109, 110, 90, 94, 101, kEnd,                                                                // 20
};

// The same keyboard by row from the top.
constexpr int kRows100[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 74, 75, 76, 104, 105, 106, 107, 108, 109, 110,
    133, 134, 135, 136, 137, kEnd,
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 77, 78, 79, 87, 88, 89, 90, 129, 131, 132, kEnd,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 80, 81, 82, 91, 92, 93, 94, 129, 130, kEnd,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 95, 96, 97, 128, 127, kEnd,
    54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 83, 98, 99, 100, 101, kEnd,
    66, 67, 68, 69, 70, 71, 72, 73, 84, 85, 86, 102, 103, 125, 126, kEnd,
};

// The mice, the same in every layout.
constexpr int kColumns600[] = {0, 1, 2, 3, 4, kEnd, 6, 7, kEnd, 5, kEnd, 16, 17, kEnd, 10, kEnd, 9, 8, kEnd,
                               11, kEnd, 15, 14, 13, 12, 11, kEnd};
constexpr int kRows600[] = {16, kEnd, 0, 15, kEnd, 1, 14, kEnd, 2, 13, kEnd, 3, 12, kEnd, 4, 11, kEnd,
                            5, 10, kEnd, 6, 9, kEnd, 7, 8, kEnd, 17, kEnd};
constexpr int kColumns1300[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, kEnd, 1,  kEnd, 0,  kEnd,
                                25, 26, 12, kEnd, 24, kEnd, 23, kEnd, 21, 22, 20, 19, 17, 18, 16, 15, 14, 13, kEnd};
constexpr int kRows1300[] = {25, kEnd, 0, 1, 24, 23, kEnd, 2, 3, 21, 22, kEnd, 20, 4, kEnd, 5, 19, kEnd,
                             6, 7, 17, 18, kEnd, 8, 16, kEnd, 9, 15, kEnd, 10, 14, kEnd, 11, 13, kEnd,
                             12, kEnd, 26, kEnd};
constexpr int kColumns1400[] = {0, kEnd, 1, kEnd};

// The edge maps follow rules; each is built once, at compile time, into a
// fixed array of kEnd-ended groups (trailing slots kEnd).
template <std::size_t N>
struct Built {
    std::array<int, N> v{};
    // Number of slots written so far. table() passes this on as the size, so slots past it are not
    // read.
    std::size_t n = 0;
    // Writing past N is not a constant expression, so an array sized too small stops the build.
    constexpr void led(int l) { v[n++] = l; }
    // Both ends are included and the run may count down: run(184, 166) adds 184, 183 and so on to
    // 166, 19 LEDs in all.
    constexpr void run(int first, int last)
    {
        const int step = first <= last ? 1 : -1;
        for (int l = first; l != last + step; l += step)
            led(l);
    }
    constexpr void end() { v[n++] = kEnd; }
};

// The size is 34 LEDs plus one end mark per group: 7 LEDs in group 0, one each in groups 1 to 19
// (148 to 166) and 8 in group 20.
constexpr auto edge190()
{
    Built<34 + kWaveGroupCount> t;
    t.run(141, 147), t.end();
    for (int k = 1; k <= 19; ++k)
        t.led(147 + k), t.end();
    t.run(167, 174), t.end();
    return t;
}
// The same 34 LEDs in 6 groups: 20 in the first, then 3, 2, 3, 2 and 4.
constexpr auto edge192()
{
    Built<34 + 6> t;
    t.run(147, 166), t.end();
    t.led(146), t.led(167), t.led(168), t.end();
    t.led(145), t.led(169), t.end();
    t.led(144), t.led(170), t.led(171), t.end();
    t.led(143), t.led(172), t.end();
    t.led(142), t.led(141), t.led(173), t.led(174), t.end();
    return t;
}
// Groups 1 to 19 pair LEDs whose numbers add up to 325: k = 1 gives 141 and 184, k = 19 gives 159
// and 166. With 6 LEDs in each outer group that makes 50.
constexpr auto edge1290()
{
    Built<50 + kWaveGroupCount> t;
    t.run(185, 190), t.end();
    for (int k = 1; k <= 19; ++k)
        t.led(140 + k), t.led(185 - k), t.end();
    t.run(160, 165), t.end();
    return t;
}
// 19 LEDs, then six pairs from 160 and 190 to 165 and 185, then the other 19, again 50 in total.
constexpr auto edge1292()
{
    Built<50 + 8> t;
    t.run(141, 159), t.end();
    for (int k = 1; k <= 6; ++k)
        t.led(159 + k), t.led(191 - k), t.end();
    t.run(184, 166), t.end();
    return t;
}
constexpr auto kEdge190 = edge190();
constexpr auto kEdge192 = edge192();
constexpr auto kEdge1290 = edge1290();
constexpr auto kEdge1292 = edge1292();

// A view that owns nothing, so the array behind it must outlive it; the ones viewed here are
// namespace constants.
struct Table {
    const int *leds;
    std::size_t size;
};
template <std::size_t N>
constexpr Table table(const int (&leds)[N])
{
    return {leds, N};
}
template <std::size_t N>
constexpr Table table(const Built<N> &b)
{
    return {b.v.data(), b.n};
}

// Returns -1 for an empty table or one whose last entry is not kEnd, so a forgotten final end mark
// fails the static_asserts.
constexpr int countGroups(Table t)
{
    int groups = 0;
    for (std::size_t i = 0; i < t.size; ++i)
        groups += t.leds[i] == kEnd ? 1 : 0;
    return t.size > 0 && t.leds[t.size - 1] == kEnd ? groups : -1;
}
constexpr bool ledsInRange(Table t, int lo, int hi)
{
    for (std::size_t i = 0; i < t.size; ++i)
        if (t.leds[i] != kEnd && (t.leds[i] < lo || t.leds[i] > hi))
            return false;
    return true;
}

constexpr Table kH100 = table(kColumns100);
constexpr Table kV100 = table(kRows100);
constexpr Table kH190 = table(kEdge190);
constexpr Table kV190 = table(kEdge192);
constexpr Table kH1290 = table(kEdge1290);
constexpr Table kV1290 = table(kEdge1292);
constexpr Table kH600 = table(kColumns600);
constexpr Table kV600 = table(kRows600);
constexpr Table kH1300 = table(kColumns1300);
constexpr Table kV1300 = table(kRows1300);
constexpr Table kH1400 = table(kColumns1400);

// 21 groups is the upper limit, since expand drops whatever follows the 21st end mark.
static_assert(countGroups(kH100) == 21 && countGroups(kV100) == 6);
static_assert(ledsInRange(kH100, 0, 135) && ledsInRange(kV100, 0, 137));
static_assert(countGroups(kH190) == 21 && countGroups(kV190) == 6);
static_assert(ledsInRange(kH190, 141, 174) && ledsInRange(kV190, 141, 174));
static_assert(countGroups(kH1290) == 21 && countGroups(kV1290) == 8);
static_assert(ledsInRange(kH1290, 141, 190) && ledsInRange(kV1290, 141, 190));
static_assert(countGroups(kH600) == 8 && countGroups(kV600) == 10 && ledsInRange(kH600, 0, 17));
static_assert(countGroups(kH1300) == 7 && countGroups(kV1300) == 12 && ledsInRange(kH1300, 0, 26));
static_assert(countGroups(kH1400) == 2 && ledsInRange(kH1400, 0, 1));

// One row per device and layout: the ids base + 0/1 take the horizontal
// table, base + 2/3 the vertical one (an empty table: those ids have none).
struct MapRow {
    int base;
    Table horizontal;
    Table vertical;
};

// Size 0 tells waveGroupsForMap that an id has no table, so 1402 and 1403 give nullopt.
constexpr Table kNone{nullptr, 0};

constexpr MapRow kGivenMaps[] = {
    {100, kH100, kV100},   {190, kH190, kV190},   {1290, kH1290, kV1290},
    {600, kH600, kV600},   {610, kH600, kV600},   {620, kH600, kV600},   {630, kH600, kV600},
    {1300, kH1300, kV1300}, {1310, kH1300, kV1300}, {1320, kH1300, kV1300}, {1330, kH1300, kV1300},
    {1400, kH1400, kNone}, {1410, kH1400, kNone}, {1420, kH1400, kNone}, {1430, kH1400, kNone},
};

// The other keyboards, derived from their key geometry.
#include "lighting/effects/wave/wave_derived_maps.inc"

// Bases must be multiples of 10 because the last digit of an id is the direction; a base of 105
// could never be found. A duplicate would be hidden by the earlier row, as findRow keeps the first
// match.
template <std::size_t N, std::size_t M>
constexpr bool basesDistinct(const MapRow (&a)[N], const MapRow (&b)[M])
{
    int bases[N + M] = {};
    for (std::size_t i = 0; i < N; ++i)
        bases[i] = a[i].base;
    for (std::size_t i = 0; i < M; ++i)
        bases[N + i] = b[i].base;
    for (std::size_t i = 0; i < N + M; ++i) {
        if (bases[i] % 10 != 0)
            return false;
        for (std::size_t j = i + 1; j < N + M; ++j)
            if (bases[i] == bases[j])
                return false;
    }
    return true;
}
static_assert(basesDistinct(kGivenMaps, kDerivedMaps));

template <typename Visit>
void forEachRow(Visit visit)
{
    for (const MapRow &row : kGivenMaps)
        visit(row);
    for (const MapRow &row : kDerivedMaps)
        visit(row);
}

// The visitor takes the row by reference, so the pointer refers to the constant table and stays
// valid after the call.
const MapRow *findRow(int base)
{
    const MapRow *found = nullptr;
    forEachRow([&found, base](const MapRow &row) {
        if (!found && row.base == base)
            found = &row;
    });
    return found;
}

// Groups the table does not fill stay empty: a table of 6 groups leaves 6 to 20 without LEDs. The
// bound on g also keeps groups[g] within range.
WaveGroups expand(const Table &t)
{
    WaveGroups groups(kWaveGroupCount);
    int g = 0;
    for (std::size_t i = 0; i < t.size && g < kWaveGroupCount; ++i) {
        if (t.leds[i] == kEnd)
            ++g;
        else
            groups[g].append(t.leds[i]);
    }
    return groups;
}

} // namespace

std::optional<WaveGroups> waveGroupsForMap(int mapId)
{
    // Rejected first because % keeps the sign: -3 % 10 is -3 and would pass the direction check
    // below.
    if (mapId < 0)
        return std::nullopt;
    // For 1292 this is direction 2 and base 1290, so the vertical table is used.
    const int direction = mapId % 10;
    if (direction > 3)
        return std::nullopt;
    const MapRow *row = findRow(mapId - direction);
    if (!row)
        return std::nullopt;
    const Table &t = direction < 2 ? row->horizontal : row->vertical;
    if (t.size == 0)
        return std::nullopt;
    WaveGroups groups = expand(t);
    // Runs on the expanded copy, with device type and layout digit taken from the base: 1290 gives
    // 12 and 9.
    placeSharedLeds(groups, row->base / 100, row->base / 10 % 10);
    return groups;
}

// Follows the same direction rule as waveGroupsForMap, and the two must change together; row 1400
// contributes 1400 and 1401 only.
QVector<int> waveMapIds()
{
    QVector<int> ids;
    forEachRow([&ids](const MapRow &row) {
        for (int d = 0; d < 4; ++d)
            if ((d < 2 ? row.horizontal : row.vertical).size != 0)
                ids.append(row.base + d);
    });
    return ids;
}

} // namespace kv::effects

light_wave_map::light_wave_map() : GroupMap(kv::effects::kWaveGroupCount, &kv::effects::waveGroupsForMap) {}

#include "lighting/effects/gyrate/light_gyrate_map.h"

#include "lighting/effects/maps/shared_leds.h"

#include "keys/tables/key_table_build.h"

#include <array>
#include <cstddef>

namespace kv::effects {
namespace {

constexpr int kEnd = -1;

// The US key column of the keyboards: the 23 groups, anticlockwise from the
// top-left corner, each ended by kEnd. Keys 48 (J) and 99 (keypad 2) are in
// two groups; the later group's colour is the one the device keeps.
constexpr int kUsKeys[] = {
    0,  13, kEnd,                                                     // 0  Esc, key left of 1
    14, 15, 16, 17, kEnd,                                             // 1  1..4
    27, 28, 29, 30, 31, kEnd,                                         // 2  Tab, Q..R
    41, 42, 43, 44, 45, 54, kEnd,                                     // 3  Caps Lock, A..F, left Shift
    66, 67, 68, 55, 56, 57, 58, kEnd,                                 // 4  left Ctrl, Alt, Z..V
    46, 48, kEnd,                                                     // 5  G, J
    47, 59, 69, kEnd,                                                 // 6  H, B, Space
    60, kEnd,                                                         // 7  N
    61, 70, kEnd,                                                     // 8  M, right Alt
    48, 49, 62, 63, 64, 71, 72, kEnd,                                 // 9  J, K, comma .. Menu
    73, 84, 85, kEnd,                                                 // 10 right Ctrl, Left, Down
    65, 83, 86, 102, 103, kEnd,                                       // 11 right Shift, Up, Right, keypad 0 and point
    50, 51, 52, 53, 98, 99, 100, 101, kEnd,                           // 12 L .. Enter, keypad 1..3, Enter
    95, 96, 99, kEnd,                                                 // 13 keypad 4, 5, 2
    36, 37, 38, 39, 40, 80, 81, 82, 91, 92, 93, 94, 97, kEnd,         // 14 O .. backslash, Delete .. keypad 6
    25, 26, 74, 75, 76, 77, 78, 79, 87, 88, 89, 90, kEnd,             // 15 equals .. keypad minus
    35, 23, 24, 9,  10, 11, 12, kEnd,                                 // 16 I, 0, minus, F9..F12
    8,  22, kEnd,                                                     // 17 F8, 9
    7,  21, 34, kEnd,                                                 // 18 F7, 8, U
    6,  20, 5,  kEnd,                                                 // 19 F6, 7, F5
    4,  19, 33, kEnd,                                                 // 20 F4, 6, Y
    3,  18, 32, kEnd,                                                 // 21 F3, 5, T
    1,  2,  kEnd,                                                     // 22 F1, F2
};

// The LEDs that are not keys, added after a group's keys in this order.
struct Extra {
    int group;
    int led;
};

constexpr Extra kExtras100[] = {
    {0, 104},   {0, 105},   {10, 125},  {10, 126},  {11, 127},  {12, 128},  {14, 129},
    {14, 130},  {15, 106},  {15, 107},  {15, 108},  {15, 109},  {15, 131},  {15, 132},
    {15, 110},  {16, 133},  {16, 134},  {16, 135},
};
// The Z7: the zone above Esc and the extra keys as on the Tarsis keyboard.
constexpr Extra kExtras0[] = {{0, 104}, {0, 105}, {15, 106}, {15, 107}, {15, 108}, {15, 109}};
constexpr Extra kExtras1200[] = {{0, 104}, {0, 105}, {15, 106}, {15, 107}, {15, 108}, {15, 109}};
constexpr Extra kExtras500[] = {{0, 104},  {0, 105},  {0, 106},  {0, 107},  {15, 108},
                                {15, 109}, {15, 110}, {15, 111}, {15, 112}};

// A stretch of consecutive frame slots, first..last in that order.
struct Run {
    int first;
    int last;
};

constexpr std::array<Run, kGyrateGroupCount> kEdge190 = {{
    {141, 142}, {143, 144}, {145, 146}, {147, 148}, {149, 149}, {150, 150}, {151, 151}, {152, 152},
    {153, 153}, {154, 154}, {155, 155}, {156, 156}, {157, 157}, {158, 158}, {159, 159}, {160, 160},
    {161, 162}, {163, 164}, {165, 166}, {167, 168}, {169, 170}, {171, 172}, {173, 174},
}};

// The Z7's LEDs after its keys, in the groups of the Tarsis LEDs they are: the
// side bar's 131..135 as on the Tarsis keyboard, the edge strip's slots
// 141..164 and 170..174 (which it sends with the Tarsis LED ids) in the groups
// of the Tarsis edge spiral, and slot 176, the one LED of its own, next to the
// zone above Esc (LEDs 177 and 178 of slots 104 and 105), in group 0. (Slots
// whose LED another slot also sends are placed by the lookup, as in every map.)
constexpr int kZ7Own = 176;
constexpr bool z7SendsEdgeSlot(int slot) { return (slot >= 141 && slot <= 164) || (slot >= 170 && slot <= 174); }
constexpr int edgeGroupOf(int slot)
{
    for (int g = 0; g < kGyrateGroupCount; ++g) {
        if (slot >= kEdge190[g].first && slot <= kEdge190[g].last)
            return g;
    }
    return -1;
}
constexpr auto z7Further()
{
    std::array<Extra, 5 + 29 + 1> t{};
    std::size_t n = 0;
    for (const Extra e : {Extra{15, 131}, Extra{15, 132}, Extra{16, 133}, Extra{16, 134}, Extra{16, 135}})
        t[n++] = e;
    for (int slot = 141; slot <= 174; ++slot) {
        if (z7SendsEdgeSlot(slot))
            t[n++] = {edgeGroupOf(slot), slot};
    }
    t[n++] = {0, kZ7Own};
    return t;
}
constexpr auto kFurther0 = z7Further();

constexpr std::array<Run, kGyrateGroupCount> edge1290()
{
    std::array<Run, kGyrateGroupCount> t{};
    t[0] = {141, 143};
    t[1] = {144, 146};
    for (int i = 2; i <= 20; ++i)
        t[i] = {147 + 2 * (i - 2), 148 + 2 * (i - 2)};
    t[21] = {185, 187};
    t[22] = {188, 190};
    return t;
}

constexpr std::array<Run, kGyrateGroupCount> desk200()
{
    std::array<Run, kGyrateGroupCount> t{};
    t[0] = {0, 11};
    for (int i = 1; i <= 7; ++i)
        t[i] = {180 + 12 * (i - 1), 191 + 12 * (i - 1)};
    t[8] = {264, 277};
    for (int i = 9; i <= 22; ++i)
        t[i] = {168 - 12 * (i - 9), 179 - 12 * (i - 9)};
    return t;
}

constexpr std::array<Run, kGyrateGroupCount> stand300()
{
    std::array<Run, kGyrateGroupCount> t{};
    for (int i = 0; i <= 10; ++i)
        t[i] = {i, i};
    t[11] = {11, 12};
    t[12] = {13, 14};
    for (int i = 13; i <= 22; ++i)
        t[i] = {i + 2, i + 2};
    return t;
}

// One LED per group.
constexpr std::array<Run, kGyrateGroupCount> singles(const std::array<int, kGyrateGroupCount> &leds)
{
    std::array<Run, kGyrateGroupCount> t{};
    for (int i = 0; i < kGyrateGroupCount; ++i)
        t[i] = {leds[i], leds[i]};
    return t;
}

constexpr auto kPad400 = singles({0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 13, 14, 14});
constexpr auto kStand1600 = singles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 17, 18, 18, 19, 19});
constexpr auto kBungee1700 = singles({12, 11, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0});
constexpr auto kPad1800 = singles({0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 18, 19, 19});
constexpr std::array<Run, 3> kZones3 = {{{0, 0}, {1, 1}, {2, 2}}};

constexpr std::array<Run, kGyrateGroupCount> desk1900()
{
    std::array<Run, kGyrateGroupCount> t{};
    t[0] = {0, 1};
    t[1] = {2, 3};
    t[2] = {4, 5};
    for (int i = 3; i <= 17; ++i)
        t[i] = {i + 3, i + 3};
    t[18] = {21, 22};
    t[19] = {23, 24};
    t[20] = {25, 26};
    t[21] = {27, 28};
    t[22] = {29, 30};
    return t;
}
constexpr auto kDesk200 = desk200();
constexpr auto kStand300 = stand300();
constexpr auto kEdge1290 = edge1290();
constexpr auto kDesk1900 = desk1900();

// A keyboard table: the US key column in the numbering of `layout`, the keys that
// layout adds, and the LEDs that are not keys (given in US numbering; the LEDs behind
// the keys move with the layout, the side bar from 125 up stays). The tables without
// repeats list the US column's double keys (48, 99) only in their later group, the
// one whose colour the device keeps.
struct KeyTable {
    const int *keys;
    std::size_t keyCount;
    const Extra *extras;
    std::size_t extraCount;
    int layout;
    bool repeats;
    const Extra *own; // layout numbering
    std::size_t ownCount;
    const Extra *further = nullptr; // frame slots after the keys, the same in every layout
    std::size_t furtherCount = 0;
};
struct RunTable {
    const Run *runs;
    int groups;
};
struct MapRow {
    int id; // direction digit 0
    const KeyTable *keys;
    const RunTable *runs;
};

template <std::size_t N, std::size_t M>
constexpr KeyTable keyTable(const int (&keys)[N], const Extra (&extras)[M])
{
    return {keys, N, extras, M, kv::keys::LayoutUs, true, nullptr, 0};
}
template <std::size_t M, std::size_t K>
constexpr KeyTable layoutTable(int layout, bool repeats, const Extra (&extras)[M], const Extra (&own)[K])
{
    return {kUsKeys, std::size(kUsKeys), extras, M, layout, repeats, own, K};
}
template <std::size_t N>
constexpr KeyTable withFurther(KeyTable t, const std::array<Extra, N> &further)
{
    t.further = further.data();
    t.furtherCount = N;
    return t;
}
template <std::size_t N>
constexpr RunTable runTable(const std::array<Run, N> &runs)
{
    return {runs.data(), static_cast<int>(N)};
}

constexpr int kSideBarFirst = 125;
constexpr int kLayoutSearchEnd = 141; // the edge strip starts here in every layout

// The layout's number of US key or LED `us`, or -1 when the layout lacks that key.
constexpr int layoutNumber(int layout, int us)
{
    if (layout == kv::keys::LayoutUs || us >= kSideBarFirst)
        return us;
    for (int k = 0; k < kLayoutSearchEnd; ++k) {
        if (kv::keys::build::usKeyOf(layout, k) == us)
            return k;
    }
    return -1;
}

constexpr bool listedLater(const int *keys, std::size_t n, std::size_t i)
{
    for (std::size_t j = i + 1; j < n; ++j) {
        if (keys[j] == keys[i])
            return true;
    }
    return false;
}

// Calls add(group, led) for every entry of the table, in table order per group.
template <typename Add>
constexpr void forEachEntry(const KeyTable &t, Add add)
{
    int group = 0;
    for (std::size_t i = 0; i < t.keyCount; ++i) {
        if (t.keys[i] == kEnd) {
            ++group;
            continue;
        }
        const int led = layoutNumber(t.layout, t.keys[i]);
        if (led >= 0 && (t.repeats || !listedLater(t.keys, t.keyCount, i)))
            add(group, led);
    }
    for (std::size_t i = 0; i < t.ownCount; ++i)
        add(t.own[i].group, t.own[i].led);
    for (std::size_t i = 0; i < t.extraCount; ++i)
        add(t.extras[i].group, layoutNumber(t.layout, t.extras[i].led));
    for (std::size_t i = 0; i < t.furtherCount; ++i)
        add(t.further[i].group, t.further[i].led);
}

struct TableSize {
    int entries = 0;
    int low = 1 << 30;
    int high = -1;
    bool valid = true;
};
constexpr TableSize sizeOf(const KeyTable &t)
{
    TableSize s;
    forEachEntry(t, [&s](int group, int led) {
        s.valid = s.valid && group >= 0 && group < kGyrateGroupCount && led >= 0;
        ++s.entries;
        s.low = led < s.low ? led : s.low;
        s.high = led > s.high ? led : s.high;
    });
    return s;
}
constexpr bool hasSize(const KeyTable &t, int entries, int low, int high)
{
    const TableSize s = sizeOf(t);
    return s.valid && s.entries == entries && s.low == low && s.high == high;
}

// The keys each layout adds, in its own numbering, with the group of their place.
// The upper part of Enter (UK 40, JP 41) has no LED of its own and is in no group;
// a key between two groups' keys is listed in both, the later one showing.
// UK: 53 key left of Enter, 56 key right of left Shift (between left Shift and Z).
constexpr Extra kOwnUk[] = {{12, 53}, {3, 56}, {4, 56}};
// JP: 26 left of Backspace, 54 left of Enter, 67 left of right Shift, 72 left of
// Space (between left Alt and the bottom middle), 74 and 75 right of Space.
constexpr Extra kOwnJp[] = {{15, 26}, {12, 54}, {9, 67}, {4, 72}, {5, 72}, {8, 74}, {9, 75}};
// JP on the series keyboard: the keys right of Space reach into both neighbours.
constexpr Extra kOwnJp120[] = {{15, 26}, {12, 54}, {9, 67}, {4, 72}, {5, 72},
                               {8, 74},  {9, 75},  {7, 74}, {10, 75}};
// UK on the second-series keyboard: its third and fourth extra keys (112, 113)
// with the others, above the number pad.
constexpr Extra kOwnUk1210[] = {{12, 53}, {3, 56}, {4, 56}, {15, 112}, {15, 113}};
// The Z7 sends the upper part of Enter too (UK 40, JP 41): it stands with Enter.
constexpr Extra kOwnUk10[] = {{12, 53}, {3, 56}, {4, 56}, {12, 40}};
constexpr Extra kOwnJp20[] = {{15, 26}, {12, 54}, {9, 67}, {4, 72}, {5, 72}, {8, 74}, {9, 75}, {12, 41}};
// KR: 69 left of Space, 71 right of Space.
constexpr Extra kOwnKr[] = {{6, 69}, {8, 71}};
// KR on the first premium keyboard: the key right of Space also in group 7.
constexpr Extra kOwnKr30[] = {{6, 69}, {8, 71}, {7, 71}};
// KR on the GT keyboard: both Space neighbours and right Alt (72) also in the next group.
constexpr Extra kOwnKr530[] = {{6, 69}, {8, 71}, {5, 69}, {7, 71}, {9, 72}};

// The second-series keyboard's UK table: the series keyboard's other LEDs less the
// one above the fourth extra key.
constexpr Extra kExtras1210[] = {
    {0, 104},   {0, 105},   {10, 125},  {10, 126},  {11, 127},  {12, 128},  {14, 129},
    {14, 130},  {15, 106},  {15, 107},  {15, 108},  {15, 109},  {15, 131},  {15, 132},
    {16, 133},  {16, 134},  {16, 135},
};

constexpr KeyTable kUs0 = withFurther(keyTable(kUsKeys, kExtras0), kFurther0);
constexpr KeyTable kUs100 = keyTable(kUsKeys, kExtras100);
constexpr KeyTable kUs500 = keyTable(kUsKeys, kExtras500);
constexpr KeyTable kUs1200 = keyTable(kUsKeys, kExtras1200);
constexpr KeyTable kUk10 = withFurther(layoutTable(kv::keys::LayoutUk, false, kExtras0, kOwnUk10), kFurther0);
constexpr KeyTable kJp20 = withFurther(layoutTable(kv::keys::LayoutJp, false, kExtras0, kOwnJp20), kFurther0);
constexpr KeyTable kKr30 = withFurther(layoutTable(kv::keys::LayoutKr, true, kExtras0, kOwnKr30), kFurther0);
constexpr KeyTable kUk110 = layoutTable(kv::keys::LayoutUk, true, kExtras100, kOwnUk);
constexpr KeyTable kJp120 = layoutTable(kv::keys::LayoutJp, true, kExtras100, kOwnJp120);
constexpr KeyTable kKr130 = layoutTable(kv::keys::LayoutKr, true, kExtras100, kOwnKr);
constexpr KeyTable kUk510 = layoutTable(kv::keys::LayoutUk, true, kExtras500, kOwnUk);
constexpr KeyTable kJp520 = layoutTable(kv::keys::LayoutJp, true, kExtras500, kOwnJp);
constexpr KeyTable kKr530 = layoutTable(kv::keys::LayoutKr, true, kExtras500, kOwnKr530);
constexpr KeyTable kUk1210 = layoutTable(kv::keys::LayoutUk, true, kExtras1210, kOwnUk1210);

// Entries (with repeats) and LED index range of every keyboard table.
static_assert(hasSize(kUs0, 147, 0, 176) && hasSize(kUk10, 148, 0, 176) && hasSize(kJp20, 151, 0, 176) &&
              hasSize(kKr30, 150, 0, 176));
static_assert(hasSize(kUs100, 124, 0, 135) && hasSize(kUk110, 126, 0, 135) && hasSize(kJp120, 131, 0, 135) &&
              hasSize(kKr130, 126, 0, 135));
static_assert(hasSize(kUs500, 115, 0, 112) && hasSize(kUk510, 117, 0, 114) && hasSize(kJp520, 120, 0, 117) &&
              hasSize(kKr530, 120, 0, 114));
static_assert(hasSize(kUs1200, 112, 0, 109) && hasSize(kUk1210, 127, 0, 135));
constexpr RunTable kRuns190 = runTable(kEdge190);
constexpr RunTable kRuns1290 = runTable(kEdge1290);
constexpr RunTable kRuns200 = runTable(kDesk200);
constexpr RunTable kRuns300 = runTable(kStand300);
constexpr RunTable kRuns400 = runTable(kPad400);
constexpr RunTable kRunsZones = runTable(kZones3);
constexpr RunTable kRuns1600 = runTable(kStand1600);
constexpr RunTable kRuns1700 = runTable(kBungee1700);
constexpr RunTable kRuns1800 = runTable(kPad1800);
constexpr RunTable kRuns1900 = runTable(kDesk1900);

// The strip-like devices answer every layout digit with the same groups.
constexpr MapRow kMaps[] = {
    {0, &kUs0, nullptr},          {10, &kUk10, nullptr},         {20, &kJp20, nullptr},
    {30, &kKr30, nullptr},        {100, &kUs100, nullptr},       {110, &kUk110, nullptr},
    {120, &kJp120, nullptr},      {130, &kKr130, nullptr},       {500, &kUs500, nullptr},
    {510, &kUk510, nullptr},      {520, &kJp520, nullptr},       {530, &kKr530, nullptr},
    {1200, &kUs1200, nullptr},    {1210, &kUk1210, nullptr},     {1220, &kJp120, nullptr},
    {1230, &kKr130, nullptr},     {190, nullptr, &kRuns190},     {1290, nullptr, &kRuns1290},
    {200, nullptr, &kRuns200},    {210, nullptr, &kRuns200},     {220, nullptr, &kRuns200},
    {230, nullptr, &kRuns200},    {300, nullptr, &kRuns300},     {310, nullptr, &kRuns300},
    {320, nullptr, &kRuns300},    {330, nullptr, &kRuns300},     {400, nullptr, &kRuns400},
    {410, nullptr, &kRuns400},    {420, nullptr, &kRuns400},     {430, nullptr, &kRuns400},
    {700, nullptr, &kRunsZones},  {710, nullptr, &kRunsZones},   {720, nullptr, &kRunsZones},
    {730, nullptr, &kRunsZones},  {900, nullptr, &kRunsZones},   {910, nullptr, &kRunsZones},
    {920, nullptr, &kRunsZones},  {930, nullptr, &kRunsZones},   {1600, nullptr, &kRuns1600},
    {1610, nullptr, &kRuns1600},  {1620, nullptr, &kRuns1600},   {1630, nullptr, &kRuns1600},
    {1700, nullptr, &kRuns1700},  {1710, nullptr, &kRuns1700},   {1720, nullptr, &kRuns1700},
    {1730, nullptr, &kRuns1700},  {1800, nullptr, &kRuns1800},   {1810, nullptr, &kRuns1800},
    {1820, nullptr, &kRuns1800},  {1830, nullptr, &kRuns1800},   {1900, nullptr, &kRuns1900},
    {1910, nullptr, &kRuns1900},  {1920, nullptr, &kRuns1900},   {1930, nullptr, &kRuns1900},
};

// The key column holds exactly 23 groups, each ended.
constexpr int countGroups(const int *keys, std::size_t n)
{
    int groups = 0;
    for (std::size_t i = 0; i < n; ++i)
        groups += keys[i] == kEnd ? 1 : 0;
    return n > 0 && keys[n - 1] == kEnd ? groups : -1;
}
static_assert(countGroups(kUsKeys, std::size(kUsKeys)) == kGyrateGroupCount);

constexpr bool runsAscending(const RunTable &t)
{
    for (int i = 0; i < t.groups; ++i) {
        if (t.runs[i].first > t.runs[i].last)
            return false;
    }
    return true;
}
static_assert(runsAscending(kRuns190) && runsAscending(kRuns1290) && runsAscending(kRuns200) &&
              runsAscending(kRuns300) && runsAscending(kRuns1900));

GyrateGroups build(const KeyTable &t)
{
    GyrateGroups groups(kGyrateGroupCount);
    forEachEntry(t, [&groups](int group, int led) { groups[group].append(led); });
    return groups;
}

GyrateGroups build(const RunTable &t)
{
    GyrateGroups groups(t.groups);
    for (int i = 0; i < t.groups; ++i) {
        for (int led = t.runs[i].first; led <= t.runs[i].last; ++led)
            groups[i].append(led);
    }
    return groups;
}

} // namespace

std::optional<GyrateGroups> gyrateGroupsForMap(int mapId)
{
    const int digit = mapId % 10;
    if (mapId < 0 || digit > 1)
        return std::nullopt;
    const int base = mapId - digit;
    for (const MapRow &row : kMaps) {
        if (row.id != base)
            continue;
        if (!row.keys)
            return build(*row.runs);
        GyrateGroups groups = build(*row.keys);
        placeSharedLeds(groups, base / 100, base / 10 % 10);
        return groups;
    }
    return std::nullopt;
}

QVector<int> gyrateMapIds()
{
    QVector<int> ids;
    for (const MapRow &row : kMaps)
        ids.append(row.id);
    return ids;
}

} // namespace kv::effects

light_gyrate_map::light_gyrate_map() : GroupMap(kv::effects::kGyrateGroupCount, &kv::effects::gyrateGroupsForMap) {}

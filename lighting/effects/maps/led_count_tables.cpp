/*
 * Answers how many LEDs a map id stands for by splitting its decimal digits and searching the
 * table of the requested family. ledCountForMap() picks the table, and lookup() does the decoding
 * and the scan. The ids in kMarqueeExtra are the exception: they are compared whole, before any
 * decoding. All tables are constant and nothing is kept between calls, so a result depends on the
 * family and the id alone.
 */
#include "lighting/effects/maps/led_count_tables.h"

#include <array>

namespace kv::effects {
namespace {

constexpr int N = -1; // no entry

// One device row of one family: counts per layout (US, UK, JP, KR) and how
// many variants (0 .. variants - 1) the entry accepts, per layout.
struct CountRow {
    int device;
    bool edge;
    // Indexed by the layout digit; edge rows are read at index 0 only.
    std::array<int, 4> count;
    std::array<int, 4> variants;
};

constexpr std::array<int, 4> all(int n) { return {n, n, n, n}; }
constexpr std::array<int, 4> per(int us, int uk, int jp, int kr) { return {us, uk, jp, kr}; }
constexpr std::array<int, 4> V3 = all(3);
constexpr std::array<int, 4> V2 = all(2);
constexpr std::array<int, 4> V1 = all(1);
constexpr std::array<int, 4> V4 = all(4);

struct ExtraId {
    int mapId;
    int count;
};

constexpr std::array<int, 4> kDevice0 = per(110, 112, 115, 112);

constexpr CountRow kRain[] = {
    {0, false, kDevice0, V3},
    {1, false, all(141), V3},
    {1, true, all(34), V2},
    {2, false, all(278), V3},
    {3, false, all(25), V3},
    {4, false, all(15), V3},
    {5, false, per(110, 114, 117, 114), V3},
    {6, false, all(18), V3},
    {7, false, all(3), V3},
    {9, false, all(3), V3},
    {12, false, all(120), V3},
    {12, true, all(50), V2},
    {13, false, all(27), V3},
    {16, false, all(20), V2},
    {17, false, all(13), V2},
    {18, false, all(20), V2},
    {19, false, all(30), V2},
};

constexpr CountRow kPulse[] = {
    {0, false, kDevice0, V3},
    {1, false, all(141), V4},
    {1, true, all(35), V4},
    {2, false, all(278), V3},
    {3, false, all(25), V3},
    {4, false, all(15), V3},
    {5, false, per(113, 114, 117, 114), V3},
    {6, false, all(18), V3},
    {7, false, all(3), V3},
    {8, false, all(1), V3},
    {9, false, all(3), V3},
    {12, false, all(120), V3},
    {12, true, all(50), V4},
    {13, false, all(27), V3},
    {14, false, all(2), V3},
    {16, false, all(20), V3},
    {17, false, all(13), V3},
    {18, false, all(20), V3},
    {19, false, all(30), V3},
};

constexpr CountRow kFlash[] = {
    {0, false, kDevice0, V3},
    {1, false, all(141), V3},
    {1, true, all(35), V3},
    {2, false, all(278), V3},
    {5, false, per(113, 114, 117, 114), V3},
    {7, false, all(3), V3},
    {8, false, all(1), V3},
    {9, false, all(3), V3},
    {12, false, per(110, 114, 115, 112), V3},
    {12, true, all(50), V3},
    {14, false, all(2), V3},
    {16, false, all(20), V3},
    {17, false, all(13), V3},
    {18, false, all(20), V3},
    {19, false, all(30), V3},
};

constexpr CountRow kSpectrum[] = {
    {0, false, kDevice0, V3},
    {1, false, all(141), V3},
    {1, true, all(34), V3},
    {2, false, all(278), V3},
    {3, false, all(25), V3},
    {4, false, all(15), V3},
    {5, false, per(113, 114, 117, 114), V3},
    {7, false, all(3), V3},
    {8, false, all(2), V3},
    {9, false, all(3), V3},
    {12, false, all(120), V3},
    {12, true, all(50), V3},
    {13, false, all(27), V3},
    {14, false, all(2), V3},
    {16, false, all(20), V2},
    {17, false, all(13), V2},
    {18, false, all(20), V2},
    {19, false, all(30), V2},
};

// Device 12 accepts two variants in layout 0 and three in the others: 1201 gives 110 and 1202
// nothing, while 1212 gives 109.
constexpr CountRow kMarquee[] = {
    {0, false, kDevice0, V3},
    {1, false, per(108, 109, 112, 110), V3},
    {1, true, all(34), V3},
    {2, false, all(278), V3},
    {3, false, all(25), V3},
    {4, false, all(15), V3},
    {5, false, per(108, 110, 113, 111), V3},
    {6, false, all(18), V3},
    {12, false, per(110, 109, 112, 110), {2, 3, 3, 3}},
    {12, true, all(50), V3},
    {13, false, all(27), V3},
    {16, false, all(20), V3},
    {17, false, all(13), V3},
    {18, false, all(20), V3},
    {19, false, all(30), V3},
};
// Decoded by digits, 299 would be edge variant 9 of device 2, which has no edge row in kMarquee,
// so the id is listed whole.
constexpr ExtraId kMarqueeExtra[] = {{299, 34}};

// Device 5 has no count for layout 3: id 520 gives 117, but 530 gives nothing.
constexpr CountRow kCpu[] = {
    {0, false, kDevice0, V1},
    {1, false, all(175), V1},
    {2, false, all(278), V1},
    {3, false, all(25), V1},
    {4, false, all(15), V1},
    {5, false, per(113, 115, 117, N), V1},
    {6, false, all(18), V1},
    {7, false, all(3), V1},
    {8, false, all(2), V1},
    {9, false, all(3), V1},
    {12, false, all(191), V1},
    {13, false, all(27), V1},
    {16, false, all(20), V1},
    {17, false, all(13), V1},
    {18, false, all(20), V1},
    {19, false, all(30), V1},
};

// Only edge rows exist here, so a main id such as 100 finds nothing, while 190 to 192 give 34.
constexpr CountRow kRadar[] = {
    {1, true, all(34), V3},
    {12, true, all(50), V3},
};

// R is deduced from the array, so a table can gain rows without a length to update.
template <std::size_t R>
std::optional<int> lookup(const CountRow (&rows)[R], int mapId)
{
    // Division and remainder truncate toward zero, so without this check -1 would become device 0,
    // layout 0, variant -1, pass the variant limit and return a count.
    if (mapId < 0)
        return std::nullopt;
    // For example, 112 is device 1, layout 1, variant 2, while 191 has the tens digit 9 and is
    // edge variant 1 of device 1.
    const int device = mapId / 100;
    const int tens = (mapId / 10) % 10;
    const int variant = mapId % 10;
    const bool edge = tens == 9;
    // Tens digits 4 to 8 name neither a layout nor the edge. Past this check a main id's digit is
    // 0 to 3 and can index the four-entry arrays.
    if (!edge && tens > 3)
        return std::nullopt;
    for (const CountRow &row : rows) {
        if (row.device != device || row.edge != edge)
            continue;
        const int layout = edge ? 0 : tens;
        // The first row that matches ends the search even when it refuses the variant or layout,
        // so a second row for the same device and edge flag would never be reached.
        if (variant >= row.variants[layout] || row.count[layout] == N)
            return std::nullopt;
        return row.count[layout];
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ledCountForMap(LedCountFamily family, int mapId)
{
    switch (family) {
    case LedCountFamily::Rain:
        return lookup(kRain, mapId);
    case LedCountFamily::Pulse:
        return lookup(kPulse, mapId);
    case LedCountFamily::Flash:
        return lookup(kFlash, mapId);
    case LedCountFamily::Spectrum:
        return lookup(kSpectrum, mapId);
    case LedCountFamily::Marquee:
        for (const ExtraId &extra : kMarqueeExtra) {
            if (extra.mapId == mapId)
                return extra.count;
        }
        return lookup(kMarquee, mapId);
    case LedCountFamily::Cpu:
        return lookup(kCpu, mapId);
    case LedCountFamily::Radar:
        return lookup(kRadar, mapId);
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return std::nullopt;
}

} // namespace kv::effects

// Ripple and flow grids, base key-matrix tables and snake paths of key_table.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "keys/tables/key_table.h"
#include "keys/tables/key_vocabulary.h"

namespace {

using Lookup = int (*)(int);
using Grid = int (*)(int, int);

// One layout's lookups, so the same checks can run over all four. A cell is written as row * 100 +
// column, so 505 is row 5, column 5. The answer 300 stands for no key and 999 for no cell.
struct Layout {
    const char* name;
    Lookup countToRipple;
    Grid rippleToTable;
    Grid arrowToTable;
    Lookup tableToCount;
    Lookup tableToRipple;
    Lookup tableToArrow;
    // Keys in each of the six rows. The sums are 108 for US, 109 for UK, 112 for JP and 110 for
    // KR, and the round-trip test relies on them.
    int widths[6];
    int extraFirst;     // extra keys as key_count_to_ripple numbers them
    int gridExtraFirst; // ... and as the grid-to-key tables answer them
};

const Layout kLayouts[] = {
    {"US", key_table::key_count_to_ripple, key_table::key_ripple_to_table,
     key_table::key_arrow_to_table, key_table::key_table_to_count,
     key_table::key_table_to_ripple, key_table::key_table_to_arrow,
     {20, 21, 21, 16, 17, 13}, 106, 106},
    {"UK", key_table::key_count_to_ripple_uk, key_table::key_ripple_to_table_uk,
     key_table::key_arrow_to_table_uk, key_table::key_table_to_count_uk,
     key_table::key_table_to_ripple_uk, key_table::key_table_to_arrow_uk,
     {20, 21, 20, 17, 18, 13}, 108, 110},
    {"JP", key_table::key_count_to_ripple_jp, key_table::key_ripple_to_table_jp,
     key_table::key_arrow_to_table_jp, key_table::key_table_to_count_jp,
     key_table::key_table_to_ripple_jp, key_table::key_table_to_arrow_jp,
     {20, 22, 20, 17, 18, 15}, 111, 111},
    {"KR", key_table::key_count_to_ripple_kr, key_table::key_ripple_to_table_kr,
     key_table::key_arrow_to_table_kr, key_table::key_table_to_count_kr,
     key_table::key_table_to_ripple_kr, key_table::key_table_to_arrow_kr,
     {20, 21, 21, 16, 17, 15}, 108, 108},
};

// Key number as the grid-to-key tables of a layout answer it.
int gridKey(const Layout& l, int key)
{
    // Shifts the four extra keys from one numbering to the other. For UK, 108 becomes 110 and 109
    // becomes 111; in the other layouts both start at the same number, so nothing changes.
    return key >= l.extraFirst && key < l.extraFirst + 4 ? key - l.extraFirst + l.gridExtraFirst
                                                         : key;
}

// 115 lies inside the 128 positions of the key matrix but has no key in these layouts; the others
// lie outside it.
const int kOddInputs[] = {-1, 128, INT_MIN, INT_MAX, -128, 1000, 115, 300};

TEST(KeyTableGrids, EdgeCases)
{
    // Key 0 sits at row 0, column 1, because column 0 of that row is empty. In the flow grid the
    // keys close up to the left, so the same key is at (0, 0) there.
    EXPECT_EQ(key_table::key_count_to_ripple(0), 1);
    EXPECT_EQ(key_table::key_count_to_ripple(69), 505);
    EXPECT_EQ(key_table::key_count_to_ripple(103), 519);
    for (int k : {104, 105, 110, -1})
        EXPECT_EQ(key_table::key_count_to_ripple(k), 999) << k;
    EXPECT_EQ(key_table::key_count_to_ripple_jp(27), 114);
    EXPECT_EQ(key_table::key_count_to_ripple_jp(95), 121);
    EXPECT_EQ(key_table::key_count_to_ripple_jp(41), 999);
    EXPECT_EQ(key_table::key_count_to_ripple_uk(108), 17);
    EXPECT_EQ(key_table::key_count_to_ripple_uk(40), 999);

    EXPECT_EQ(key_table::key_ripple_to_table(0, 1), 0);
    for (const Layout& l : kLayouts) {
        EXPECT_EQ(l.rippleToTable(0, 0), 300) << l.name;
        EXPECT_EQ(l.rippleToTable(3, 15), 300) << l.name;
        EXPECT_EQ(l.rippleToTable(6, 0), 300) << l.name;
    }
    EXPECT_EQ(key_table::key_ripple_to_table_uk(0, 17), 110);
    EXPECT_EQ(key_table::key_ripple_to_table_jp(1, 21), 95);

    EXPECT_EQ(key_table::key_arrow_to_table(0, 0), 0);
    EXPECT_EQ(key_table::key_arrow_to_table(0, 16), 106);
    EXPECT_EQ(key_table::key_arrow_to_table(5, 12), 103);
    // Row 5 of the US flow grid ends at column 12, and the rest is filled with 0. That is also the
    // number of key 0, so the row width is needed to tell filler from key.
    EXPECT_EQ(key_table::key_arrow_to_table(5, 13), 0);
    EXPECT_EQ(key_table::key_arrow_to_table_jp(1, 21), 95);
    EXPECT_EQ(key_table::key_arrow_to_table_uk(0, 16), 110);

    struct Count {
        Lookup fn;
        int index;
        int key;
    };
    // Layout lookup, matrix index and expected key number. The same index can differ by layout: 53
    // has no key in US but is key 56 in UK.
    const Count counts[] = {
        {key_table::key_table_to_count, 96, 0},     {key_table::key_table_to_count, 112, 7},
        {key_table::key_table_to_count, 64, 79},    {key_table::key_table_to_count, 46, 64},
        {key_table::key_table_to_count, 116, 106},  {key_table::key_table_to_count, 126, 109},
        {key_table::key_table_to_count, 53, 300},   {key_table::key_table_to_count, 65, 300},
        {key_table::key_table_to_count, 127, 300},  {key_table::key_table_to_count, 128, 300},
        {key_table::key_table_to_count_jp, 120, 67}, {key_table::key_table_to_count_jp, 119, 75},
        {key_table::key_table_to_count_kr, 89, 69}, {key_table::key_table_to_count_kr, 101, 71},
        {key_table::key_table_to_count_uk, 111, 53}, {key_table::key_table_to_count_uk, 53, 56},
        {key_table::key_table_to_count_uk, 116, 108}, {key_table::key_table_to_count_uk, 125, 109},
        {key_table::key_table_to_count_uk, 51, 300},  {key_table::key_table_to_count_jp, 51, 300},
        {key_table::key_table_to_count_jp, 94, 300},
    };
    for (const Count& c : counts)
        EXPECT_EQ(c.fn(c.index), c.key) << c.index;

    EXPECT_EQ(key_table::key_table_to_ripple(0), 100);
    // For an index without a key the ripple lookup answers 0 and the flow lookup 999. Cell 0 is
    // empty in the ripple grid, but in the flow grid it belongs to Esc, so 0 could not mean "none"
    // there.
    EXPECT_EQ(key_table::key_table_to_ripple(65), 0);
    EXPECT_EQ(key_table::key_table_to_arrow(65), 999);
    EXPECT_EQ(key_table::key_table_to_arrow(87), 512);
    // Algorithms examples (US): Esc, F7, Page Up, right Ctrl, first extra key.
    const int examples[][3] = {{96, 1, 0}, {112, 8, 7}, {64, 116, 116}, {54, 513, 507}, {116, 17, 16}};
    for (const auto& e : examples) {
        EXPECT_EQ(key_table::key_table_to_ripple(e[0]), e[1]) << e[0];
        EXPECT_EQ(key_table::key_table_to_arrow(e[0]), e[2]) << e[0];
    }
    // The oldest keyboard's key event at row 12, column 0 is Esc (row * 8 + column);
    // the same place formed as row * 16 + column names no key.
    EXPECT_EQ(key_table::key_table_to_ripple(12 * 8 + 0), 1);
    // 12 * 16 is 192, past the 128 positions of the matrix.
    EXPECT_EQ(key_table::key_table_to_ripple(12 * 16 + 0), 0);
}

TEST(KeyTableGrids, RowWidthsAndArrowRows)
{
    for (const Layout& l : kLayouts) {
        for (int r = 0; r < 6; ++r) {
            int keys = 0;
            // 22 columns are scanned because JP row 1 uses column 21; the other rows answer 300
            // there.
            for (int c = 0; c < 22; ++c)
                keys += l.rippleToTable(r, c) != 300;
            EXPECT_EQ(keys, l.widths[r]) << l.name << " row " << r;
            // The flow row lists the same keys in column order, then zeros.
            int n = 0;
            for (int c = 0; c < 22; ++c) {
                const int k = l.rippleToTable(r, c);
                if (k != 300) {
                    // n moves on only when a key is found, so gaps in the ripple row leave none in
                    // the flow row.
                    EXPECT_EQ(l.arrowToTable(r, n++), k) << l.name << " row " << r;
                }
            }
            for (int c = l.widths[r]; c < 22; ++c)
                EXPECT_EQ(l.arrowToTable(r, c), 0) << l.name << " row " << r << " col " << c;
        }
        EXPECT_EQ(l.rippleToTable(0, 21), 300) << "column 21 only in JP row 1";
    }
}

TEST(KeyTableGrids, RoundTripsInEveryLayout)
{
    for (const Layout& l : kLayouts) {
        std::set<int> cells;
        // The range starts below zero and ends past the highest key number, so a stray cell on
        // either side would show up as a duplicate or a wrong count.
        for (int k = -5; k < 130; ++k) {
            const int cell = l.countToRipple(k);
            if (cell == 999)
                continue;
            EXPECT_TRUE(cells.insert(cell).second) << l.name << " cell twice: " << cell;
            // Fatal, because the cell is split into row and column next and a bad value would make
            // the lookup below meaningless.
            ASSERT_GE(cell, 1);
            ASSERT_LT(cell % 100, 22);
            EXPECT_EQ(l.rippleToTable(cell / 100, cell % 100), gridKey(l, k)) << l.name << " " << k;
        }
        int total = 0;
        for (int w : l.widths)
            total += w;
        // No cell came twice, so as many cells as the row widths add up to means that each key
        // place has exactly one key number.
        EXPECT_EQ(static_cast<int>(cells.size()), total) << l.name;

        // Every key event of the base matrix finds its key, its cell and its flow cell.
        int found = 0;
        // Follows each matrix index along two routes that must agree: straight to the cell, and
        // through the key number to the cell. Index 54 in US gives ripple cell 513 and flow cell
        // 507, the same row with the gaps closed.
        for (int m = 0; m < 128; ++m) {
            const int k = l.tableToCount(m);
            if (k == 300) {
                EXPECT_EQ(l.tableToRipple(m), 0);
                EXPECT_EQ(l.tableToArrow(m), 999);
                continue;
            }
            ++found;
            const int cell = l.countToRipple(k);
            EXPECT_EQ(l.tableToRipple(m), cell) << l.name << " " << m;
            const int arrow = l.tableToArrow(m);
            EXPECT_EQ(arrow / 100, cell / 100);
            EXPECT_EQ(l.arrowToTable(arrow / 100, arrow % 100), gridKey(l, k)) << l.name << " " << m;
        }
        // Equal counts show that no grid key lacks a matrix index.
        EXPECT_EQ(found, total) << l.name << ": every grid key has an event index";
    }
}

TEST(KeyTableGrids, SnakePaths)
{
    struct Path {
        Lookup fn;
        int length;
        Lookup countToRipple;
    };
    // The lengths equal the layouts' key counts, 112 for JP and 109 for UK. Together with the
    // checks for repeats and for real cells, this makes the path visit each key once.
    const Path paths[] = {{key_table::key_marquee_to_table_jp, 112, key_table::key_count_to_ripple_jp},
                          {key_table::key_marquee_to_table_uk, 109, key_table::key_count_to_ripple_uk}};
    for (const Path& p : paths) {
        std::set<int> seen;
        for (int s = 0; s < p.length; ++s) {
            const int k = p.fn(s);
            EXPECT_TRUE(seen.insert(k).second) << s;
            EXPECT_NE(p.countToRipple(k), 999) << "step " << s << " is a key: " << k;
        }
        // The first step past the end comes back as it is, and so do negative and huge ones.
        EXPECT_EQ(p.fn(p.length), p.length);
        for (int s : {-1, INT_MIN, INT_MAX, 500})
            EXPECT_EQ(p.fn(s), s);
    }
    EXPECT_EQ(key_table::key_marquee_to_table_jp(16), 111);
    EXPECT_EQ(key_table::key_marquee_to_table_jp(41), 13);
    EXPECT_EQ(key_table::key_marquee_to_table_jp(111), 69);
    EXPECT_EQ(key_table::key_marquee_to_table_jp(112), 112);
    EXPECT_EQ(key_table::key_marquee_to_table_uk(16), 108);
    EXPECT_EQ(key_table::key_marquee_to_table_uk(108), 68);
    EXPECT_EQ(key_table::key_marquee_to_table_uk(109), 109);
}

TEST(KeyTableGrids, TotalOverAllInts)
{
    for (const Layout& l : kLayouts) {
        for (int v : kOddInputs) {
            if (v < 0 || v >= 115) {
                EXPECT_EQ(l.countToRipple(v), 999) << l.name << " " << v;
            }
            EXPECT_EQ(l.tableToCount(v), 300) << l.name << " " << v;
            EXPECT_EQ(l.tableToRipple(v), 0) << l.name << " " << v;
            EXPECT_EQ(l.tableToArrow(v), 999) << l.name << " " << v;
            // 0 and 1 are valid rows and columns, so there the odd value alone must cause the
            // empty answer; the third round passes it on both sides.
            for (int w : {0, 1, v}) {
                EXPECT_EQ(l.rippleToTable(v, w), 300) << l.name << " " << v;
                EXPECT_EQ(l.rippleToTable(w, v), 300) << l.name << " " << v;
                EXPECT_EQ(l.arrowToTable(v, w), 0) << l.name << " " << v;
                EXPECT_EQ(l.arrowToTable(w, v), 0) << l.name << " " << v;
            }
        }
    }
    for (int v : kOddInputs)
        EXPECT_EQ(key_table::key_socket_to_ripple(v), 0) << v;
}

TEST(KeyTableGrids, LookupsNeedNoObjectAndAreQuietByDefault)
{
    // The music controller's object is never needed: the same answers without it.
    key_table object;
    // The call through an object and the call through the class compile alike because the function
    // is static.
    EXPECT_EQ(object.key_count_to_ripple(0), key_table::key_count_to_ripple(0));
    EXPECT_FALSE(lcKeyTables().isDebugEnabled());
    EXPECT_FALSE(lcKeyTables().isInfoEnabled());
}

} // namespace

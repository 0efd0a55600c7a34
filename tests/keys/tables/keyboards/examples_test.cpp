// Example values of the three keyboards' tables, including the irregular entries the
// keyboards rely on.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "keyboard_models.h"

namespace {

using namespace kvtest;

// A plain function pointer fits the tables checked here, because they are static functions from
// int to int, so one list can mix layouts and directions of lookup.
struct Case {
    Lookup fn;
    // An LED index for key_count_to_table, an LED id for the key_table_to_ tables, a step for
    // key_marquee_to_table. The numberings overlap, so only `fn` tells which one is meant.
    int in;
    int out;
    // Source text of the table expression. It reads T::..., without the keyboard's name, so the
    // name of the running test is needed to tell which keyboard failed.
    const char* what;
};

// Uses EXPECT_EQ, so one wrong entry does not hide the ones after it. A failure is reported at the
// line in this function, which is the same for every case, so the printed table name and input are
// what identify the entry.
void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.what << "(" << c.in << ")";
}

// The stringized argument keeps the label in step with the table that is really called. Being a
// macro, the name C ignores the namespace and stays defined to the end of the file.
#define C(fn, in, out) Case{fn, in, out, #fn}

TEST(TarsisTables, Examples)
{
    using T = key_table_tarsis;
    // Index to id, then id to cell: index 0 has id 96, which ripple puts at cell 1 and arrow at 0.
    // Cells are row * 100 + column, so 213 is row 2, column 13. An id without a cell gives 0 in
    // ripple and 999 in arrow, as 177 and 134 show. Indices without an LED, such as 111, 140 and
    // UK 40, come back unchanged, while 130 is an LED whose id equals its index.
    check({
        C(T::key_count_to_table, 0, 96),    C(T::key_count_to_table, 110, 70),
        C(T::key_count_to_table, 135, 139), C(T::key_count_to_table, 174, 166),
        C(T::key_count_to_table, 125, 134), C(T::key_count_to_table, 141, 163),
        C(T::key_count_to_table, 104, 177), C(T::key_count_to_table, 105, 178),
        C(T::key_count_to_table, 7, 64),    C(T::key_count_to_table, 102, 127),
        C(T::key_count_to_table, 111, 111), C(T::key_count_to_table, 130, 130),
        C(T::key_count_to_table, 140, 140), C(T::key_count_to_table, 175, 175),
        C(T::key_count_to_table, -1, -1),
        C(T::key_count_to_table_uk, 40, 40), C(T::key_count_to_table_jp, 41, 41),
        C(T::key_count_to_table_kr, 69, 89), C(T::key_count_to_table_kr, 70, 93),
        C(T::key_count_to_table_kr, 71, 101), C(T::key_count_to_table_jp, 75, 71),
        C(T::key_count_to_table_jp, 26, 108), C(T::key_count_to_table_jp, 67, 112),
        C(T::key_count_to_table_uk, 56, 53), C(T::key_count_to_table_uk, 53, 111),
        C(T::key_count_to_table_uk, 112, 70), C(T::key_count_to_table_jp, 115, 70),
        C(T::key_count_to_table_kr, 112, 70), C(T::key_count_to_table_uk, 141, 163),
        C(T::key_count_to_table_jp, 135, 139), C(T::key_count_to_table_kr, 174, 166),
        C(T::key_table_to_ripple, 96, 1),   C(T::key_table_to_ripple, 0, 100),
        C(T::key_table_to_ripple, 70, 0),   C(T::key_table_to_ripple, 51, 213),
        C(T::key_table_to_ripple_uk, 51, 213), C(T::key_table_to_arrow_uk, 51, 213),
        C(T::key_table_to_arrow_uk, 70, 20), C(T::key_table_to_arrow_uk, 58, 214),
        C(T::key_table_to_arrow_uk, 83, 220), C(T::key_table_to_arrow, 58, 214),
        C(T::key_table_to_arrow, 70, 999),  C(T::key_table_to_arrow, 96, 0),
        C(T::key_table_to_arrow_jp, 49, 114), C(T::key_table_to_arrow_jp, 108, 113),
        C(T::key_table_to_ripple_kr, 101, 509), C(T::key_table_to_arrow_kr, 101, 505),
        C(T::key_table_to_ripple, 177, 0),  C(T::key_table_to_arrow, 134, 999),
    });
}

TEST(TarsisTables, AlphanumericRowsFollowTheMatrix)
{
    // Number row r = 0 .. Shift row r = 3: column c has id 8 * (c / 2) + 2 * r + c % 2.
    const int firsts[] = {13, 27, 41, 54};
    // The four runs join without a gap: 13 + 14 = 27, 27 + 14 = 41, 41 + 13 = 54, and the last one
    // ends at index 65.
    const int lengths[] = {14, 14, 13, 12};
    for (int r = 0; r < 4; ++r) {
        // Two neighbouring columns share a block of eight ids, and each row takes two of them. For
        // r = 1, c = 13 the index is 27 + 13 = 40 and the id 8 * 6 + 2 + 1 = 51, the id that
        // ripple places at cell 213.
        for (int c = 0; c < lengths[r]; ++c)
            EXPECT_EQ(key_table_tarsis::key_count_to_table(firsts[r] + c), 8 * (c / 2) + 2 * r + c % 2)
                << r << " " << c;
    }
}

TEST(CalderTables, Examples)
{
    using T = key_table_CalderKB;
    // The US index table returns an index without an LED unchanged (191 gives 191), while the UK,
    // JP and KR ones answer 999, even for -1. key_table_to_count is the way back: 0 to 96 to 0,
    // with 300 for an LED that has no key, such as 117. UK id 51 shows that the tables can
    // disagree: it has no key number (300) but still holds cell 213 in ripple and arrow. A marquee
    // step past the path, such as 108 in US, comes back as it is.
    check({
        C(T::key_count_to_table, 0, 96),    C(T::key_count_to_table, 7, 112),
        C(T::key_count_to_table, 10, 67),   C(T::key_count_to_table, 64, 110),
        C(T::key_count_to_table, 79, 64),   C(T::key_count_to_table, 102, 71),
        C(T::key_count_to_table, 104, 117), C(T::key_count_to_table, 109, 126),
        C(T::key_count_to_table, 141, 115), C(T::key_count_to_table, 142, 136),
        C(T::key_count_to_table, 183, 177), C(T::key_count_to_table, 184, 135),
        C(T::key_count_to_table, 189, 130), C(T::key_count_to_table, 190, 116),
        C(T::key_count_to_table, 110, 110), C(T::key_count_to_table, 191, 191),
        C(T::key_count_to_table, -1, -1),
        C(T::key_count_to_table_uk, 40, 999), C(T::key_count_to_table_uk, 107, 999),
        C(T::key_count_to_table_uk, 141, 999), C(T::key_count_to_table_uk, 53, 47),
        C(T::key_count_to_table_uk, 56, 100), C(T::key_count_to_table_uk, 109, 118),
        C(T::key_count_to_table_uk, 106, 117), C(T::key_count_to_table_uk, 108, 999),
        C(T::key_count_to_table_uk, 112, 125), C(T::key_count_to_table_uk, 113, 126),
        C(T::key_count_to_table_uk, 114, 999), C(T::key_count_to_table_uk, -1, 999),
        C(T::key_count_to_table_jp, 26, 55), C(T::key_count_to_table_jp, 27, 49),
        C(T::key_count_to_table_jp, 41, 999), C(T::key_count_to_table_jp, 67, 88),
        C(T::key_count_to_table_jp, 75, 119), C(T::key_count_to_table_jp, 73, 93),
        C(T::key_count_to_table_jp, 114, 126), C(T::key_count_to_table_jp, 115, 999),
        C(T::key_count_to_table_kr, 69, 89), C(T::key_count_to_table_kr, 71, 101),
        C(T::key_count_to_table_kr, 72, 94), C(T::key_count_to_table_kr, 111, 126),
        C(T::key_count_to_table_kr, 112, 999), C(T::key_count_to_table_kr, 190, 999),
        C(T::key_table_to_count, 96, 0),    C(T::key_table_to_count, 112, 7),
        C(T::key_table_to_count, 110, 64),  C(T::key_table_to_count, 123, 106),
        C(T::key_table_to_count, 117, 300), C(T::key_table_to_count, 118, 300),
        C(T::key_table_to_count, 115, 300), C(T::key_table_to_count, 136, 300),
        C(T::key_table_to_count_uk, 64, 81), C(T::key_table_to_count_uk, 126, 113),
        C(T::key_table_to_count_uk, 51, 300), C(T::key_table_to_count_uk, 112, 7),
        C(T::key_table_to_count_uk, 67, 10), C(T::key_table_to_count_jp, 55, 26),
        C(T::key_table_to_count_jp, 119, 75), C(T::key_table_to_count_kr, 89, 69),
        C(T::key_table_to_count_kr, 93, 70), C(T::key_table_to_count_kr, 54, 75),
        C(T::key_table_to_count_kr, 101, 71),
        C(T::key_table_to_arrow, 96, 0),    C(T::key_table_to_arrow, 112, 7),
        C(T::key_table_to_arrow, 64, 116),  C(T::key_table_to_arrow, 110, 410),
        C(T::key_table_to_arrow, 70, 510),  C(T::key_table_to_arrow, 46, 999),
        C(T::key_table_to_ripple, 96, 1),   C(T::key_table_to_ripple, 0, 100),
        C(T::key_table_to_ripple, 112, 8),  C(T::key_table_to_ripple, 70, 516),
        C(T::key_table_to_arrow_jp, 111, 412), C(T::key_table_to_ripple_kr, 89, 503),
        C(T::key_table_to_ripple_kr, 101, 509), C(T::key_table_to_arrow_uk, 51, 213),
        C(T::key_table_to_arrow_uk, 58, 214), C(T::key_table_to_ripple_uk, 51, 213),
        C(T::key_table_to_arrow_uk, 123, 16), C(T::key_table_to_ripple_uk, 126, 20),
        C(T::key_marquee_to_table, 16, 106), C(T::key_marquee_to_table, 107, 66),
        C(T::key_marquee_to_table, 108, 108), C(T::key_marquee_to_table_kr, 16, 108),
        C(T::key_marquee_to_table_kr, 109, 66), C(T::key_marquee_to_table_uk, 16, 110),
        C(T::key_marquee_to_table_uk, 64, 54), C(T::key_marquee_to_table_uk, 109, 109),
    });
}

TEST(CalderTables, EdgeStripKeepsItsOwnIdsInEveryLayout)
{
    // Same order as calder().layouts, since `l` picks from both.
    const Lookup layouts[] = {key_table_CalderKB::key_count_to_table,
                              key_table_CalderKB::key_count_to_table_uk,
                              key_table_CalderKB::key_count_to_table_jp,
                              key_table_CalderKB::key_count_to_table_kr};
    const Model& m = calder();
    for (int l = 0; l < 4; ++l) {
        std::set<int> ids;
        for (int i : m.layouts[l].sent) {
            // The US list already holds 141 to 190. Without this limit those ids would be inserted
            // here and then fail as duplicates in the loop below.
            if (i < 141) {
                EXPECT_TRUE(ids.insert(layouts[l](i)).second) << l << " " << i;
            }
        }
        // The strip is read through the US table in each round, because the other layouts' tables
        // do not carry it: UK answers 999 at 141 and KR at 190. The set still holds the layout's
        // own ids, so a strip id that matches one of them fails the insert.
        for (int i = 141; i <= 190; ++i)
            EXPECT_TRUE(ids.insert(key_table_CalderKB::key_count_to_table(i)).second) << l << " " << i;
    }
}

TEST(TarsisGtTables, Examples)
{
    using T = key_table_tarsisgt;
    // Some keys have one id for their LED and another for their key events. KR index 69 has LED id
    // 37, which ripple places at 503, but key number and arrow position are found under id 29, and
    // 37 gives 300 and 999 there. KR 71 is split the same way between 69 and 53, and JP 74 has LED
    // id 53 but key number id 77. A returned index can also equal a real id: UK index 40 has no
    // LED and gives 40, which is the id of key 5.
    check({
        C(T::key_count_to_table, 0, 0),     C(T::key_count_to_table, 26, 113),
        C(T::key_count_to_table, 101, 71),  C(T::key_count_to_table, 104, 95),
        C(T::key_count_to_table, 112, 70),  C(T::key_count_to_table, 113, 113),
        C(T::key_count_to_table, 60, 60),   C(T::key_count_to_table, -1, -1),
        C(T::key_count_to_table_uk, 40, 40), C(T::key_count_to_table_jp, 41, 41),
        C(T::key_count_to_table_kr, 69, 37), C(T::key_count_to_table_kr, 70, 45),
        C(T::key_count_to_table_uk, 53, 99), C(T::key_count_to_table_uk, 56, 12),
        C(T::key_count_to_table_uk, 114, 70), C(T::key_count_to_table_jp, 117, 70),
        C(T::key_count_to_table_jp, 74, 53), C(T::key_count_to_table_jp, 75, 61),
        C(T::key_count_to_table_jp, 72, 29), C(T::key_count_to_table_kr, 71, 69),
        C(T::key_count_to_table_kr, 114, 70), C(T::key_count_to_table_kr, 115, 115),
        C(T::key_table_to_count, 113, 26),  C(T::key_table_to_count, 71, 101),
        C(T::key_table_to_count, 95, 104),  C(T::key_table_to_count, 102, 108),
        C(T::key_table_to_count, 0, 0),     C(T::key_table_to_count, 70, 300),
        C(T::key_table_to_count, 12, 300),  C(T::key_table_to_count, 128, 300),
        C(T::key_table_to_count_uk, 113, 26), C(T::key_table_to_count_uk, 71, 103),
        C(T::key_table_to_count_uk, 102, 110), C(T::key_table_to_count_uk, 78, 113),
        C(T::key_table_to_count_uk, 106, 40), C(T::key_table_to_count_uk, 95, 300),
        C(T::key_table_to_count_uk, 127, 300), C(T::key_table_to_count_uk, 12, 56),
        C(T::key_table_to_count_uk, 40, 5),
        C(T::key_table_to_count_jp, 113, 27), C(T::key_table_to_count_jp, 71, 106),
        C(T::key_table_to_count_jp, 95, 109), C(T::key_table_to_count_jp, 78, 116),
        C(T::key_table_to_count_jp, 77, 74), C(T::key_table_to_count_jp, 53, 300),
        C(T::key_table_to_count_jp, 106, 41), C(T::key_table_to_count_jp, 70, 300),
        C(T::key_table_to_count_kr, 104, 76), C(T::key_table_to_count_kr, 6, 89),
        C(T::key_table_to_count_kr, 71, 103), C(T::key_table_to_count_kr, 102, 110),
        C(T::key_table_to_count_kr, 29, 69), C(T::key_table_to_count_kr, 53, 71),
        C(T::key_table_to_count_kr, 37, 300), C(T::key_table_to_count_kr, 69, 300),
        C(T::key_table_to_ripple, 0, 1),    C(T::key_table_to_ripple, 113, 113),
        C(T::key_table_to_ripple, 71, 420), C(T::key_table_to_ripple, 102, 17),
        C(T::key_table_to_ripple, 95, 0),   C(T::key_table_to_ripple, 70, 0),
        C(T::key_table_to_ripple_uk, 106, 213), C(T::key_table_to_arrow_uk, 106, 213),
        C(T::key_table_to_arrow_uk, 115, 214),
        C(T::key_table_to_arrow, 0, 0),     C(T::key_table_to_arrow, 113, 113),
        C(T::key_table_to_arrow, 71, 416),  C(T::key_table_to_arrow, 102, 16),
        C(T::key_table_to_arrow, 45, 503),  C(T::key_table_to_arrow_kr, 45, 504),
        C(T::key_table_to_arrow_kr, 29, 503), C(T::key_table_to_arrow_kr, 53, 505),
        C(T::key_table_to_arrow_kr, 37, 999), C(T::key_table_to_arrow_kr, 69, 999),
        C(T::key_table_to_ripple_kr, 29, 0), C(T::key_table_to_ripple_kr, 37, 503),
        C(T::key_table_to_ripple_kr, 69, 509), C(T::key_table_to_arrow_jp, 53, 505),
        C(T::key_marquee_to_table, 16, 108), C(T::key_marquee_to_table, 107, 66),
        C(T::key_marquee_to_table, 108, 108), C(T::key_marquee_to_table_uk, 64, 54),
        C(T::key_marquee_to_table_uk, 65, 53), C(T::key_marquee_to_table_uk, 80, 57),
        C(T::key_marquee_to_table_jp, 16, 113), C(T::key_marquee_to_table_jp, 112, 112),
    });
}

TEST(TarsisGtTables, MainBlockIdsNameTheirRow)
{
    // LED id mod 8 is the row of the main block's keys: F-keys 0 .. bottom row 5.
    const int rowStarts[] = {0, 13, 27, 41, 54, 66, 74};
    for (int r = 0; r < 6; ++r) {
        // The seventh entry of rowStarts only closes the last row, so r + 1 stays in range. Index
        // 26 has id 113, and 113 % 8 = 1, the number row. The rule ends before index 74: index
        // 101, for example, has id 71, whose remainder 7 is none of these rows.
        for (int k = rowStarts[r]; k < rowStarts[r + 1]; ++k)
            EXPECT_EQ(key_table_tarsisgt::key_count_to_table(k) % 8, r) << k;
    }
}

// Three checks together prove full coverage: no step repeats an index, each step lands on a key,
// and the number of steps equals the number of keys.
TEST(SnakePaths, VisitEveryKeyOnce)
{
    struct Path {
        const char* name;
        Lookup fn;
        int length;
        Lookup cell;  // the layout's grid: every step must be a key
        // Indices below this are looked up in the grid. The range may hold a number without a key,
        // such as UK 40, which the grid answers with 999.
        int keyCount;
        // First of four extra keys in this keyboard's own numbering. It lies above keyCount, and
        // the indices between the two are LEDs without a key, where no step may land.
        int extraFirst;
    };
    const Path paths[] = {
        {"Calder US", key_table_CalderKB::key_marquee_to_table, 108, key_table::key_count_to_ripple, 104, 106},
        {"Calder UK", key_table_CalderKB::key_marquee_to_table_uk, 109, key_table::key_count_to_ripple_uk, 106, 110},
        {"Calder KR", key_table_CalderKB::key_marquee_to_table_kr, 110, key_table::key_count_to_ripple_kr, 106, 108},
        {"GT US", key_table_tarsisgt::key_marquee_to_table, 108, key_table::key_count_to_ripple, 104, 108},
        {"GT UK", key_table_tarsisgt::key_marquee_to_table_uk, 109, key_table::key_count_to_ripple_uk, 106, 110},
        {"GT JP", key_table_tarsisgt::key_marquee_to_table_jp, 112, key_table::key_count_to_ripple_jp, 109, 113},
    };
    for (const Path& p : paths) {
        std::set<int> seen;
        for (int s = 0; s < p.length; ++s) {
            const int k = p.fn(s);
            EXPECT_TRUE(seen.insert(k).second) << p.name << " step " << s;
            const bool extra = k >= p.extraFirst && k < p.extraFirst + 4;
            // The grid is asked only about indices below keyCount, so the extra keys have to be
            // accepted by their range instead.
            EXPECT_TRUE(extra || (k < p.keyCount && p.cell(k) != 999))
                << p.name << " step " << s << " -> " << k;
        }
        // Starts at four for the extra keys, which the loop over the grid does not reach. UK then
        // gives 4 + 106 - 1 = 109.
        int keys = 4;
        for (int k = 0; k < p.keyCount; ++k)
            keys += p.cell(k) != 999;
        EXPECT_EQ(p.length, keys) << p.name << ": the path visits every key";
        // p.length is the first step past the end and guards the boundary itself; 128 lies beyond
        // even the longest path of 112 steps.
        for (int s : {-1, 128, p.length, INT_MIN, INT_MAX})
            EXPECT_EQ(p.fn(s), s) << p.name;
    }
    // Shared paths differ only in the numbering of the extra keys.
    for (int s = 0; s < 112; ++s) {
        // Steps 16 to 19 visit the extra keys. The shared JP table numbers them from 111 and the
        // GT from 113, hence the 2.
        const int jp = key_table::key_marquee_to_table_jp(s);
        EXPECT_EQ(key_table_tarsisgt::key_marquee_to_table_jp(s), s >= 16 && s < 20 ? jp + 2 : jp);
    }
    for (int s = 0; s < 109; ++s) {
        // Here both keyboards number the extra keys from 110 and the shared table from 108, so
        // step 16 gives 110, 108 and 110.
        const int uk = key_table_CalderKB::key_marquee_to_table_uk(s);
        EXPECT_EQ(key_table::key_marquee_to_table_uk(s), s >= 16 && s < 20 ? uk - 2 : uk);
        EXPECT_EQ(key_table_tarsisgt::key_marquee_to_table_uk(s), uk);
    }
    for (int s = 0; s < 108; ++s) {
        // Calder has its extra keys from 106 and the GT from 108, so step 16 gives 106 and 108.
        const int us = key_table_CalderKB::key_marquee_to_table(s);
        EXPECT_EQ(key_table_tarsisgt::key_marquee_to_table(s), s >= 16 && s < 20 ? us + 2 : us);
    }
}

} // namespace

/*
 * Checks the tables that split a device's LEDs into ordered groups for the wave effect.
 * waveGroupsForMap turns a map id into a list of fixed length, and light_wave_map holds the groups
 * chosen last. The tests compare that lookup in several ways: counts and ranges for the whole id
 * table, exact contents for selected groups, and rules of position for the keyboard maps derived
 * from key geometry. The helpers turn the groups around, from group to LEDs into LED to groups, so
 * that duplicates and gaps show up.
 */
#include "lighting/effects/wave/light_wave_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <QMap>

#include <set>

using namespace kv::effects;

namespace {

int usedGroups(const WaveGroups &g)
{
    // Counts filled groups up to the first empty one and then expects the rest to be empty. A gap
    // in the middle therefore fails the test and does not merely lower the count.
    int used = 0;
    while (used < g.size() && !g.at(used).isEmpty())
        ++used;
    for (int i = used; i < g.size(); ++i)
        EXPECT_TRUE(g.at(i).isEmpty()) << "empty groups trail; group " << i;
    return used;
}

std::set<int> distinctLeds(const WaveGroups &g)
{
    // A set is needed because groups may overlap: in map 600, LED 11 is in group 6 and again in
    // group 7, but counts once.
    std::set<int> leds;
    for (const auto &group : g)
        leds.insert(group.begin(), group.end());
    return leds;
}

} // namespace

// Every id of the table against its group and LED counts and LED range.
TEST(WaveMap, EveryIdMeetsItsGroupAndLedCounts)
{
    // One row stands for two ids per layout. For example, {600, 4, true, ...} covers 602 and 603,
    // then 612 and 613, up to 632 and 633, which must share the same counts.
    struct Row {
        int firstBase; // ids firstBase + 10 x layout + (0, 1) or (2, 3)
        int layouts;
        bool vertical;
        int groups;
        int leds;
        int lo;
        int hi;
    };
    // The group count is the number of filled groups, not the length of the list. The range is a
    // bound and may contain holes: map 1210 has 112 LEDs between 0 and 113, because 107 and 108
    // are not used.
    const Row rows[] = {
        {100, 1, false, 21, 122, 0, 135},   {100, 1, true, 6, 124, 0, 137},    {190, 1, false, 21, 34, 141, 174},
        {190, 1, true, 6, 34, 141, 174},    {1290, 1, false, 21, 50, 141, 190}, {1290, 1, true, 8, 50, 141, 190},
        {600, 4, false, 8, 18, 0, 17},      {600, 4, true, 10, 18, 0, 17},     {1300, 4, false, 7, 27, 0, 26},
        {1300, 4, true, 12, 27, 0, 26},     {1400, 4, false, 2, 2, 0, 1},
        // The maps derived from the key geometry.
        {0, 4, false, 21, 155, 0, 180},     {0, 4, true, 6, 155, 0, 180},
        {110, 1, false, 21, 126, 0, 137},   {110, 1, true, 6, 126, 0, 137},
        {120, 1, false, 21, 129, 0, 137},   {120, 1, true, 6, 129, 0, 137},
        {130, 1, false, 21, 126, 0, 137},   {130, 1, true, 6, 126, 0, 137},
        {500, 1, false, 21, 113, 0, 112},   {500, 1, true, 6, 113, 0, 112},
        {510, 1, false, 21, 115, 0, 114},   {510, 1, true, 6, 115, 0, 114},
        {520, 1, false, 21, 118, 0, 117},   {520, 1, true, 6, 118, 0, 117},
        {530, 1, false, 21, 115, 0, 114},   {530, 1, true, 6, 115, 0, 114},
        {1200, 1, false, 21, 110, 0, 109},  {1200, 1, true, 6, 110, 0, 109},
        {1210, 1, false, 21, 112, 0, 113},  {1210, 1, true, 6, 112, 0, 113},
        {1220, 1, false, 21, 115, 0, 114},  {1220, 1, true, 6, 115, 0, 114},
        {1230, 1, false, 21, 112, 0, 111},  {1230, 1, true, 6, 112, 0, 111},
    };
    QVector<int> covered;
    for (const Row &row : rows) {
        for (int layout = 0; layout < row.layouts; ++layout) {
            const int first = row.vertical ? 2 : 0;
            for (int d : {first, first + 1}) {
                const int id = row.firstBase + 10 * layout + d;
                SCOPED_TRACE(id);
                covered.append(id);
                const auto groups = waveGroupsForMap(id);
                ASSERT_TRUE(groups.has_value());
                // The list has the same length for every map, whether it fills 2 groups or 21.
                // This is an ASSERT because the checks after it read the list.
                ASSERT_EQ(groups->size(), kWaveGroupCount);
                EXPECT_EQ(usedGroups(*groups), row.groups);
                const auto leds = distinctLeds(*groups);
                EXPECT_EQ(static_cast<int>(leds.size()), row.leds);
                EXPECT_GE(*leds.begin(), row.lo);
                EXPECT_LE(*leds.rbegin(), row.hi);
            }
        }
    }
    QVector<int> ids = waveMapIds();
    std::sort(ids.begin(), ids.end());
    std::sort(covered.begin(), covered.end());
    // Comparing sorted lists works in both directions: an id added to the table without a row here
    // fails, and so does a row for an id that is gone or listed twice.
    EXPECT_EQ(ids, covered);
}

TEST(WaveMap, PairsShareTablesMiceIgnoreTheLayoutAndUnknownIdsKeepTheGroups)
{
    for (int id : waveMapIds()) {
        // Ids come in pairs of an even one and the next odd one with identical groups, so a change
        // to one table has to hold for both.
        if (id % 2 == 0) {
            EXPECT_EQ(waveGroupsForMap(id), waveGroupsForMap(id + 1)) << id;
        }
    }
    for (int layout = 1; layout < 4; ++layout) {
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(waveGroupsForMap(600 + 10 * layout + d), waveGroupsForMap(600 + d));
            EXPECT_EQ(waveGroupsForMap(1300 + 10 * layout + d), waveGroupsForMap(1300 + d));
            // Type 1400 has just the first pair. For d = 2 and 3 both sides are empty optionals,
            // which compare equal.
            EXPECT_EQ(waveGroupsForMap(1400 + 10 * layout + d), waveGroupsForMap(1400 + d));
        }
    }
    // Only the last digits 0 to 3 name a map, so 104 is unknown although 100 to 103 exist. The
    // same holds for 1402 and 1403, whose device has no second pair.
    for (int id : {540, 1402, 1403, 2000, 104, -1})
        EXPECT_FALSE(waveGroupsForMap(id).has_value()) << id;

    light_wave_map map;
    // A new map already holds the full number of groups, all empty, so reading a group before any
    // id is set is well defined.
    EXPECT_EQ(map.groups(), WaveGroups(kWaveGroupCount));
    map.set_wave_map(100);
    const WaveGroups at100 = map.groups();
    map.set_wave_map(1402);
    // An unknown id is ignored and does not clear anything: the groups of map 100 stay in use.
    EXPECT_EQ(map.groups(), at100);
    map.set_wave_map(2000);
    EXPECT_EQ(map.groups(), at100);
    // With groups numbered 0 to 20, an index just past either end yields an empty group.
    EXPECT_TRUE(map.get_map_group(21).isEmpty());
    EXPECT_TRUE(map.get_map_group(-1).isEmpty());
}

TEST(WaveMap, GivenTablesElementForElement)
{
    const auto h = *waveGroupsForMap(100);
    // QVector comparison also checks the order of the LEDs. Some groups are deliberately not
    // ascending, such as group 17 below, which starts with 106, so sorting a table would break
    // these checks.
    EXPECT_EQ(h.at(0), (QVector<int>{0, 13, 27, 41, 54, 66, 67, 104, 105}));
    EXPECT_EQ(h.at(13), (QVector<int>{11, 12, 26, 40, 53, 65, 72, 73, 125, 126, 127, 128, 129, 130, 131, 132, 133,
                                      134, 135}));
    EXPECT_EQ(h.at(17), (QVector<int>{106, 87, 91, 95, 98, 102}));
    EXPECT_EQ(h.at(20), (QVector<int>{109, 110, 90, 94, 101}));
    const auto v = *waveGroupsForMap(103);
    EXPECT_EQ(v.at(3), (QVector<int>{41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 95, 96, 97, 128, 127}));
    EXPECT_EQ(v.at(5), (QVector<int>{66, 67, 68, 69, 70, 71, 72, 73, 84, 85, 86, 102, 103, 125, 126}));

    const auto e190 = *waveGroupsForMap(191);
    // The ends of the edge strip gather in the outer groups: seven LEDs in group 0, one in each
    // group from 1 to 19, and eight in group 20, together 7 + 19 + 8 = 34.
    EXPECT_EQ(e190.at(0), (QVector<int>{141, 142, 143, 144, 145, 146, 147}));
    EXPECT_EQ(e190.at(1), QVector<int>{148});
    EXPECT_EQ(e190.at(19), QVector<int>{166});
    EXPECT_EQ(e190.at(20), (QVector<int>{167, 168, 169, 170, 171, 172, 173, 174}));
    EXPECT_EQ(waveGroupsForMap(192)->at(5), (QVector<int>{142, 141, 173, 174}));
    const auto e1290 = *waveGroupsForMap(1290);
    EXPECT_EQ(e1290.at(0), (QVector<int>{185, 186, 187, 188, 189, 190}));
    // Two runs cross the groups in opposite directions. From group 1 to group 19 the first LED
    // climbs from 141 to 159 while the second falls from 184 to 166.
    EXPECT_EQ(e1290.at(1), (QVector<int>{141, 184}));
    EXPECT_EQ(e1290.at(19), (QVector<int>{159, 166}));
    EXPECT_EQ(e1290.at(20), (QVector<int>{160, 161, 162, 163, 164, 165}));
    const auto e1292 = *waveGroupsForMap(1293);
    EXPECT_EQ(e1292.at(1), (QVector<int>{160, 190}));
    EXPECT_EQ(e1292.at(6), (QVector<int>{165, 185}));
    EXPECT_EQ(e1292.at(7).front(), 184);
    EXPECT_EQ(e1292.at(7).back(), 166);

    const auto m6 = *waveGroupsForMap(600);
    EXPECT_EQ(m6.at(6), QVector<int>{11});
    // LED 11 appears here as well as in group 6, so the groups of a map need not be disjoint.
    EXPECT_EQ(m6.at(7), (QVector<int>{15, 14, 13, 12, 11}));
    EXPECT_EQ(waveGroupsForMap(602)->at(9), QVector<int>{17});
    EXPECT_EQ(waveGroupsForMap(1300)->at(6), (QVector<int>{21, 22, 20, 19, 17, 18, 16, 15, 14, 13}));
    EXPECT_EQ(waveGroupsForMap(1303)->at(1), (QVector<int>{0, 1, 24, 23}));
    EXPECT_EQ(waveGroupsForMap(1400)->at(1), QVector<int>{1});
}

namespace {

// What a derived keyboard map must hold: every key of the layout once per
// direction, the LEDs without a key where the US Tarsis map puts them.
struct Derived {
    int base;
    int lastKey;            // keys 0..lastKey
    QVector<int> zone;      // the zone above Esc: column 0, row 0
    QVector<int> topKeys;   // the keys above the number pad: columns 17..20, row 0
    int topLed;             // the LED above the fourth of them: column 20 (-1: none)
    bool sideBar;           // the Tarsis side bar 125..135: column 13
    int bottomRowStart;     // left Ctrl: row 5
    int numberRowEnd;       // Backspace, the last key of the number row
};

// In most rows the LEDs without a key follow the last key directly: base 110 has keys up to 105,
// then 106 and 107, 108 to 111, and 112. Base 1210 is the exception, going from 106 to 109, so
// these numbers cannot be computed from lastKey alone.
const Derived kDerived[] = {
    {110, 105, {106, 107}, {108, 109, 110, 111}, 112, true, 68, 26},
    {120, 108, {109, 110}, {111, 112, 113, 114}, 115, true, 69, 27},
    {130, 105, {106, 107}, {108, 109, 110, 111}, 112, true, 66, 26},
    {500, 103, {104, 105, 106, 107}, {108, 109, 110, 111}, 112, false, 66, 26},
    {510, 105, {106, 107, 108, 109}, {110, 111, 112, 113}, 114, false, 68, 26},
    {520, 108, {109, 110, 111, 112}, {113, 114, 115, 116}, 117, false, 69, 27},
    {530, 105, {106, 107, 108, 109}, {110, 111, 112, 113}, 114, false, 66, 26},
    {1200, 103, {104, 105}, {106, 107, 108, 109}, -1, false, 66, 26},
    {1210, 105, {106, 109}, {110, 111, 112, 113}, -1, false, 68, 26},
    {1220, 108, {109, 110}, {111, 112, 113, 114}, -1, false, 69, 27},
    {1230, 105, {106, 107}, {108, 109, 110, 111}, -1, false, 66, 26},
};

// LED -> the groups holding it.
QMap<int, QVector<int>> groupsOf(const WaveGroups &g)
{
    // An LED listed twice in the same group gets that index twice. A size of 1 therefore rules out
    // repeats within a group as well as across groups.
    QMap<int, QVector<int>> where;
    for (int i = 0; i < g.size(); ++i)
        for (int led : g.at(i))
            where[led].append(i);
    return where;
}

} // namespace

TEST(WaveMap, DerivedKeyboardMapsHoldEveryKeyOnceAndTheLedsWithoutAKeyInPlace)
{
    for (const Derived &d : kDerived) {
        SCOPED_TRACE(d.base);
        const auto columns = groupsOf(*waveGroupsForMap(d.base));
        // The base id gives the columns and base + 2 the rows, so each key is checked against both
        // directions of the same keyboard.
        const auto rows = groupsOf(*waveGroupsForMap(d.base + 2));
        for (int key = 0; key <= d.lastKey; ++key) {
            // value() returns an empty list for a key that is not in the map, so a missing key
            // shows up as size 0 and a repeated one as 2 or more.
            EXPECT_EQ(columns.value(key).size(), 1) << "key " << key;
            EXPECT_EQ(rows.value(key).size(), 1) << "key " << key;
        }
        for (int led : columns.keys())
            EXPECT_EQ(columns.value(led).size(), 1) << "an LED in two columns: " << led;

        for (int led : d.zone) {
            EXPECT_EQ(columns.value(led), QVector<int>{0}) << led;
            EXPECT_EQ(rows.value(led), QVector<int>{0}) << led;
        }
        for (int i = 0; i < 4; ++i) {
            // The four keys take one column apiece, 17 to 20, all in the top row.
            EXPECT_EQ(columns.value(d.topKeys[i]), QVector<int>{17 + i}) << d.topKeys[i];
            EXPECT_EQ(rows.value(d.topKeys[i]), QVector<int>{0}) << d.topKeys[i];
        }
        if (d.topLed >= 0) {
            EXPECT_EQ(columns.value(d.topLed), QVector<int>{20});
        }
        const auto usColumns = groupsOf(*waveGroupsForMap(100));
        const auto usRows = groupsOf(*waveGroupsForMap(102));
        for (int led = 125; led <= 135; ++led) {
            // This works both ways: a keyboard without the side bar must not contain any LED from
            // 125 to 135.
            EXPECT_EQ(columns.contains(led), d.sideBar) << led;
            if (d.sideBar) {
                // The side bar's place is not spelled out again but taken from maps 100 and 102,
                // so changing it there has to be carried over to the derived maps.
                EXPECT_EQ(columns.value(led), usColumns.value(led)) << led;
                EXPECT_EQ(rows.value(led), usRows.value(led)) << led;
            }
        }

        // Physical rows and columns: Esc top left, left Ctrl bottom left, the
        // F-key and number rows running left to right.
        EXPECT_EQ(columns.value(0), QVector<int>{0});
        EXPECT_EQ(rows.value(0), QVector<int>{0});
        EXPECT_EQ(columns.value(d.bottomRowStart), QVector<int>{0});
        EXPECT_EQ(rows.value(d.bottomRowStart), QVector<int>{5});
        for (int key = 1; key <= 12; ++key)
            EXPECT_LE(columns.value(key - 1).front(), columns.value(key).front()) << key;
        // Key 13 opens the number row and serves as the left neighbour of 14. The row runs to
        // Backspace, whose key number depends on the layout: 26 or 27.
        for (int key = 14; key <= d.numberRowEnd; ++key) {
            EXPECT_LE(columns.value(key - 1).front(), columns.value(key).front()) << key;
            EXPECT_EQ(rows.value(key), QVector<int>{1}) << key;
        }
        EXPECT_EQ(columns.value(d.numberRowEnd), QVector<int>{13});
    }
}

// The Z7 keyboard takes the Tarsis groups of its layout for its keys and side
// bar (but for the Tarsis slot that sends another key's LED), the Tarsis edge
// groups for the edge slots it sends, and nothing beyond its frame.
TEST(WaveMap, Z7MapsAreTheTarsisGroupsWithinItsFrame)
{
    // Keeps LEDs 0 to 109 and 131 to 135, and for layout 1 leaves out 40. The same filter runs
    // over both maps, so whatever it drops is not compared. Working on a sorted copy makes the
    // order within a group irrelevant here.
    const auto keysAndSideBar = [](QVector<int> leds, int layout) {
        leds.erase(std::remove_if(leds.begin(), leds.end(),
                                  [layout](int led) {
                                      return (led > 109 && (led < 131 || led > 135)) || (layout == 1 && led == 40);
                                  }),
                   leds.end());
        std::sort(leds.begin(), leds.end());
        return leds;
    };
    // Keeps 141 to 164 and 170 to 174; slots 165 to 169 exist on the Tarsis edge but are not sent
    // by this keyboard.
    const auto edge = [](QVector<int> leds) {
        leds.erase(std::remove_if(leds.begin(), leds.end(), [](int led) { return led < 141 || led > 174 || (led > 164 && led < 170); }),
                   leds.end());
        std::sort(leds.begin(), leds.end());
        return leds;
    };
    for (int layout = 0; layout < 4; ++layout) {
        // Checking the first id of each pair is enough, since the pairs are already compared
        // above.
        for (int d : {0, 2}) {
            const int tarsisId = 100 + 10 * layout + d;
            SCOPED_TRACE(tarsisId);
            const auto z7 = *waveGroupsForMap(10 * layout + d);
            const auto tarsis = *waveGroupsForMap(tarsisId);
            // The edge groups depend on the direction but not on the layout, so 190 or 192 serves
            // all four layouts.
            const auto tarsisEdge = *waveGroupsForMap(190 + d);
            for (int g = 0; g < kWaveGroupCount; ++g) {
                EXPECT_EQ(keysAndSideBar(z7.at(g), layout), keysAndSideBar(tarsis.at(g), layout)) << "group " << g;
                EXPECT_EQ(edge(z7.at(g)), edge(tarsisEdge.at(g))) << "group " << g;
                // LEDs 136 to 140 and 175 to 180 pass neither filter above and are covered by this
                // range check alone. The permitted numbers add up to 110 + 34 + 11 = 155, the LED
                // count given for these maps in the id table.
                for (int led : z7.at(g))
                    EXPECT_TRUE(led <= 109 || (led >= 131 && led <= 164) || (led >= 170 && led <= 180)) << led;
            }
        }
    }
}

#include "lighting/effects/gyrate/light_gyrate_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace kv::effects;

namespace {

GyrateGroups groupsOf(int id)
{
    light_gyrate_map m;
    m.set_gyrate_map(id);
    return m.groups();
}

TEST(GyrateMap, DirectionDigitOneGivesTheSameGroups)
{
    for (int id : {100, 300, 190, 1290, 500, 1900}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(groupsOf(id + 1), groupsOf(id));
        EXPECT_FALSE(groupsOf(id).at(0).isEmpty());
    }
}

TEST(GyrateMap, PadHasOneLedPerGroupWithTheListedRepeats)
{
    const GyrateGroups g = groupsOf(400);
    std::map<int, int> seen;
    for (const QVector<int> &group : g) {
        ASSERT_EQ(group.size(), 1);
        ++seen[group.at(0)];
    }
    for (int led = 0; led < 15; ++led) {
        const bool twice = led == 0 || led == 1 || led == 2 || led == 6 || led >= 11;
        EXPECT_EQ(seen[led], twice ? 2 : 1) << led;
    }
    // the repeats lie in consecutive groups
    for (int i = 0; i + 1 < g.size(); ++i)
        EXPECT_LE(g.at(i).at(0), g.at(i + 1).at(0));
}

TEST(GyrateMap, ThreeZonePadsFillOnlyTheirThreeGroups)
{
    for (int id : {700, 930}) {
        const GyrateGroups g = groupsOf(id);
        EXPECT_EQ(g.at(0), QVector<int>{0});
        EXPECT_EQ(g.at(1), QVector<int>{1});
        EXPECT_EQ(g.at(2), QVector<int>{2});
        for (int i = 3; i < kGyrateGroupCount; ++i)
            EXPECT_TRUE(g.at(i).isEmpty()) << id << " group " << i;
    }
}

TEST(GyrateMap, IdsWithoutGroupsKeepThePreviousGroups)
{
    const GyrateGroups us = groupsOf(100);
    for (int id : {2000, 2001, 105, -100, 2090}) {
        light_gyrate_map m;
        m.set_gyrate_map(100);
        m.set_gyrate_map(id);
        EXPECT_EQ(m.groups(), us) << id;
    }
    light_gyrate_map fresh;
    fresh.set_gyrate_map(2000); // the second-series headset's table: never filled
    EXPECT_EQ(fresh.groups(), GyrateGroups(kGyrateGroupCount));
    EXPECT_TRUE(fresh.get_map_group(23).isEmpty());
    EXPECT_TRUE(fresh.get_map_group(-1).isEmpty());
}

TEST(GyrateMap, ThreeZoneLookupLeavesTheOtherSlots)
{
    light_gyrate_map m;
    m.set_gyrate_map(300);
    const GyrateGroups stand = m.groups();
    m.set_gyrate_map(700);
    EXPECT_EQ(m.get_map_group(0), QVector<int>{0});
    for (int i = 3; i < kGyrateGroupCount; ++i)
        EXPECT_EQ(m.get_map_group(i), stand.at(i));
}

TEST(GyrateMap, KeysListedTwice)
{
    const GyrateGroups g = groupsOf(100);
    EXPECT_TRUE(g.at(5).contains(48));
    EXPECT_TRUE(g.at(9).contains(48));
    EXPECT_TRUE(g.at(12).contains(99));
    EXPECT_TRUE(g.at(13).contains(99));
    EXPECT_EQ(g.at(15), (QVector<int>{25, 26, 74, 75, 76, 77, 78, 79, 87, 88, 89, 90, 106, 107, 108, 109, 131, 132, 110}));
}

TEST(GyrateMap, StripsRunInTheirOrder)
{
    const GyrateGroups desk = groupsOf(220);
    EXPECT_EQ(desk.at(1).first(), 180);
    EXPECT_EQ(desk.at(8).size(), 14);
    EXPECT_EQ(desk.at(9).first(), 168);
    EXPECT_EQ(desk.at(22), (QVector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(groupsOf(1700).at(0), QVector<int>{12});
    EXPECT_EQ(groupsOf(1900).at(22), (QVector<int>{29, 30}));
    EXPECT_EQ(groupsOf(1290).at(0), (QVector<int>{141, 142, 143}));
    EXPECT_EQ(groupsOf(190).at(4), QVector<int>{149});
}

// The group that each key lands in, one listing per key (the later one wins).
std::map<int, int> groupOfLed(const GyrateGroups &g)
{
    std::map<int, int> at;
    for (int i = 0; i < g.size(); ++i) {
        for (int led : g.at(i))
            at[led] = i;
    }
    return at;
}

// Known keys of each layout land in the group of their place; keys the layout
// renumbers follow their US key, and the keys a layout lacks are missing.
TEST(GyrateMap, LayoutKeyColumnsFollowTheirKeys)
{
    struct Case {
        int id;
        int led;
        int group; // -1: not in the table
    };
    const Case cases[] = {
        // UK: 40 upper Enter (no LED of its own: the Tarsis sends it as the 0 key's
        // LED, the Z7 as the LED of its place by Enter), 53 key left of Enter, 56 key
        // right of left Shift; Z is 57. The Calder's extra keys 112, 113 and the GT's
        // table.
        {110, 40, 16},  {110, 23, 16},  {110, 53, 12},  {110, 54, 12},  {110, 55, 3},  {110, 56, 4},
        {110, 57, 4},   {110, 0, 0},    {110, 106, 0},  {110, 112, 15}, {110, 125, 10}, {10, 111, 15},
        {10, 40, 12},   {10, 106, 0},   {1210, 112, 15}, {1210, 113, 15}, {1210, 53, 12}, {1210, 135, 16},
        {510, 40, -1},  {510, 23, 16},  {510, 106, 0},  {510, 109, 0},  {510, 110, 15}, {510, 114, 15},
        {510, 56, 4},
        // JP: 26 left of Backspace, 27 Backspace, 41 upper Enter (no LED), 42 Caps Lock, 73 Space
        {120, 25, 15},  {120, 26, 15},  {120, 27, 15},  {120, 41, -1}, {120, 42, 3},   {120, 67, 9},
        {120, 72, 5},   {120, 73, 6},   {120, 74, 8},   {120, 75, 10}, {120, 109, 0},  {120, 115, 15},
        {20, 114, 15},  {20, 49, 9},    {20, 41, 12},   {520, 117, 15}, {520, 109, 0}, {1220, 41, -1},
        // KR: 69 left of Space, 70 Space, 71 right of Space, 72 right Alt
        {130, 69, 6},   {130, 70, 6},   {130, 71, 8},   {130, 72, 8},  {130, 106, 0},  {130, 112, 15},
        {30, 71, 8},    {30, 111, 15},  {530, 71, 8},   {530, 72, 9},  {530, 114, 15}, {1230, 69, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " led " << c.led);
        const std::map<int, int> at = groupOfLed(groupsOf(c.id));
        const auto it = at.find(c.led);
        EXPECT_EQ(it == at.end() ? -1 : it->second, c.group);
    }
    // The later listing of a key shown twice is the one that counts; the tables
    // without repeats keep only that one.
    EXPECT_TRUE(groupsOf(110).at(5).contains(48));
    EXPECT_FALSE(groupsOf(10).at(5).contains(48));
    EXPECT_TRUE(groupsOf(10).at(9).contains(48));
    EXPECT_TRUE(groupsOf(120).at(7).contains(74));
    EXPECT_TRUE(groupsOf(30).at(7).contains(71));
    EXPECT_TRUE(groupsOf(110).at(3).contains(56));
    EXPECT_EQ(groupsOf(1221), groupsOf(120));
    EXPECT_EQ(groupsOf(1231), groupsOf(130));
}

// Entries (with repeats) and LED index range of every table.
TEST(GyrateMap, EveryTableHasItsSize)
{
    struct Size {
        int entries, low, high;
    };
    const std::map<int, Size> sizes = {
        // The Z7's tables reach the whole frame it sends; Tarsis UK adds slot 40 to the
        // 0 key's group, the Calder UK its third and fourth extra keys.
        {0, {157, 0, 180}},     {10, {158, 0, 180}},    {20, {161, 0, 180}},    {30, {160, 0, 180}},
        {110, {127, 0, 135}},   {120, {131, 0, 135}},   {130, {126, 0, 135}},   {510, {117, 0, 114}},
        {520, {120, 0, 117}},
        {530, {120, 0, 114}},   {1210, {127, 0, 135}},  {1220, {131, 0, 135}},  {1230, {126, 0, 135}},
        {100, {124, 0, 135}},   {190, {34, 141, 174}},  {200, {278, 0, 277}},
        {210, {278, 0, 277}},   {220, {278, 0, 277}},   {230, {278, 0, 277}},   {300, {25, 0, 24}},
        {310, {25, 0, 24}},     {320, {25, 0, 24}},     {330, {25, 0, 24}},     {400, {23, 0, 14}},
        {410, {23, 0, 14}},     {420, {23, 0, 14}},     {430, {23, 0, 14}},     {500, {115, 0, 112}},
        {700, {3, 0, 2}},       {710, {3, 0, 2}},       {720, {3, 0, 2}},       {730, {3, 0, 2}},
        {900, {3, 0, 2}},       {910, {3, 0, 2}},       {920, {3, 0, 2}},       {930, {3, 0, 2}},
        {1200, {112, 0, 109}},  {1290, {50, 141, 190}}, {1600, {23, 0, 19}},    {1610, {23, 0, 19}},
        {1620, {23, 0, 19}},    {1630, {23, 0, 19}},    {1700, {23, 0, 12}},    {1710, {23, 0, 12}},
        {1720, {23, 0, 12}},    {1730, {23, 0, 12}},    {1800, {23, 0, 19}},    {1810, {23, 0, 19}},
        {1820, {23, 0, 19}},    {1830, {23, 0, 19}},    {1900, {31, 0, 30}},    {1910, {31, 0, 30}},
        {1920, {31, 0, 30}},    {1930, {31, 0, 30}},
    };
    const QVector<int> ids = gyrateMapIds();
    EXPECT_EQ(ids.size(), static_cast<int>(sizes.size()));
    for (int id : ids) {
        SCOPED_TRACE(id);
        const auto it = sizes.find(id);
        ASSERT_NE(it, sizes.end());
        const auto groups = gyrateGroupsForMap(id);
        ASSERT_TRUE(groups.has_value());
        int entries = 0, low = 1 << 30, high = -1;
        for (const QVector<int> &g : *groups) {
            entries += g.size();
            for (int led : g) {
                low = std::min(low, led);
                high = std::max(high, led);
            }
        }
        EXPECT_EQ(entries, it->second.entries);
        EXPECT_EQ(low, it->second.low);
        EXPECT_EQ(high, it->second.high);
        const int groupCount = it->second.entries == 3 ? 3 : kGyrateGroupCount;
        EXPECT_EQ(groups->size(), groupCount);
    }
}

} // namespace

// Invariants of every keyboard key map: totals, free slots, ranges that do not
// overlap, numbers that name widgets, and no widget that no colour walk
// reaches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pictures/keyboard_models.h"

namespace {

using namespace kv::pictures;

// The expected figures for one layout of one model. mainKeys counts the widgets whose numbers fall
// in the map's main ranges, not the length of those ranges, so unused numbers inside a range do
// not matter.
struct LayoutTotals {
    const KeyboardModel *model;
    int layout;
    int widgets;
    int mainKeys;
    const char *label;
};

// The tests that walk the maps take their layouts from this table, so a layout is checked by them
// when it has a row here. What widgets exceeds mainKeys by is left for the edge walk: 160 - 110 =
// 50 on each Calder layout, 34 on each Tarsis layout and 0 on the GT.
const LayoutTotals kTotals[] = {
    {&kCalderKeyboard, 0, 160, 110, "DeviceImg_CalderKB"},
    {&kCalderKeyboard, 1, 164, 114, "DeviceImg_CalderKB_UK"},
    {&kCalderKeyboard, 2, 165, 115, "DeviceImg_CalderKB_JP"},
    {&kCalderKeyboard, 3, 162, 112, "DeviceImg_CalderKB_KR"},
    // The Tarsis walks its extra keys 125..135 with the main keys.
    {&kTarsisKeyboard, 0, 156, 122, "DeviceImg_Trs"},
    {&kTarsisKeyboard, 1, 158, 124, "DeviceImg_Trs_UK"},
    {&kTarsisKeyboard, 2, 161, 127, "DeviceImg_Trs_JP"},
    {&kTarsisKeyboard, 3, 158, 124, "DeviceImg_Trs_KR"},
    {&kTarsisGtKeyboard, 0, 113, 113, "DeviceImg_TrsGT"},
    {&kTarsisGtKeyboard, 1, 115, 115, "DeviceImg_TrsGT_UK"},
    {&kTarsisGtKeyboard, 2, 118, 118, "DeviceImg_TrsGT_JP"},
    {&kTarsisGtKeyboard, 3, 115, 115, "DeviceImg_TrsGT_KR"},
};

std::string name(const LayoutTotals &t)
{
    return "type " + std::to_string(t.model->deviceType) + " layout " + std::to_string(t.layout);
}

// The callback returns false so that find_in goes on to the next widget instead of stopping at a
// match. The set folds repeated numbers into one; the totals test is where a repeat is caught.
std::set<int> widget_numbers(const KeyMap &map)
{
    std::set<int> numbers;
    find_in(map.widgets, [&numbers](const KeyWidget &w) {
        numbers.insert(w.number);
        return false;
    });
    return numbers;
}

// Both ends of a range count. A number without a widget adds 0, and a widget in two overlapping
// ranges adds 2, so overlapping main ranges would also upset the expected total.
int count_in(const std::set<int> &numbers, Slice<NumberRange> ranges)
{
    int n = 0;
    for (const NumberRange &r : ranges)
        for (int k = r.first; k <= r.last; ++k)
            n += int(numbers.count(k));
    return n;
}

bool in_ranges(int number, Slice<NumberRange> ranges)
{
    for (const NumberRange &r : ranges)
        if (r.first <= number && number <= r.last)
            return true;
    return false;
}

TEST(KeyMapInvariants, TotalsSlotsAndLabels)
{
    for (const LayoutTotals &t : kTotals) {
        SCOPED_TRACE(name(t));
        const KeyMap *map = layout_map(*t.model, t.layout);
        ASSERT_NE(map, nullptr);
        int widgets = 0;
        std::set<int> numbers;
        find_in(map->widgets, [&](const KeyWidget &w) {
            ++widgets;
            // insert gives false in second when the number is already there, which is how two
            // widgets sharing a number are found.
            EXPECT_TRUE(numbers.insert(w.number).second) << "widget " << w.number << " twice";
            EXPECT_GE(w.number, 0);
            EXPECT_LT(w.number, t.model->slotCount);
            EXPECT_GT(w.rect.w, 0);
            EXPECT_GT(w.rect.h, 0);
            return false;
        });
        EXPECT_EQ(widgets, t.widgets);
        EXPECT_EQ(count_in(numbers, map->mainKeys), t.mainKeys);
        EXPECT_STREQ(map->label, t.label);
    }
    // Layouts run from 0 to 3; the numbers just outside on either side must give null, not a
    // neighbouring map.
    EXPECT_EQ(layout_map(kCalderKeyboard, -1), nullptr);
    EXPECT_EQ(layout_map(kCalderKeyboard, 4), nullptr);
}

TEST(KeyMapInvariants, HitRangesDoNotOverlapAndNameWidgets)
{
    for (const LayoutTotals &t : kTotals) {
        SCOPED_TRACE(name(t));
        const KeyMap &map = *layout_map(*t.model, t.layout);
        const std::set<int> numbers = widget_numbers(map);
        std::vector<const KeyHit *> hits;
        find_in(map.hits, [&hits](const KeyHit &h) {
            hits.push_back(&h);
            return false;
        });
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const KeyHit &h = *hits[i];
            EXPECT_LE(h.range.x0, h.range.x1);
            EXPECT_LE(h.range.y0, h.range.y1);
            // Starting at i + 1 compares each pair once and no range with itself. If two ranges
            // overlapped, a point in both would have two answers, and the order of the table would
            // decide.
            for (std::size_t j = i + 1; j < hits.size(); ++j)
                EXPECT_FALSE(h.range.overlaps(hits[j]->range))
                    << "ranges at (" << h.range.x0 << "," << h.range.y0 << ") and (" << hits[j]->range.x0 << ","
                    << hits[j]->range.y0 << ") overlap";
            if (h.kind == HitKind::Zone) {
                EXPECT_EQ(h.number, kNoKey);
                EXPECT_EQ(h.code, kNoCode);
            } else {
                EXPECT_EQ(numbers.count(h.number), 1u) << "stored number " << h.number << " has no widget";
                // The two sides are compared as truth values, so this works both ways: a NoCode
                // hit must have no code, and a hit with a code must not be marked NoCode.
                EXPECT_EQ(h.code == kNoCode, h.kind == HitKind::NoCode) << "number " << h.number;
            }
            EXPECT_GE(h.reports[0], 0) << "a hit that reports nothing";
            // Reported numbers stand at the front of the array and the first negative entry ends
            // them, so an entry after it is not looked at. A two-part key fills two places, such
            // as 54 and 40 for the British Enter.
            for (std::int16_t r : h.reports) {
                if (r < 0)
                    break;
                EXPECT_EQ(numbers.count(r), 1u) << "reported number " << r << " has no widget";
            }
            if (h.kind == HitKind::Key) {
                // Language 4 reads column 1, the column unknown languages fall back to, so a key
                // must have a real caption there. The text "NULL" marks a caption that is absent.
                EXPECT_STRNE(caption_of(map, h, 4), "NULL") << "number " << h.number;
            }
        }
        for (const KeyGroup &g : map.groups) {
            for (std::int16_t n : g.members) {
                // A negative entry is an unused place and is skipped, not taken as the end, so
                // group lists may have gaps.
                if (n >= 0) {
                    EXPECT_EQ(numbers.count(n), 1u) << "group member " << n;
                }
            }
            for (std::int16_t n : g.reports) {
                if (n >= 0) {
                    EXPECT_EQ(numbers.count(n), 1u) << "group report " << n;
                }
            }
        }
    }
}

// Every widget the picture draws is a key or an LED zone that a colour walk
// (the keys' or the edge's) paints: a widget no walk reaches would keep one
// colour whatever the keyboard shows (a plate without LEDs belongs to the case).
TEST(KeyMapInvariants, EveryWidgetIsReachedByAColourWalk)
{
    for (const LayoutTotals &t : kTotals) {
        SCOPED_TRACE(name(t));
        const KeyMap &map = *layout_map(*t.model, t.layout);
        find_in(map.widgets, [&map](const KeyWidget &w) {
            // The edge is a single range with both ends included, while the main keys may have
            // several. A widget passes if either walk covers it.
            const bool edge = map.edge.first <= w.number && w.number <= map.edge.last;
            EXPECT_TRUE(in_ranges(w.number, map.mainKeys) || edge) << "widget " << w.number << " is reached by no walk";
            return false;
        });
    }
}

TEST(KeyMapInvariants, LanguageColumnsFallBackToBritish)
{
    // Languages 3 to 6 take columns 0 to 3, so 5 gives 2. The other values tried, below, above and
    // negative, must give 1, so that an unknown language still has captions to read.
    const struct {
        int language;
        int column;
    } cases[] = {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {0, 1}, {1, 1}, {2, 1}, {7, 1}, {8, 1}, {-1, 1}, {99, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(language_column(c.language), c.column) << "language " << c.language;
}

} // namespace

/*
 * Maps key numbers to LED ids, and LED ids reported as key events back to key numbers, ripple
 * cells and arrow positions, for four layouts. The US LED order is the source: it is renumbered
 * per layout, checked for duplicates, then combined with each layout's ripple cells to build the
 * reverse tables. All of this is settled at compile time, and the methods only read the finished
 * arrays with a fallback for misses.
 */
#include "keys/tables/key_table_calderkb.h"

#include "keys/tables/key_event_lookup.h"

namespace {

using namespace kv::keys;
using namespace kv::keys::build;

// Entries per table. The LED orders and ripple tables must have the same size, because
// byEventIndex and countByCells walk both with one index.
constexpr int kFrame = 191;
constexpr auto& kLedUs = data::kCalderLedUs;

// Copying stops after the 106 UK keys, and what follows comes from the list. The extra keys sit at
// 110..113 here, while the open UK run would pair 110 with US index 108 instead of 106.
constexpr auto kLedUk = renumber<kFrame>(kLedUs, LayoutUk, 106, kNoLed,
                                         {{53, 47}, {56, 100}, {106, 117}, {109, 118},
                                          {110, 123}, {111, 124}, {112, 125}, {113, 126}});
// The count of 115 takes in the extra keys at 111..114, which the last run maps to US indices
// 106..109.
constexpr auto kLedJp = renumber<kFrame>(
    kLedUs, LayoutJp, 115, kNoLed,
    {{26, 55}, {54, 47}, {67, 88}, {72, 108}, {74, 109}, {75, 119}});
constexpr auto kLedKr = renumber<kFrame>(kLedUs, LayoutKr, 112, kNoLed, {{69, 89}, {71, 101}});

// Unset US entries are skipped here, since they stand for their own index; the other layouts skip
// kNoLed.
static_assert(distinct(kLedUs, 0, kFrame - 1));
static_assert(distinct(kLedUk, 0, kFrame - 1, kNoLed));
static_assert(distinct(kLedJp, 0, kFrame - 1, kNoLed));
static_assert(distinct(kLedKr, 0, kFrame - 1, kNoLed));

// The second argument is the index of the first extra key, and it must agree with the LED order
// above. UK index 110 has LED 123 and cell 17, so event 123 yields key 110 and ripple position 17.
constexpr auto kRippleUs = modelRipple<kFrame>(LayoutUs, 106);
constexpr auto kRippleUk = modelRipple<kFrame>(LayoutUk, 110);
constexpr auto kRippleJp = modelRipple<kFrame>(LayoutJp, 111);
constexpr auto kRippleKr = modelRipple<kFrame>(LayoutKr, 108);

// Only indices with a ripple cell are entered, so the LEDs that follow the keys never answer as
// key events.
constexpr auto kEventCountUs = countByCells(kLedUs, kRippleUs);
constexpr auto kEventCountUk = countByCells(kLedUk, kRippleUk);
constexpr auto kEventCountJp = countByCells(kLedJp, kRippleJp);
constexpr auto kEventCountKr = countByCells(kLedKr, kRippleKr);

// UK: the backslash LED (51), which no UK key has, answers cell 213 and pushes the
// Tab row's navigation and keypad keys to arrow cells 214..220.
constexpr auto kEventRippleUs = byEventIndex(kLedUs, kRippleUs, kNoRippleCell);
// The patch touches positions only: event 51 has a cell but still no key number in kEventCountUk.
constexpr auto kEventRippleUk =
    patched(byEventIndex(kLedUk, kRippleUk, kNoRippleCell), {{51, kUkBackslashCell}});
constexpr auto kEventRippleJp = byEventIndex(kLedJp, kRippleJp, kNoRippleCell);
constexpr auto kEventRippleKr = byEventIndex(kLedKr, kRippleKr, kNoRippleCell);

constexpr auto kEventArrowUs = byEventIndex(kLedUs, arrowOf(kRippleUs), kNoArrowCell);
// The phantom shifts the ranks of the keys to its right, and the patch then gives the phantom's
// own event its position. Both are needed to keep 213 free for it.
constexpr auto kEventArrowUk =
    patched(byEventIndex(kLedUk, arrowOf(kRippleUk, kUkBackslashCell), kNoArrowCell),
            {{51, kUkBackslashCell}});
constexpr auto kEventArrowJp = byEventIndex(kLedJp, arrowOf(kRippleJp), kNoArrowCell);
constexpr auto kEventArrowKr = byEventIndex(kLedKr, arrowOf(kRippleKr), kNoArrowCell);

} // namespace

// An unset or out-of-range US index returns itself, matching how idOf reads the order when the
// event tables are built. The other layouts answer kNoLed instead.
int key_table_CalderKB::key_count_to_table(int index) { return at(kLedUs, index, index); }
int key_table_CalderKB::key_count_to_table_uk(int index) { return at(kLedUk, index, kNoLed); }
int key_table_CalderKB::key_count_to_table_jp(int index) { return at(kLedJp, index, kNoLed); }
int key_table_CalderKB::key_count_to_table_kr(int index) { return at(kLedKr, index, kNoLed); }

int key_table_CalderKB::key_table_to_count(int index) { return eventKeyCount(kEventCountUs, index, "key_table_to_count"); }
int key_table_CalderKB::key_table_to_count_uk(int index) { return eventKeyCount(kEventCountUk, index, "key_table_to_count"); }
int key_table_CalderKB::key_table_to_count_jp(int index) { return eventKeyCount(kEventCountJp, index, "key_table_to_count_jp"); }
int key_table_CalderKB::key_table_to_count_kr(int index) { return eventKeyCount(kEventCountKr, index, "key_table_to_count"); }

int key_table_CalderKB::key_table_to_arrow(int index) { return at(kEventArrowUs, index, kNoArrowCell); }
int key_table_CalderKB::key_table_to_arrow_uk(int index) { return at(kEventArrowUk, index, kNoArrowCell); }
int key_table_CalderKB::key_table_to_arrow_jp(int index) { return at(kEventArrowJp, index, kNoArrowCell); }
int key_table_CalderKB::key_table_to_arrow_kr(int index) { return at(kEventArrowKr, index, kNoArrowCell); }

int key_table_CalderKB::key_table_to_ripple(int index) { return eventRipple(kEventRippleUs, index); }
int key_table_CalderKB::key_table_to_ripple_uk(int index) { return eventRipple(kEventRippleUk, index); }
int key_table_CalderKB::key_table_to_ripple_jp(int index) { return eventRipple(kEventRippleJp, index); }
int key_table_CalderKB::key_table_to_ripple_kr(int index) { return eventRipple(kEventRippleKr, index, "key_table_to_ripple_kr()"); }

// A step without an entry, inside or outside the path, is returned unchanged.
int key_table_CalderKB::key_marquee_to_table(int step) { return at(data::kCalderMarqueeUs, step, step); }
int key_table_CalderKB::key_marquee_to_table_uk(int step) { return at(data::kCalderMarqueeUk, step, step); }
int key_table_CalderKB::key_marquee_to_table_kr(int step) { return at(data::kCalderMarqueeKr, step, step); }

#include "keys/tables/key_table_tarsis.h"

#include "keys/tables/key_event_lookup.h"

namespace {

using namespace kv::keys;
using namespace kv::keys::build;

constexpr int kFrame = 181;
constexpr auto& kLedUs = data::kTarsisLedUs;

// The layouts keep the LED ids of the physical keys; UK 40 and JP 41 (the upper part
// of Enter in the picture) have no LED and come back unchanged.
constexpr auto kLedUk = withRange(
    renumber<kFrame>(kLedUs, LayoutUk, 113, kUnset, {{53, 111}, {56, 53}}), kLedUs, 125, 180);
constexpr auto kLedJp = withRange(
    renumber<kFrame>(kLedUs, LayoutJp, 116, kUnset,
                     {{26, 108}, {54, 111}, {67, 112}, {72, 109}, {74, 110}, {75, 71}}),
    kLedUs, 125, 180);
constexpr auto kLedKr = withRange(
    renumber<kFrame>(kLedUs, LayoutKr, 113, kUnset, {{69, 89}, {71, 101}}), kLedUs, 125, 180);

static_assert(distinct(kLedUs, 0, kFrame - 1));
static_assert(distinct(kLedUk, 0, kFrame - 1));
static_assert(distinct(kLedJp, 0, kFrame - 1));
static_assert(distinct(kLedKr, 0, kFrame - 1));

// Grid cells by LED index; the extra keys follow the key_table numbering.
constexpr auto kRippleUs = modelRipple<kFrame>(LayoutUs, 106);
constexpr auto kRippleUk = modelRipple<kFrame>(LayoutUk, 108);
constexpr auto kRippleJp = modelRipple<kFrame>(LayoutJp, 111);
constexpr auto kRippleKr = modelRipple<kFrame>(LayoutKr, 108);

constexpr auto kEventRippleUs = byEventIndex(kLedUs, kRippleUs, kNoRippleCell);
constexpr auto kEventRippleUk =
    patched(byEventIndex(kLedUk, kRippleUk, kNoRippleCell), {{51, kUkBackslashCell}});
constexpr auto kEventRippleJp = byEventIndex(kLedJp, kRippleJp, kNoRippleCell);
constexpr auto kEventRippleKr = byEventIndex(kLedKr, kRippleKr, kNoRippleCell);

// In the UK arrow table the backslash LED takes cell 213, so the navigation and
// keypad keys of the Tab row sit at 214..220, and the LED above the fourth extra key
// answers cell 20.
constexpr auto kEventArrowUs = byEventIndex(kLedUs, arrowOf(kRippleUs), kNoArrowCell);
constexpr auto kEventArrowUk =
    patched(byEventIndex(kLedUk, arrowOf(kRippleUk, kUkBackslashCell), kNoArrowCell),
            {{51, kUkBackslashCell}, {70, 20}});
constexpr auto kEventArrowJp = byEventIndex(kLedJp, arrowOf(kRippleJp), kNoArrowCell);
constexpr auto kEventArrowKr = byEventIndex(kLedKr, arrowOf(kRippleKr), kNoArrowCell);

} // namespace

int key_table_tarsis::key_count_to_table(int index) { return at(kLedUs, index, index); }
int key_table_tarsis::key_count_to_table_uk(int index) { return at(kLedUk, index, index); }
int key_table_tarsis::key_count_to_table_jp(int index) { return at(kLedJp, index, index); }
int key_table_tarsis::key_count_to_table_kr(int index) { return at(kLedKr, index, index); }

int key_table_tarsis::key_table_to_ripple(int index) { return eventRipple(kEventRippleUs, index); }
int key_table_tarsis::key_table_to_ripple_uk(int index) { return eventRipple(kEventRippleUk, index); }
int key_table_tarsis::key_table_to_ripple_jp(int index) { return eventRipple(kEventRippleJp, index); }
int key_table_tarsis::key_table_to_ripple_kr(int index) { return eventRipple(kEventRippleKr, index); }

int key_table_tarsis::key_table_to_arrow(int index) { return at(kEventArrowUs, index, kNoArrowCell); }
int key_table_tarsis::key_table_to_arrow_uk(int index) { return at(kEventArrowUk, index, kNoArrowCell); }
int key_table_tarsis::key_table_to_arrow_jp(int index) { return at(kEventArrowJp, index, kNoArrowCell); }
int key_table_tarsis::key_table_to_arrow_kr(int index) { return at(kEventArrowKr, index, kNoArrowCell); }

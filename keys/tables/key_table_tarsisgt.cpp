#include "keys/tables/key_table_tarsisgt.h"

#include "keys/tables/key_event_lookup.h"

namespace {

using namespace kv::keys;
using namespace kv::keys::build;

constexpr auto& kLedUs = data::kTarsisGtLedUs;
constexpr auto kLedUk = renumber<115>(kLedUs, LayoutUk, 115, kUnset, {{53, 99}, {56, 12}});
constexpr auto kLedJp = renumber<118>(
    kLedUs, LayoutJp, 118, kUnset, {{26, 105}, {54, 99}, {67, 100}, {72, 29}, {74, 53}, {75, 61}});
constexpr auto kLedKr = renumber<115>(kLedUs, LayoutKr, 115, kUnset, {{69, 37}, {71, 69}});

static_assert(distinct(kLedUs, 0, 112));
static_assert(distinct(kLedUk, 0, 114));
static_assert(distinct(kLedJp, 0, 117));
static_assert(distinct(kLedKr, 0, 114));

constexpr auto kRippleUs = modelRipple<113>(LayoutUs, 108);
constexpr auto kRippleUk = modelRipple<115>(LayoutUk, 110);
constexpr auto kRippleJp = modelRipple<118>(LayoutJp, 113);
constexpr auto kRippleKr = modelRipple<115>(LayoutKr, 110);

constexpr auto kArrowUs = arrowOf(kRippleUs);
constexpr auto kArrowUk = arrowOf(kRippleUk, kUkBackslashCell);
constexpr auto kArrowJp = arrowOf(kRippleJp);
constexpr auto kArrowKr = arrowOf(kRippleKr);

// UK: the backslash LED (106), which no UK key has, answers cell 213.
constexpr auto kEventRippleUs = byEventIndex(kLedUs, kRippleUs, kNoRippleCell);
constexpr auto kEventRippleUk =
    patched(byEventIndex(kLedUk, kRippleUk, kNoRippleCell), {{106, kUkBackslashCell}});
constexpr auto kEventRippleJp = byEventIndex(kLedJp, kRippleJp, kNoRippleCell);
constexpr auto kEventRippleKr = byEventIndex(kLedKr, kRippleKr, kNoRippleCell);

// The KR keyboard reports its keys left and right of Space (KR 69 and 71, LEDs 37
// and 69) at key-matrix indices 29 and 53 in the arrow and key-number tables.
constexpr auto kEventArrowUs = byEventIndex(kLedUs, kArrowUs, kNoArrowCell);
constexpr auto kEventArrowUk =
    patched(byEventIndex(kLedUk, kArrowUk, kNoArrowCell), {{106, kUkBackslashCell}});
constexpr auto kEventArrowJp = byEventIndex(kLedJp, kArrowJp, kNoArrowCell);
constexpr auto kEventArrowKr =
    patched(byEventIndex(kLedKr, kArrowKr, kNoArrowCell),
            {{29, kArrowKr[69]}, {53, kArrowKr[71]}, {37, kNoArrowCell}, {69, kNoArrowCell}});

// Key numbers over the keys and the four LEDs without a key (not the LED paired with
// the fourth extra key), with the keyboard's own exceptions: in UK the backslash LED
// answers the upper part of Enter and the LEDs without a key answer nothing; in JP
// the first key right of Space is reported at 77; KR as in the arrow table.
constexpr auto kEventCountUs = countByEventIndex(kLedUs, 0, 111);
constexpr auto kEventCountUk =
    patched(countByEventIndex(kLedUk, 0, 113, 40),
            {{106, 40}, {95, kNoKey}, {103, kNoKey}, {111, kNoKey}, {127, kNoKey}});
constexpr auto kEventCountJp =
    patched(countByEventIndex(kLedJp, 0, 116, 41), {{77, 74}, {53, kNoKey}, {106, 41}});
constexpr auto kEventCountKr = patched(countByEventIndex(kLedKr, 0, 113),
                                       {{29, 69}, {53, 71}, {37, kNoKey}, {69, kNoKey}});

int arrow(const std::array<int, 128>& t, int index)
{
    qCDebug(lcKeyTables) << "key_table_to_arrow" << index;
    return at(t, index, kNoArrowCell);
}

} // namespace

int key_table_tarsisgt::key_count_to_table(int index) { return at(kLedUs, index, index); }
int key_table_tarsisgt::key_count_to_table_uk(int index) { return at(kLedUk, index, index); }
int key_table_tarsisgt::key_count_to_table_jp(int index) { return at(kLedJp, index, index); }
int key_table_tarsisgt::key_count_to_table_kr(int index) { return at(kLedKr, index, index); }

int key_table_tarsisgt::key_marquee_to_table(int step) { return at(data::kTarsisGtMarqueeUs, step, step); }
int key_table_tarsisgt::key_marquee_to_table_uk(int step) { return at(data::kTarsisGtMarqueeUk, step, step); }
int key_table_tarsisgt::key_marquee_to_table_jp(int step) { return at(data::kTarsisGtMarqueeJp, step, step); }

int key_table_tarsisgt::key_table_to_arrow(int index) { return arrow(kEventArrowUs, index); }
int key_table_tarsisgt::key_table_to_arrow_uk(int index) { return arrow(kEventArrowUk, index); }
int key_table_tarsisgt::key_table_to_arrow_jp(int index) { return arrow(kEventArrowJp, index); }
int key_table_tarsisgt::key_table_to_arrow_kr(int index) { return arrow(kEventArrowKr, index); }

int key_table_tarsisgt::key_table_to_ripple(int index) { return eventRipple(kEventRippleUs, index); }
int key_table_tarsisgt::key_table_to_ripple_uk(int index)
{
    qCDebug(lcKeyTables) << "key_table_to_ripple_uk()" << index;
    return eventRipple(kEventRippleUk, index);
}
int key_table_tarsisgt::key_table_to_ripple_jp(int index) { return eventRipple(kEventRippleJp, index); }
int key_table_tarsisgt::key_table_to_ripple_kr(int index) { return eventRipple(kEventRippleKr, index); }

int key_table_tarsisgt::key_table_to_count(int index) { return eventKeyCount(kEventCountUs, index, "key_table_to_count"); }
int key_table_tarsisgt::key_table_to_count_uk(int index) { return eventKeyCount(kEventCountUk, index, "key_table_to_count_uk"); }
int key_table_tarsisgt::key_table_to_count_jp(int index) { return eventKeyCount(kEventCountJp, index, "key_table_to_count"); }
int key_table_tarsisgt::key_table_to_count_kr(int index) { return eventKeyCount(kEventCountKr, index, "key_table_to_count"); }

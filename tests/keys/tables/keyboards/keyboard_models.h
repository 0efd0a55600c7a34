// The three full-size keyboards' tables per layout, described for the invariant tests.
#pragma once

#include <vector>

#include "keys/tables/key_table.h"
#include "keys/tables/key_table_calderkb.h"
#include "keys/tables/key_table_tarsis.h"
#include "keys/tables/key_table_tarsisgt.h"

namespace kvtest {

using Lookup = int (*)(int);
using Grid = int (*)(int, int);

// What the keyboards have in common in one layout. The tests take their expected cells and arrow
// positions from here, not from the keyboards' own tables.
struct BaseLayout {
    const char* name;
    // Counts numbers, not keys: UK has 106, though number 40 has no key.
    int keyCount;  // keys before the LEDs that follow them
    // Answers 999 for a number without a key.
    Lookup countToRipple;
    // Takes a row and a slot in that row and gives the key number there.
    Grid arrowToTable;
    int gridExtraFirst;  // extra keys as key_arrow_to_table answers them
};

// The order US, UK, JP, KR is fixed: the tests use the same index for Model::layouts and compare
// it with numbers, such as 1 for UK.
inline const BaseLayout kBase[4] = {
    {"US", 104, key_table::key_count_to_ripple, key_table::key_arrow_to_table, 106},
    {"UK", 106, key_table::key_count_to_ripple_uk, key_table::key_arrow_to_table_uk, 110},
    {"JP", 109, key_table::key_count_to_ripple_jp, key_table::key_arrow_to_table_jp, 111},
    {"KR", 106, key_table::key_count_to_ripple_kr, key_table::key_arrow_to_table_kr, 108},
};

// `led` turns an LED index into an LED id; ripple, arrow and count all start from that id. Passing
// them an index gives an answer for some other LED.
struct ModelLayout {
    Lookup led;
    Lookup ripple;
    Lookup arrow;
    Lookup count;           // nullptr where the model has no key-number table
    int extraFirst;         // LED index of the first extra key
    std::vector<int> sent;  // LED indices the frame sender sends with this table
    std::vector<int> noCell;  // LED indices with an LED but no key
    int noLed;              // what `led` answers for an index without an LED
};

struct Model {
    const char* name;
    // Same order as kBase.
    ModelLayout layouts[4];
    int maxId;  // highest LED id the keyboard's frame report addresses
};

// Both ends are included, and first > last gives an empty list. range(0, 112, {40}) holds 112
// values, since one of the 113 is left out.
inline std::vector<int> range(int first, int last, std::vector<int> without = {})
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i) {
        bool skip = false;
        for (int w : without)
            skip = skip || w == i;
        if (!skip)
            v.push_back(i);
    }
    return v;
}

// The left list is taken by value, so the operands stay as they were and `strips` can be appended
// several times. Nothing removes duplicates: an index in both lists would be sent twice and fail
// the test for unique ids. Code outside this namespace needs the using directive to find the
// operator, as the arguments are std types.
inline std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const Model& tarsis()
{
    // 11 + 34 = 45 LEDs at the same indices in each layout, all without a key. Declared before
    // `m`, whose initializer reads it.
    static const std::vector<int> strips = range(125, 135) + range(141, 174);
    static const Model m{
        "Tarsis",
        {{key_table_tarsis::key_count_to_table, key_table_tarsis::key_table_to_ripple,
          key_table_tarsis::key_table_to_arrow, nullptr, 106, range(0, 110) + strips,
          range(104, 105) + range(110, 110) + strips, -1},
         {key_table_tarsis::key_count_to_table_uk, key_table_tarsis::key_table_to_ripple_uk,
          key_table_tarsis::key_table_to_arrow_uk, nullptr, 108, range(0, 112, {40}) + strips,
          range(106, 107) + range(112, 112) + strips, -1},
         {key_table_tarsis::key_count_to_table_jp, key_table_tarsis::key_table_to_ripple_jp,
          key_table_tarsis::key_table_to_arrow_jp, nullptr, 111, range(0, 115, {41}) + strips,
          range(109, 110) + range(115, 115) + strips, -1},
         {key_table_tarsis::key_count_to_table_kr, key_table_tarsis::key_table_to_ripple_kr,
          key_table_tarsis::key_table_to_arrow_kr, nullptr, 108, range(0, 112) + strips,
          range(106, 107) + range(112, 112) + strips, -1}},
        183};
    return m;
}

// Only the US list includes the strip from 141 to 190, because the other three tables do not
// answer for it; a separate test covers its ids there. Those tables also report an index without
// an LED as 999, while US returns the index itself.
inline const Model& calder()
{
    static const Model m{
        "Calder",
        {{key_table_CalderKB::key_count_to_table, key_table_CalderKB::key_table_to_ripple,
          key_table_CalderKB::key_table_to_arrow, key_table_CalderKB::key_table_to_count, 106,
          range(0, 109) + range(141, 190), range(104, 105), -1},
         {key_table_CalderKB::key_count_to_table_uk, key_table_CalderKB::key_table_to_ripple_uk,
          key_table_CalderKB::key_table_to_arrow_uk, key_table_CalderKB::key_table_to_count_uk,
          110, range(0, 113, {40, 107, 108}), {106, 109}, 999},
         {key_table_CalderKB::key_count_to_table_jp, key_table_CalderKB::key_table_to_ripple_jp,
          key_table_CalderKB::key_table_to_arrow_jp, key_table_CalderKB::key_table_to_count_jp,
          111, range(0, 114, {41}), {109, 110}, 999},
         {key_table_CalderKB::key_count_to_table_kr, key_table_CalderKB::key_table_to_ripple_kr,
          key_table_CalderKB::key_table_to_arrow_kr, key_table_CalderKB::key_table_to_count_kr,
          108, range(0, 111), {106, 107}, 999}},
        177};
    return m;
}

// The sent lists skip the four indices before the extra keys, 104 to 107 in US, but noCell still
// holds them: they have ids, and those ids must not map to a cell. The LED after the extra keys,
// 112 in US with id 70, is in both lists.
inline const Model& tarsisGt()
{
    static const Model m{
        "TarsisGT",
        {{key_table_tarsisgt::key_count_to_table, key_table_tarsisgt::key_table_to_ripple,
          key_table_tarsisgt::key_table_to_arrow, key_table_tarsisgt::key_table_to_count, 108,
          range(0, 103) + range(108, 112), range(104, 107) + range(112, 112), -1},
         {key_table_tarsisgt::key_count_to_table_uk, key_table_tarsisgt::key_table_to_ripple_uk,
          key_table_tarsisgt::key_table_to_arrow_uk, key_table_tarsisgt::key_table_to_count_uk,
          110, range(0, 105, {40}) + range(110, 114), range(106, 109) + range(114, 114), -1},
         {key_table_tarsisgt::key_count_to_table_jp, key_table_tarsisgt::key_table_to_ripple_jp,
          key_table_tarsisgt::key_table_to_arrow_jp, key_table_tarsisgt::key_table_to_count_jp,
          113, range(0, 108, {41}) + range(113, 117), range(109, 112) + range(117, 117), -1},
         {key_table_tarsisgt::key_count_to_table_kr, key_table_tarsisgt::key_table_to_ripple_kr,
          key_table_tarsisgt::key_table_to_arrow_kr, key_table_tarsisgt::key_table_to_count_kr,
          110, range(0, 105) + range(110, 114), range(106, 109) + range(114, 114), -1}},
        127};
    return m;
}

// Each function builds its model on the first call and keeps it in a static, so these pointers
// stay valid and do not depend on initialization order.
inline const Model* const kModels[] = {&tarsis(), &calder(), &tarsisGt()};

} // namespace kvtest

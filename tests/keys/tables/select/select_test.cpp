// Which table serves which device type and layout.
#include <gtest/gtest.h>

#include <climits>

#include "keys/tables/key_table.h"
#include "keys/tables/key_table_calderkb.h"
#include "keys/tables/key_table_devices.h"
#include "keys/tables/key_table_select.h"
#include "keys/tables/key_table_tarsis.h"
#include "keys/tables/key_table_tarsisgt.h"
#include "keys/tables/keycode_change.h"

using namespace kv::keys;

namespace {

// The lookups return plain functions and the checks compare their addresses, so another function
// fails even if it gives the same LED ids. Null means the type or layout has no table.
TEST(KeyTableSelection, FrameLedIds)
{
    using Ts = key_table_tarsis;
    using Gt = key_table_tarsisgt;
    using Ca = key_table_CalderKB;
    // Rows follow the order of types below and columns the layouts 0 to 3; moving one without the
    // other compares the wrong tables.
    const IndexLookup keyboards[3][4] = {
        {Ts::key_count_to_table, Ts::key_count_to_table_uk, Ts::key_count_to_table_jp, Ts::key_count_to_table_kr},
        {Gt::key_count_to_table, Gt::key_count_to_table_uk, Gt::key_count_to_table_jp, Gt::key_count_to_table_kr},
        {Ca::key_count_to_table, Ca::key_count_to_table_uk, Ca::key_count_to_table_jp, Ca::key_count_to_table_kr},
    };
    const int types[3] = {1, 5, 12};
    for (int d = 0; d < 3; ++d) {
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(ledIdLookup(types[d], l), keyboards[d][l]) << types[d] << " " << l;
        // A layout just outside 0 to 3 gives null instead of falling back to the unsuffixed table.
        EXPECT_EQ(ledIdLookup(types[d], 4), nullptr);
        EXPECT_EQ(ledIdLookup(types[d], -1), nullptr);
    }
    // These types ignore the layout, so even the out-of-range 7 finds the table.
    for (int l : {0, 1, 2, 3, 7}) {
        EXPECT_EQ(ledIdLookup(0, l), Ts::key_count_to_table);
        EXPECT_EQ(ledIdLookup(3, l), key_table_headsetstand::key_count_to_table);
        EXPECT_EQ(ledIdLookup(4, l), key_table_mousepad::key_count_to_table);
        EXPECT_EQ(ledIdLookup(16, l), key_table_calder_headset_stand::key_count_to_table);
        EXPECT_EQ(ledIdLookup(17, l), key_table_Bungee::key_count_to_table);
        EXPECT_EQ(ledIdLookup(18, l), key_table_moravelmousepad::key_count_to_table);
    }
    // Null here says nothing of the other lookups: types 2, 6 and 13 still have a marquee table in
    // SnakePaths.
    for (int t : {2, 6, 7, 8, 13, 14, 19, 20, -1, 21, INT_MAX})
        EXPECT_EQ(ledIdLookup(t, 0), nullptr) << t;
    EXPECT_EQ(edgeLedIdLookup(1), Ts::key_count_to_table);
    EXPECT_EQ(edgeLedIdLookup(12), Ca::key_count_to_table);
    EXPECT_EQ(edgeLedIdLookup(5), nullptr);
}

TEST(KeyTableSelection, KeyEvents)
{
    // Row 12, column 0 of the oldest keyboard is Esc; the same from type 1 is no key.
    EXPECT_EQ(keyMatrixIndex(0, 12, 0), 96);
    // 12 * 16 + 0 is 192, where type 0 above gets 12 * 8 + 0, so an index only fits a lookup made
    // for the same type.
    EXPECT_EQ(keyMatrixIndex(1, 12, 0), 192);
    EXPECT_EQ(keyEventRippleLookup(0, 0)(keyMatrixIndex(0, 12, 0)), 1);
    EXPECT_EQ(keyEventRippleLookup(1, 0)(keyMatrixIndex(1, 12, 0)), 0);
    // A row of INT_MAX times 16 would overflow an int; the answer has to be -1, not a wrapped
    // index that might hit a key.
    EXPECT_EQ(keyMatrixIndex(1, INT_MAX, INT_MAX), -1);
    EXPECT_EQ(keyMatrixIndex(1, INT_MIN, 0), -1);

    EXPECT_EQ(keyEventRippleLookup(0, 2), key_table::key_table_to_ripple_jp);
    EXPECT_EQ(keyEventRippleLookup(1, 1), key_table_tarsis::key_table_to_ripple_uk);
    EXPECT_EQ(keyEventRippleLookup(5, 3), key_table_tarsisgt::key_table_to_ripple_kr);
    EXPECT_EQ(keyEventRippleLookup(12, 0), key_table_CalderKB::key_table_to_ripple);
    EXPECT_EQ(keyEventArrowLookup(0, 3), key_table::key_table_to_arrow_kr);
    EXPECT_EQ(keyEventArrowLookup(1, 2), key_table_tarsis::key_table_to_arrow_jp);
    EXPECT_EQ(keyEventArrowLookup(14, 0), nullptr);
    // The edge flow uses the US arrow table whatever the layout.
    EXPECT_EQ(edgeKeyEventArrowLookup(1), key_table_tarsis::key_table_to_arrow);
    EXPECT_EQ(edgeKeyEventArrowLookup(12), key_table_CalderKB::key_table_to_arrow);
    EXPECT_EQ(edgeKeyEventArrowLookup(0), nullptr);

    // Type 1 takes its key numbers from key_table, though its ripple and arrow tables are its own.
    EXPECT_EQ(keyEventKeyNumberLookup(1, 1), key_table::key_table_to_count_uk);
    EXPECT_EQ(keyEventKeyNumberLookup(5, 2), key_table_tarsisgt::key_table_to_count_jp);
    EXPECT_EQ(keyEventKeyNumberLookup(12, 3), key_table_CalderKB::key_table_to_count_kr);
    EXPECT_EQ(keyEventKeyNumberLookup(0, 0), nullptr);
    EXPECT_EQ(keyEventKeyNumberLookup(1, 4), nullptr);
}

TEST(KeyTableSelection, SnakePaths)
{
    using Ca = key_table_CalderKB;
    using Gt = key_table_tarsisgt;
    // Marquee tables are borrowed layout by layout: type 5 has its own for layout 0 but CalderKB's
    // for layout 3, and type 12 its own for layout 1 but key_table's for layout 2.
    EXPECT_EQ(marqueeLookup(5, 3), Ca::key_marquee_to_table_kr);
    EXPECT_EQ(marqueeLookup(5, 0), Gt::key_marquee_to_table);
    EXPECT_EQ(marqueeLookup(0, 0), Ca::key_marquee_to_table);
    EXPECT_EQ(marqueeLookup(1, 1), key_table::key_marquee_to_table_uk);
    EXPECT_EQ(marqueeLookup(12, 1), Ca::key_marquee_to_table_uk);
    EXPECT_EQ(marqueeLookup(12, 2), key_table::key_marquee_to_table_jp);
    EXPECT_EQ(marqueeLookup(2, 3), key_table_kvrdisk::key_marquee_to_table);
    EXPECT_EQ(marqueeLookup(6, 0), key_table_mousepad::key_marquee_to_table);
    EXPECT_EQ(marqueeLookup(13, 0), key_table_moravelmousepad::key_marquee_to_table);
    for (int t : {3, 4, 16, 17, 18, 19}) {
        // ASSERT ends the test on null, since the next line calls the result.
        ASSERT_NE(marqueeLookup(t, 0), nullptr) << t;
        EXPECT_EQ(marqueeLookup(t, 0)(11), 11);
    }
    EXPECT_EQ(marqueeLookup(14, 0), nullptr);
}

TEST(KeyTableSelection, GridsAndCodesByLayout)
{
    EXPECT_EQ(keyToRippleLookup(1), key_table::key_count_to_ripple_uk);
    EXPECT_EQ(rippleToKeyLookup(2), key_table::key_ripple_to_table_jp);
    EXPECT_EQ(arrowToKeyLookup(3), key_table::key_arrow_to_table_kr);
    EXPECT_EQ(keyToRippleLookup(4), nullptr);
    EXPECT_EQ(fwCodeToKeyNumberLookup(3), keycode_change::key_fw_code_to_number_kr);
    EXPECT_EQ(keyNumberToFwCodeLookup(3), keycode_change::key_number_to_fw_code_kr);
    EXPECT_EQ(keyNumberToFwCodeLookup(1), keycode_change::key_number_to_fw_code_uk);
    EXPECT_EQ(keyNumberToFwCodeLookup(-1), nullptr);
    // An assignment re-sent under a layout reaches the key it was read back on.
    for (int l = 0; l < 4; ++l) {
        // Number to code and back must give the same number, so no two of the 110 numbers may
        // share a nonzero code within a layout.
        for (int n = 0; n < 110; ++n) {
            // The cast keeps codes of 128 and up positive where char is signed: -32 becomes 224.
            const int code = static_cast<unsigned char>(keyNumberToFwCodeLookup(l)(n));
            if (code != 0) {
                EXPECT_EQ(fwCodeToKeyNumberLookup(l)(static_cast<unsigned char>(code)), n);
            }
        }
    }
}

} // namespace

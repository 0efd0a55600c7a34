/*
 * Turns a key-table id and a keyboard layout into a plain function pointer that the caller can
 * keep and run for index after index. The public functions hand a constant row table to find(),
 * which picks the row by id and lets the row pick the function by layout; the grid and
 * firmware-code lookups need no id and go straight to the layout choice. For key events,
 * keyMatrixIndex() comes first, and its result is the input of the ripple, arrow and key-number
 * lookups. Nothing here changes at run time, so the selections can be made in any order and
 * repeated.
 */
#include "keys/tables/key_table_select.h"

#include "keys/tables/key_table.h"
#include "keys/tables/key_table_calderkb.h"
#include "keys/tables/key_table_devices.h"
#include "keys/tables/key_table_tarsis.h"
#include "keys/tables/key_table_tarsisgt.h"
#include "keys/tables/keycode_change.h"

namespace kv::keys {

namespace {

// One lookup per layout; a row for every layout answers any layout value.
template <typename Fn>
struct ByLayout {
    Fn us, uk, jp, kr;
    // Stays false for rows that list four functions, so those answer only layouts 0..3.
    // everyLayout() sets it to true.
    bool anyLayout = false;

    Fn of(int layout) const
    {
        // Tested before the switch because a layout-independent row must answer even a layout such
        // as 7, which would otherwise end in the default branch as nullptr.
        if (anyLayout)
            return us;
        switch (layout) {
        case 0:
            return us;
        case 1:
            return uk;
        case 2:
            return jp;
        case 3:
            return kr;
        default:
            return nullptr;
        }
    }
};

// The rows are keyed by key-table id, the id a model row names for the keys
// of its model.
template <typename Fn>
struct ForDevice {
    int keyTable;
    ByLayout<Fn> table;
};

template <typename Fn, int N>
Fn find(const ForDevice<Fn> (&rows)[N], int keyTable, int layout)
{
    // The first row with the id wins, so an id may stand only once in a table; a second row for it
    // would never be reached. Row order has no other effect. A missing id and a layout the row
    // does not cover both give nullptr, and the caller cannot tell them apart.
    for (const auto& row : rows) {
        if (row.keyTable == keyTable)
            return row.table.of(layout);
    }
    return nullptr;
}

template <typename Fn>
constexpr ByLayout<Fn> everyLayout(Fn fn)
{
    // The last value sets anyLayout, after which of() reads only the first function; the other
    // three are filled so that no entry is left null.
    return {fn, fn, fn, fn, true};
}

// Gives devices that walk their LEDs in order a real function to call. Without it their marquee
// lookup would be nullptr, which callers take as "no table".
int stepItself(int step) { return step; }

using T = key_table;
using Ts = key_table_tarsis;
using Gt = key_table_tarsisgt;
using Ca = key_table_CalderKB;

// Ids 2, 6, 13 and 19 have a marquee path below but no row here, so ledIdLookup() gives nullptr
// for them. A new id needs a row in each table whose lookup it should support, as the tables are
// searched independently.
const ForDevice<IndexLookup> kLedId[] = {
    {0, everyLayout<IndexLookup>(Ts::key_count_to_table)},
    {1, {Ts::key_count_to_table, Ts::key_count_to_table_uk, Ts::key_count_to_table_jp,
         Ts::key_count_to_table_kr}},
    {5, {Gt::key_count_to_table, Gt::key_count_to_table_uk, Gt::key_count_to_table_jp,
         Gt::key_count_to_table_kr}},
    {12, {Ca::key_count_to_table, Ca::key_count_to_table_uk, Ca::key_count_to_table_jp,
          Ca::key_count_to_table_kr}},
    {3, everyLayout<IndexLookup>(key_table_headsetstand::key_count_to_table)},
    {4, everyLayout<IndexLookup>(key_table_mousepad::key_count_to_table)},
    {16, everyLayout<IndexLookup>(key_table_calder_headset_stand::key_count_to_table)},
    {17, everyLayout<IndexLookup>(key_table_Bungee::key_count_to_table)},
    {18, everyLayout<IndexLookup>(key_table_moravelmousepad::key_count_to_table)},
};

const ForDevice<IndexLookup> kEventRipple[] = {
    {0, {T::key_table_to_ripple, T::key_table_to_ripple_uk, T::key_table_to_ripple_jp,
         T::key_table_to_ripple_kr}},
    {1, {Ts::key_table_to_ripple, Ts::key_table_to_ripple_uk, Ts::key_table_to_ripple_jp,
         Ts::key_table_to_ripple_kr}},
    {5, {Gt::key_table_to_ripple, Gt::key_table_to_ripple_uk, Gt::key_table_to_ripple_jp,
         Gt::key_table_to_ripple_kr}},
    {12, {Ca::key_table_to_ripple, Ca::key_table_to_ripple_uk, Ca::key_table_to_ripple_jp,
          Ca::key_table_to_ripple_kr}},
};

const ForDevice<IndexLookup> kEventArrow[] = {
    {0, {T::key_table_to_arrow, T::key_table_to_arrow_uk, T::key_table_to_arrow_jp,
         T::key_table_to_arrow_kr}},
    {1, {Ts::key_table_to_arrow, Ts::key_table_to_arrow_uk, Ts::key_table_to_arrow_jp,
         Ts::key_table_to_arrow_kr}},
    {5, {Gt::key_table_to_arrow, Gt::key_table_to_arrow_uk, Gt::key_table_to_arrow_jp,
         Gt::key_table_to_arrow_kr}},
    {12, {Ca::key_table_to_arrow, Ca::key_table_to_arrow_uk, Ca::key_table_to_arrow_jp,
          Ca::key_table_to_arrow_kr}},
};

// Id 1 takes its key numbers from key_table, since key_table_tarsis declares no such lookup,
// although its ripple and arrow rows use its own class. Id 0 has no row, so it gets nullptr here.
const ForDevice<IndexLookup> kEventKeyNumber[] = {
    {1, {T::key_table_to_count, T::key_table_to_count_uk, T::key_table_to_count_jp,
         T::key_table_to_count_kr}},
    {5, {Gt::key_table_to_count, Gt::key_table_to_count_uk, Gt::key_table_to_count_jp,
         Gt::key_table_to_count_kr}},
    {12, {Ca::key_table_to_count, Ca::key_table_to_count_uk, Ca::key_table_to_count_jp,
          Ca::key_table_to_count_kr}},
};

// The Tarsis GT keyboard has no KR path of its own and takes the Calder keyboard's.
const ForDevice<IndexLookup> kMarquee[] = {
    {0, {Ca::key_marquee_to_table, T::key_marquee_to_table_uk, T::key_marquee_to_table_jp,
         Ca::key_marquee_to_table_kr}},
    {1, {Ca::key_marquee_to_table, T::key_marquee_to_table_uk, T::key_marquee_to_table_jp,
         Ca::key_marquee_to_table_kr}},
    {12, {Ca::key_marquee_to_table, Ca::key_marquee_to_table_uk, T::key_marquee_to_table_jp,
          Ca::key_marquee_to_table_kr}},
    {5, {Gt::key_marquee_to_table, Gt::key_marquee_to_table_uk, Gt::key_marquee_to_table_jp,
         Ca::key_marquee_to_table_kr}},
    {2, everyLayout<IndexLookup>(key_table_kvrdisk::key_marquee_to_table)},
    {6, everyLayout<IndexLookup>(key_table_mousepad::key_marquee_to_table)},
    {13, everyLayout<IndexLookup>(key_table_moravelmousepad::key_marquee_to_table)},
    {3, everyLayout<IndexLookup>(stepItself)},
    {4, everyLayout<IndexLookup>(stepItself)},
    {16, everyLayout<IndexLookup>(stepItself)},
    {17, everyLayout<IndexLookup>(stepItself)},
    {18, everyLayout<IndexLookup>(stepItself)},
    {19, everyLayout<IndexLookup>(stepItself)},
};

// The keyboards with an edge: their edge strip's LED ids and arrow positions.
const ForDevice<IndexLookup> kEdgeLedId[] = {
    {1, everyLayout<IndexLookup>(Ts::key_count_to_table)},
    {12, everyLayout<IndexLookup>(Ca::key_count_to_table)},
};
const ForDevice<IndexLookup> kEdgeEventArrow[] = {
    {1, everyLayout<IndexLookup>(Ts::key_table_to_arrow)},
    {12, everyLayout<IndexLookup>(Ca::key_table_to_arrow)},
};

// Key-matrix row widths: the oldest keyboard's matrix is 8 keys wide, every other 16.
struct MatrixWidth {
    int keyTable;
    int width;
};
// Only exceptions are listed; an id without an entry, even an unknown one, gets the width of 16.
constexpr MatrixWidth kMatrixWidths[] = {{0, 8}};
constexpr int kMatrixWidth = 16;

constexpr int matrixWidth(int keyTable)
{
    for (const MatrixWidth &row : kMatrixWidths)
        if (row.keyTable == keyTable)
            return row.width;
    return kMatrixWidth;
}

// This and the four tables after it leave anyLayout at false, so a layout outside 0..3 gives
// nullptr. They carry no key-table id because the choice depends on the layout alone.
const ByLayout<IndexLookup> kKeyToRipple{T::key_count_to_ripple, T::key_count_to_ripple_uk,
                                         T::key_count_to_ripple_jp, T::key_count_to_ripple_kr};
const ByLayout<CellLookup> kRippleToKey{T::key_ripple_to_table, T::key_ripple_to_table_uk,
                                        T::key_ripple_to_table_jp, T::key_ripple_to_table_kr};
const ByLayout<CellLookup> kArrowToKey{T::key_arrow_to_table, T::key_arrow_to_table_uk,
                                       T::key_arrow_to_table_jp, T::key_arrow_to_table_kr};
const ByLayout<CodeToNumberLookup> kCodeToNumber{
    keycode_change::key_fw_code_to_number, keycode_change::key_fw_code_to_number_uk,
    keycode_change::key_fw_code_to_number_jp, keycode_change::key_fw_code_to_number_kr};
const ByLayout<NumberToCodeLookup> kNumberToCode{
    keycode_change::key_number_to_fw_code, keycode_change::key_number_to_fw_code_uk,
    keycode_change::key_number_to_fw_code_jp, keycode_change::key_number_to_fw_code_kr};

} // namespace

IndexLookup ledIdLookup(int keyTable, int layout) { return find(kLedId, keyTable, layout); }

// The 0 is only a placeholder: the edge rows are built with everyLayout(), so any layout value
// would give the same function. The same holds for edgeKeyEventArrowLookup().
IndexLookup edgeLedIdLookup(int keyTable) { return find(kEdgeLedId, keyTable, 0); }

// Row 2, column 5 gives 2 * 16 + 5 = 37 on key table 1 but 2 * 8 + 5 = 21 on key table 0, so the
// id must be the one later used for the lookup. Only the sum is tested, not row and column apart:
// an index names a single key only while the column stays below the row width. The result -1 lies
// outside the tables, so the event lookups answer it with their "none" value.
int keyMatrixIndex(int keyTable, int row, int column)
{
    // Computed wide so that no row or column can overflow; an index outside int is
    // no key of any table.
    const long long index = static_cast<long long>(row) * matrixWidth(keyTable) + column;
    return index < 0 || index > 0x7FFFFFFF ? -1 : static_cast<int>(index);
}

IndexLookup keyEventRippleLookup(int keyTable, int layout)
{
    return find(kEventRipple, keyTable, layout);
}

IndexLookup keyEventArrowLookup(int keyTable, int layout)
{
    return find(kEventArrow, keyTable, layout);
}

IndexLookup edgeKeyEventArrowLookup(int keyTable) { return find(kEdgeEventArrow, keyTable, 0); }

IndexLookup keyEventKeyNumberLookup(int keyTable, int layout)
{
    return find(kEventKeyNumber, keyTable, layout);
}

IndexLookup keyToRippleLookup(int layout) { return kKeyToRipple.of(layout); }
CellLookup rippleToKeyLookup(int layout) { return kRippleToKey.of(layout); }
CellLookup arrowToKeyLookup(int layout) { return kArrowToKey.of(layout); }

IndexLookup marqueeLookup(int keyTable, int layout)
{
    return find(kMarquee, keyTable, layout);
}

// A key number counts within one layout's picture, so a code turned into a number here must be
// turned back with the same layout.
CodeToNumberLookup fwCodeToKeyNumberLookup(int layout) { return kCodeToNumber.of(layout); }
NumberToCodeLookup keyNumberToFwCodeLookup(int layout) { return kNumberToCode.of(layout); }

} // namespace kv::keys

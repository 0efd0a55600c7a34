// Which key table serves which model and keyboard layout.
//
// The tables are filed under key-table ids: a model's row (core/device_models.h,
// `keyTable`, kv_catalogue::key_table_of(type)) names the id of its keys. Today
// each model with key tables files them under its own device type number; a
// model sharing another's keys names that one's id, and nothing here changes.
//
// Each function returns the lookup to call, or nullptr where the id has no
// such table (or, for layout-dependent rows, the layout is not 0..3): callers test
// for nullptr and then do what they do for "no table". Lookups are plain functions
// of the tables' classes; nothing is created.
#pragma once

namespace kv::keys {

using IndexLookup = int (*)(int);
using CellLookup = int (*)(int, int);
using CodeToNumberLookup = int (*)(unsigned char);
using NumberToCodeLookup = char (*)(int);

// LED index -> LED id of a device's frame report (the key block of the keyboards).
// Key table 0 uses the Tarsis US table in every layout; the stands, pads and bungee
// ignore the layout. Types without a table send their frames without one.
IndexLookup ledIdLookup(int keyTable, int layout);
// LED index -> LED id of the Tarsis side bar and edge strip (key table 1) and the Calder
// edge strip (key table 12): the US tables in every layout.
IndexLookup edgeLedIdLookup(int keyTable);

// Key-matrix index of a key event: row * 8 + column on key table 0, row * 16 +
// column on the others.
int keyMatrixIndex(int keyTable, int row, int column);
// Key-matrix index -> ripple position (reactive, ripple) and -> arrow position (flow)
// for key tables 0, 1, 5 and 12.
IndexLookup keyEventRippleLookup(int keyTable, int layout);
IndexLookup keyEventArrowLookup(int keyTable, int layout);
// The flow effect's edge variant: the keyboard's US arrow table in every layout
// (key tables 1 and 12).
IndexLookup edgeKeyEventArrowLookup(int keyTable);
// Key-matrix index -> key number, for launch keys (key tables 1, 5 and 12).
IndexLookup keyEventKeyNumberLookup(int keyTable, int layout);

// Grid cell <-> key number inside the frame computers (all keyboards alike).
IndexLookup keyToRippleLookup(int layout);   // key_table::key_count_to_ripple*
CellLookup rippleToKeyLookup(int layout);    // key_table::key_ripple_to_table*
CellLookup arrowToKeyLookup(int layout);     // key_table::key_arrow_to_table*

// Marquee step -> LED index of the snake marquee. Key tables 3, 4 and 16..19 walk
// their LEDs in order (the lookup returns the step itself).
IndexLookup marqueeLookup(int keyTable, int layout);

// Firmware key code <-> key number of the layout's keyboard picture. Every layout has
// both directions, KR included, so an assignment re-sent under any layout reaches
// the key it was made on.
CodeToNumberLookup fwCodeToKeyNumberLookup(int layout);
NumberToCodeLookup keyNumberToFwCodeLookup(int layout);

} // namespace kv::keys

// Which key table serves which device type and keyboard layout.
//
// Each function returns the lookup to call, or nullptr where the device type has no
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
// Device type 0 uses the Tarsis US table in every layout; the stands, pads and bungee
// ignore the layout. Types without a table send their frames without one.
IndexLookup ledIdLookup(int deviceType, int layout);
// LED index -> LED id of the Tarsis side bar and edge strip (type 1) and the Calder
// edge strip (type 12): the US tables in every layout.
IndexLookup edgeLedIdLookup(int deviceType);

// Key-matrix index of a key event: row * 8 + column on device type 0, row * 16 +
// column on the others.
int keyMatrixIndex(int deviceType, int row, int column);
// Key-matrix index -> ripple position (reactive, ripple) and -> arrow position (flow)
// for device types 0, 1, 5 and 12.
IndexLookup keyEventRippleLookup(int deviceType, int layout);
IndexLookup keyEventArrowLookup(int deviceType, int layout);
// The flow effect's edge variant: the keyboard's US arrow table in every layout
// (device types 1 and 12).
IndexLookup edgeKeyEventArrowLookup(int deviceType);
// Key-matrix index -> key number, for launch keys (device types 1, 5 and 12).
IndexLookup keyEventKeyNumberLookup(int deviceType, int layout);

// Grid cell <-> key number inside the frame computers (all keyboards alike).
IndexLookup keyToRippleLookup(int layout);   // key_table::key_count_to_ripple*
CellLookup rippleToKeyLookup(int layout);    // key_table::key_ripple_to_table*
CellLookup arrowToKeyLookup(int layout);     // key_table::key_arrow_to_table*

// Marquee step -> LED index of the snake marquee. Device types 3, 4 and 16..19 walk
// their LEDs in order (the lookup returns the step itself).
IndexLookup marqueeLookup(int deviceType, int layout);

// Firmware key code <-> key number of the layout's keyboard picture. Every layout has
// both directions, KR included, so an assignment re-sent under any layout reaches
// the key it was made on.
CodeToNumberLookup fwCodeToKeyNumberLookup(int layout);
NumberToCodeLookup keyNumberToFwCodeLookup(int layout);

} // namespace kv::keys

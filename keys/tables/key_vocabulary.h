// Numbers by which keys and LEDs are named, and the "none" values of the key tables.
//
// key number        index of a key in a layout's picture and assignment tables
// LED index         slot of an LED's colour in a device's colour frame
// LED id            number by which a device addresses an LED in its frame report
// key-matrix index  row * 16 + column of a key event (row * 8 + column on type 0)
// firmware code     USB HID Keyboard/Keypad usage of a key (one byte)
// ripple position   row * 100 + column of the 6 x 22 ripple grid
// arrow position    row * 100 + column of the flow grid (keys packed left)
// marquee step      place along a snake path of the snake marquee effect
//
// Every lookup of the key tables is a pure function, total over its whole input
// type: an input without an entry gives the table's "none" value, never a read
// outside a table.
#pragma once

#include <QLoggingCategory>

namespace kv::keys {

// Keyboard layouts, as the process-wide keyboard_layout holds them.
enum KeyboardLayout : int {
    LayoutUs = 0,
    LayoutUk = 1,
    LayoutJp = 2,
    LayoutKr = 3,
};

inline constexpr int kNoKey = 300;        // key-number results
inline constexpr int kNoLed = 999;        // LED ids of the Calder layout tables
inline constexpr int kNoArrowCell = 999;  // arrow positions, key_count_to_ripple
inline constexpr int kNoRippleCell = 0;   // ripple positions of key events
inline constexpr int kNoFwCode = 0;       // key number -> firmware code
inline constexpr int kNoCharCode = 0xFF;  // key_string_to_char

inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 22;

} // namespace kv::keys

// Per-lookup debug lines (frame and grid paths); off unless enabled with
// QT_LOGGING_RULES="kv.keys.tables.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcKeyTables)
// Lines of the macro recorder's and text editor's lookups (one per key typed).
Q_DECLARE_LOGGING_CATEGORY(lcKeyInput)

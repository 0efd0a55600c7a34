/*
 * Turns host keys and characters into firmware codes and names, and maps keys, key events and grid
 * cells onto one another for four keyboard layouts. Most tables are built at compile time. The US
 * key matrix is renumbered for the other layouts, inverted into key-event tables and joined with
 * the ripple cells, which also yield the row-packed flow positions. Static assertions stop the
 * build when two keys of a layout share a matrix index. At run time the methods scan or index
 * constant arrays, hold no state and need no order of calls.
 */
#include "keys/tables/key_table.h"

#include <array>

#include "keys/tables/key_event_lookup.h"

namespace {

using namespace kv::keys;
using namespace kv::keys::build;

// ---------------------------------------------------------------------------------
// Host keys. Printable keys carry their character's code, the others Qt's key enum.

struct KeyCode {
    // A Qt key code, or a plain character in the table for text macros.
    int qtKey;
    // Values reach 0xE3, so the code stays an int here and is narrowed to char only when a method
    // returns it.
    int code;
};

// Letters are missing because qtKeyToFwCode computes them. Return and Enter keep separate codes,
// 0x28 and 0x58, although the name table calls both "Enter". The first match wins, so a second
// entry for the same key would have no effect.
constexpr KeyCode kQtKeyToFwCode[] = {
    {0x20, 0x2C}, {0x27, 0x34}, {0x2A, 0x55}, {0x2B, 0x57}, {0x2C, 0x36}, {0x2D, 0x56},
    {0x2F, 0x54}, {0x30, 0x27}, {0x31, 0x1E}, {0x32, 0x1F}, {0x33, 0x20}, {0x34, 0x21},
    {0x35, 0x22}, {0x36, 0x23}, {0x37, 0x24}, {0x38, 0x25}, {0x39, 0x26}, {0x3B, 0x33},
    {0x3D, 0x2E}, {0x5B, 0x2F}, {0x5C, 0x31}, {0x5D, 0x30}, {0x60, 0x35},
    {Qt::Key_Escape, 0x29}, {Qt::Key_Tab, 0x2B}, {Qt::Key_Backspace, 0x2A},
    {Qt::Key_Return, 0x28}, {Qt::Key_Enter, 0x58}, {Qt::Key_Insert, 0x49},
    {Qt::Key_Delete, 0x4C}, {Qt::Key_Pause, 0x48}, {Qt::Key_Home, 0x4A},
    {Qt::Key_End, 0x4D}, {Qt::Key_Left, 0x50}, {Qt::Key_Up, 0x52}, {Qt::Key_Right, 0x4F},
    {Qt::Key_Down, 0x51}, {Qt::Key_PageUp, 0x4B}, {Qt::Key_PageDown, 0x4E},
    {Qt::Key_Shift, 0xE1}, {Qt::Key_Control, 0xE0}, {Qt::Key_Meta, 0xE3},
    {Qt::Key_Alt, 0xE2}, {Qt::Key_CapsLock, 0x39}, {Qt::Key_NumLock, 0x53},
    {Qt::Key_ScrollLock, 0x47},
    {Qt::Key_F1, 0x3A}, {Qt::Key_F2, 0x3B}, {Qt::Key_F3, 0x3C}, {Qt::Key_F4, 0x3D},
    {Qt::Key_F5, 0x3E}, {Qt::Key_F6, 0x3F}, {Qt::Key_F7, 0x40}, {Qt::Key_F8, 0x41},
    {Qt::Key_F9, 0x42}, {Qt::Key_F10, 0x43}, {Qt::Key_F11, 0x44}, {Qt::Key_F12, 0x45},
};

struct KeyName {
    int qtKey;
    const char* name;
};

// Two names show the shifted character of their key: backslash (0x5C) appears as | and the
// backtick (0x60) as ~. Letters and digits are left out, which is why key_press_to_string returns
// an empty text for them.
constexpr KeyName kQtKeyNames[] = {
    {0x20, "Space"}, {0x27, "'"}, {0x2A, "*"}, {0x2B, "+"}, {0x2C, ","}, {0x2D, "-"},
    {0x2E, "."}, {0x2F, "/"}, {0x3B, ";"}, {0x3D, "="}, {0x5B, "["}, {0x5C, "|"},
    {0x5D, "]"}, {0x60, "~"},
    {Qt::Key_Escape, "Esc"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Del"}, {Qt::Key_Pause, "Pause"}, {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"}, {Qt::Key_Left, "Left"}, {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"}, {Qt::Key_Down, "Down"}, {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Shift, "Shift"}, {Qt::Key_Control, "Ctrl"},
    {Qt::Key_Meta, "Win"}, {Qt::Key_Alt, "Alt"}, {Qt::Key_CapsLock, "Caps"},
    {Qt::Key_NumLock, "Num"}, {Qt::Key_ScrollLock, "Scroll"},
    {Qt::Key_F1, "F1"}, {Qt::Key_F2, "F2"}, {Qt::Key_F3, "F3"}, {Qt::Key_F4, "F4"},
    {Qt::Key_F5, "F5"}, {Qt::Key_F6, "F6"}, {Qt::Key_F7, "F7"}, {Qt::Key_F8, "F8"},
    {Qt::Key_F9, "F9"}, {Qt::Key_F10, "F10"}, {Qt::Key_F11, "F11"}, {Qt::Key_F12, "F12"},
};

// Characters of a text macro. The double quote types the backslash key's usage.
constexpr KeyCode kCharToFwCode[] = {
    {'/', 0x54}, {'*', 0x55}, {'-', 0x56}, {'+', 0x57}, {'.', 0x63}, {'`', 0x35},
    {'[', 0x2F}, {']', 0x30}, {'"', 0x31}, {';', 0x33}, {'\'', 0x34}, {',', 0x36},
    {'?', 0x38},
};

int qtKeyToFwCode(int qtKey)
{
    // Qt's letter key codes equal the upper-case characters, and the firmware codes run in the
    // same order, so 'C' gives 0x04 + 2 = 0x06. A lower-case character is outside this range and
    // finds no entry in the table either.
    if (qtKey >= 'A' && qtKey <= 'Z')
        return 0x04 + (qtKey - 'A');
    for (const KeyCode& e : kQtKeyToFwCode) {
        if (e.qtKey == qtKey)
            return e.code;
    }
    return 0;
}

// ---------------------------------------------------------------------------------
// Base key matrix per layout: key number -> key-matrix index, 999 for none.

constexpr auto kMatrixUs = unsetTo(data::kBaseMatrixUs, 999);
// UK key 54 stands for US key 53 and takes its matrix index, while the UK's own keys 53 and 56 get
// 111 and 53 from the list. Key 40 is neither mapped nor listed and stays 999. The outer unsetTo
// is needed because copied US entries can still be unset.
constexpr auto kMatrixUk = unsetTo(
    renumber<112>(data::kBaseMatrixUs, LayoutUk, 112, 999, {{53, 111}, {56, 53}}), 999);
// The list covers six of the seven keys that the US layout lacks; key 41 is not listed and stays
// 999. From key 76 on the numbers run five ahead of the US ones, so 76 takes the entry of US key
// 71.
constexpr auto kMatrixJp = unsetTo(
    renumber<115>(data::kBaseMatrixUs, LayoutJp, 115, 999,
                  {{26, 108}, {54, 111}, {67, 120}, {72, 109}, {74, 110}, {75, 119}}),
    999);
// Only keys 69 and 71 are new here. Key 70 takes the entry of US key 69, and from 72 on each key
// takes the entry two below it.
constexpr auto kMatrixKr = unsetTo(
    renumber<112>(data::kBaseMatrixUs, LayoutKr, 112, 999, {{69, 89}, {71, 101}}), 999);

// The inversion below stores one key per matrix index, so with a duplicate the later key would
// silently replace the earlier one. The value 999 may repeat, as it marks keys without an index.
static_assert(distinct(kMatrixUs, 0, 109, 999));
static_assert(distinct(kMatrixUk, 0, 111, 999));
static_assert(distinct(kMatrixJp, 0, 114, 999));
static_assert(distinct(kMatrixKr, 0, 111, 999));

// Each range covers the layout's keys and the six indices after them, 104 + 6 = 110 for the US.
// The matrices must have 999 in place of unset entries by now: countByEventIndex reads an unset
// entry as "the index itself", whereas 999 lies beyond the 128 slots and is dropped.
constexpr auto kEventCountUs = countByEventIndex(kMatrixUs, 0, 109);
constexpr auto kEventCountUk = countByEventIndex(kMatrixUk, 0, 111);
constexpr auto kEventCountJp = countByEventIndex(kMatrixJp, 0, 114);
constexpr auto kEventCountKr = countByEventIndex(kMatrixKr, 0, 111);

// An arrow position keeps the row but replaces the column by the key's rank in that row. Keys in
// cells 200, 202 and 205 of an otherwise empty row would get 200, 201 and 202.
constexpr auto kArrowUs = arrowOf(data::kRippleUs);
constexpr auto kArrowUk = arrowOf(data::kRippleUk);
constexpr auto kArrowJp = arrowOf(data::kRippleJp);
constexpr auto kArrowKr = arrowOf(data::kRippleKr);

// Key-event index -> grid position through the key it names.
constexpr std::array<int, 128> eventCells(const std::array<int, 128>& count,
                                          const std::array<int, 115>& cells, int none)
{
    std::array<int, 128> out = filled<128>(none);
    for (std::size_t m = 0; m < 128; ++m) {
        // A slot without a key holds kNoKey, which lies beyond the 115 cells, so the bounds check
        // in at() turns it into kNoCell. Both that and a key without a cell then become the
        // caller's own "none" value, which differs between ripple and arrow tables.
        const int v = at(cells, count[m], kNoCell);
        out[m] = v == kNoCell ? none : v;
    }
    return out;
}

// In the UK table, matrix index 111 leads to key 53 and from there to the cell that kRippleUk
// gives key 53.
constexpr auto kEventRippleUs = eventCells(kEventCountUs, data::kRippleUs, kNoRippleCell);
constexpr auto kEventRippleUk = eventCells(kEventCountUk, data::kRippleUk, kNoRippleCell);
constexpr auto kEventRippleJp = eventCells(kEventCountJp, data::kRippleJp, kNoRippleCell);
constexpr auto kEventRippleKr = eventCells(kEventCountKr, data::kRippleKr, kNoRippleCell);
constexpr auto kEventArrowUs = eventCells(kEventCountUs, kArrowUs, kNoArrowCell);
constexpr auto kEventArrowUk = eventCells(kEventCountUk, kArrowUk, kNoArrowCell);
constexpr auto kEventArrowJp = eventCells(kEventCountJp, kArrowJp, kNoArrowCell);
constexpr auto kEventArrowKr = eventCells(kEventCountKr, kArrowKr, kNoArrowCell);

// ---------------------------------------------------------------------------------
// Grids by cell: row * 22 + column -> key number.

constexpr int kCells = kGridRows * kGridColumns;

// Inverts a key-to-cell table. A cell is coded as row * 100 + column, so 213 is row 2, column 13
// and lands at 2 * 22 + 13 = 57. If two keys shared a cell, the higher key number would win.
constexpr std::array<int, kCells> rippleGrid(const std::array<int, 115>& cells,
                                             std::initializer_list<Own> own)
{
    std::array<int, kCells> g = filled<kCells>(kNoKey);
    for (int k = 0; k < 115; ++k) {
        const int c = cells[static_cast<std::size_t>(k)];
        if (c != kNoCell)
            g[static_cast<std::size_t>((c / 100) * kGridColumns + c % 100)] = k;
    }
    // These entries are written last and so override keys already placed. Their index is the flat
    // grid index, not the row * 100 + column code; the two agree only in row 0.
    for (const Own& o : own)
        g[static_cast<std::size_t>(o.index)] = o.value;
    return g;
}

// In the UK grid the four extra keys' cells answer 110..113.
constexpr auto kRippleGridUs = rippleGrid(data::kRippleUs, {});
constexpr auto kRippleGridUk =
    rippleGrid(data::kRippleUk, {{17, 110}, {18, 111}, {19, 112}, {20, 113}});
constexpr auto kRippleGridJp = rippleGrid(data::kRippleJp, {});
constexpr auto kRippleGridKr = rippleGrid(data::kRippleKr, {});

// Flow grid: each row's keys packed to the left in column order; 0 beyond them.
constexpr std::array<int, kCells> arrowGrid(const std::array<int, kCells>& ripple)
{
    std::array<int, kCells> g = filled<kCells>(0);
    for (int r = 0; r < kGridRows; ++r) {
        // Counts the keys already packed in this row, which is also the column the next one goes
        // to. Keys in columns 0, 2 and 3 move to 0, 1 and 2. Empty cells hold 0, which is a key
        // number too, so a 0 alone does not tell the two apart.
        int n = 0;
        for (int c = 0; c < kGridColumns; ++c) {
            const int k = ripple[static_cast<std::size_t>(r * kGridColumns + c)];
            if (k != kNoKey)
                g[static_cast<std::size_t>(r * kGridColumns + n++)] = k;
        }
    }
    return g;
}

constexpr auto kArrowGridUs = arrowGrid(kRippleGridUs);
constexpr auto kArrowGridUk = arrowGrid(kRippleGridUk);
constexpr auto kArrowGridJp = arrowGrid(kRippleGridJp);
constexpr auto kArrowGridKr = arrowGrid(kRippleGridKr);

int cellOf(const std::array<int, kCells>& grid, int row, int column, int none)
{
    // The column needs its own check: row 0, column 22 would otherwise compute index 22, which is
    // row 1, column 0.
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns)
        return none;
    return grid[static_cast<std::size_t>(row * kGridColumns + column)];
}

// Key socket codes: firmware code -> US ripple position; Menu (US key 72) is not
// placed.
constexpr std::array<int, 256> socketRipple()
{
    std::array<int, 256> out = filled<256>(kNoRippleCell);
    for (int k = 0; k < 104; ++k) {
        const int code = data::kFwCodeUs[static_cast<std::size_t>(k)];
        // Code 0 means the key has none, so slot 0 keeps kNoRippleCell and a lookup of 0 finds
        // nothing.
        if (code != 0 && k != 72)
            out[static_cast<std::size_t>(code)] = data::kRippleUs[static_cast<std::size_t>(k)];
    }
    return out;
}
constexpr auto kSocketRipple = socketRipple();

// The request is logged before the bounds check, so positions off the grid show up in the debug
// output as well.
int rippleToTable(const std::array<int, kCells>& grid, int row, int column, const char* name)
{
    qCDebug(lcKeyTables) << name << row << column;
    return cellOf(grid, row, column, kNoKey);
}

} // namespace

key_table::key_table(QObject* parent) : QObject(parent) {}

// Codes above 0x7F do not fit a signed char: Shift's 0xE1 comes back as -31 where char is signed.
// Convert the result through unsigned char before comparing it with a code or using it as an
// index. The log casts explicitly and prints -31 on every platform.
char key_table::key_map_change(int qtKey)
{
    const int code = qtKeyToFwCode(qtKey);
    qCInfo(lcKeyInput, "key_map_change %d", qtKey);
    qCInfo(lcKeyInput, "char_key %d", static_cast<int>(static_cast<signed char>(code)));
    return static_cast<char>(code);
}

// The layout has no influence; the overload just forwards the key.
char key_table::key_map_change(int /*layout*/, int qtKey)
{
    return key_map_change(qtKey);
}

QString key_table::key_press_to_string(int qtKey)
{
    QString name;
    for (const KeyName& e : kQtKeyNames) {
        if (e.qtKey == qtKey) {
            name = QString::fromLatin1(e.name);
            break;
        }
    }
    qCDebug(lcKeyInput) << "key_press_to_string()" << name;
    return name;
}

QString key_table::key_press_to_string(int /*layout*/, int qtKey)
{
    return key_press_to_string(qtKey);
}

// Accepts exactly one UTF-16 unit, so empty text, longer text and characters stored as surrogate
// pairs give kNoCharCode. Upper-case letters are not matched either. Digit 0 has its own branch
// because its code follows that of 9: '9' gives 0x1E + 8 = 0x26 and '0' gives 0x27.
char key_table::key_string_to_char(const QString& text)
{
    int code = kNoCharCode;
    if (text.size() == 1) {
        const ushort ch = text.at(0).unicode();
        if (ch >= 'a' && ch <= 'z')
            code = 0x04 + (ch - 'a');
        else if (ch >= '1' && ch <= '9')
            code = 0x1E + (ch - '1');
        else if (ch == '0')
            code = 0x27;
        else {
            for (const KeyCode& e : kCharToFwCode) {
                if (e.qtKey == ch) {
                    code = e.code;
                    break;
                }
            }
        }
    }
    qCDebug(lcKeyInput) << "asd " << static_cast<int>(static_cast<signed char>(code));
    return static_cast<char>(code);
}

// A code outside 0..255 is answered like a key without a position.
int key_table::key_socket_to_ripple(int fwCode) { return at(kSocketRipple, fwCode, kNoRippleCell); }

int key_table::key_count_to_ripple(int key) { return at(data::kRippleUs, key, kNoCell); }
int key_table::key_count_to_ripple_uk(int key) { return at(data::kRippleUk, key, kNoCell); }
int key_table::key_count_to_ripple_jp(int key) { return at(data::kRippleJp, key, kNoCell); }
int key_table::key_count_to_ripple_kr(int key) { return at(data::kRippleKr, key, kNoCell); }

int key_table::key_ripple_to_table(int row, int column)
{
    return rippleToTable(kRippleGridUs, row, column, "key_ripple_to_table");
}
int key_table::key_ripple_to_table_uk(int row, int column)
{
    return rippleToTable(kRippleGridUk, row, column, "key_ripple_to_table_uk");
}
int key_table::key_ripple_to_table_jp(int row, int column)
{
    return rippleToTable(kRippleGridJp, row, column, "key_ripple_to_table_jp");
}
int key_table::key_ripple_to_table_kr(int row, int column)
{
    return rippleToTable(kRippleGridKr, row, column, "key_ripple_to_table");
}

int key_table::key_arrow_to_table(int row, int column) { return cellOf(kArrowGridUs, row, column, 0); }
int key_table::key_arrow_to_table_uk(int row, int column) { return cellOf(kArrowGridUk, row, column, 0); }
int key_table::key_arrow_to_table_jp(int row, int column) { return cellOf(kArrowGridJp, row, column, 0); }
int key_table::key_arrow_to_table_kr(int row, int column) { return cellOf(kArrowGridKr, row, column, 0); }

// Each call is logged, and a miss adds a second line. An index outside 0..127 counts as a miss.
int key_table::key_table_to_count(int index) { return eventKeyCount(kEventCountUs, index, "key_table_to_count"); }
int key_table::key_table_to_count_uk(int index) { return eventKeyCount(kEventCountUk, index, "key_table_to_count_uk"); }
int key_table::key_table_to_count_jp(int index) { return eventKeyCount(kEventCountJp, index, "key_table_to_count_jp"); }
int key_table::key_table_to_count_kr(int index) { return eventKeyCount(kEventCountKr, index, "key_table_to_count"); }

// Unlike the key-number lookups, these log only when a position is found.
int key_table::key_table_to_ripple(int index) { return eventRipple(kEventRippleUs, index); }
int key_table::key_table_to_ripple_uk(int index) { return eventRipple(kEventRippleUk, index); }
int key_table::key_table_to_ripple_jp(int index) { return eventRipple(kEventRippleJp, index); }
int key_table::key_table_to_ripple_kr(int index) { return eventRipple(kEventRippleKr, index); }

int key_table::key_table_to_arrow(int index) { return at(kEventArrowUs, index, kNoArrowCell); }
int key_table::key_table_to_arrow_uk(int index) { return at(kEventArrowUk, index, kNoArrowCell); }
int key_table::key_table_to_arrow_jp(int index) { return at(kEventArrowJp, index, kNoArrowCell); }
int key_table::key_table_to_arrow_kr(int index) { return at(kEventArrowKr, index, kNoArrowCell); }

// The step doubles as the fallback, so an unset entry within the path also returns the step
// itself.
int key_table::key_marquee_to_table_jp(int step) { return at(data::kBaseMarqueeJp, step, step); }
int key_table::key_marquee_to_table_uk(int step) { return at(data::kBaseMarqueeUk, step, step); }

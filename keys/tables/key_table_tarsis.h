// Tables of the Tarsis keyboard (device type 1): LED order of its 181-slot colour
// frame, and the grid cells of its key events (key-matrix index = LED id).
//
// LED indices (US): 0..103 keys, 104/105 the LEDs above Esc, 106..109 the extra keys,
// 110 the LED above the fourth extra key, 125..135 the side bar (bottom to top),
// 141..174 the edge strip. Other layouts move 104..110 behind their last key
// (UK 106..112, JP 109..115, KR 106..112); side bar and edge strip stay.
#pragma once

class key_table_tarsis
{
public:
    key_table_tarsis() = delete;

    // LED index -> LED id; an index without an entry comes back unchanged.
    static int key_count_to_table(int index);
    static int key_count_to_table_uk(int index);
    static int key_count_to_table_jp(int index);
    static int key_count_to_table_kr(int index);

    // Key-matrix index -> ripple position, 0 for none.
    static int key_table_to_ripple(int index);
    static int key_table_to_ripple_uk(int index);
    static int key_table_to_ripple_jp(int index);
    static int key_table_to_ripple_kr(int index);

    // Key-matrix index -> arrow position, 999 for none.
    static int key_table_to_arrow(int index);
    static int key_table_to_arrow_uk(int index);
    static int key_table_to_arrow_jp(int index);
    static int key_table_to_arrow_kr(int index);
};

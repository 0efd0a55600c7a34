// Tables of the Calder keyboard (device type 12): LED order of its 191-slot colour
// frame, its key events (key-matrix index = LED id) and the snake paths that the
// other keyboards share.
//
// LED indices (US): 0..103 keys, 104/105 two LEDs without a key, 106..109 the extra
// keys, 141..190 the edge strip. UK: LEDs 106 and 109 (107, 108 none), extra keys
// 110..113; JP: LEDs 109, 110, extra keys 111..114; KR: LEDs 106, 107, extra keys
// 108..111. The layout tables have no edge strip: it goes through the US table.
#pragma once

class key_table_CalderKB
{
public:
    key_table_CalderKB() = delete;

    // LED index -> LED id: US returns an index without an entry unchanged, the
    // other layouts give 999 (no LED, not to be sent).
    static int key_count_to_table(int index);
    static int key_count_to_table_uk(int index);
    static int key_count_to_table_jp(int index);
    static int key_count_to_table_kr(int index);

    // Key-matrix index -> LED index (key number), 300 for none.
    static int key_table_to_count(int index);
    static int key_table_to_count_uk(int index);
    static int key_table_to_count_jp(int index);
    static int key_table_to_count_kr(int index);

    // Key-matrix index -> arrow position, 999 for none.
    static int key_table_to_arrow(int index);
    static int key_table_to_arrow_uk(int index);
    static int key_table_to_arrow_jp(int index);
    static int key_table_to_arrow_kr(int index);

    // Key-matrix index -> ripple position, 0 for none.
    static int key_table_to_ripple(int index);
    static int key_table_to_ripple_uk(int index);
    static int key_table_to_ripple_jp(int index);
    static int key_table_to_ripple_kr(int index);

    // Snake paths: marquee step -> LED index; a step off the path comes back as is.
    static int key_marquee_to_table(int step);
    static int key_marquee_to_table_uk(int step);
    static int key_marquee_to_table_kr(int step);
};

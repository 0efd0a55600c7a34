// Tables of the Tarsis GT keyboard (device type 5): LED order of its 120-slot colour
// frame, its key events and its snake paths.
//
// LED indices (US): 0..103 keys, 104..107 LEDs without a key (not sent), 108..111 the
// extra keys, 112 the LED paired with the fourth extra key. UK and KR move these nine
// behind their last key (106..114), JP too (109..117). No side bar, no edge strip.
#pragma once

class key_table_tarsisgt
{
public:
    key_table_tarsisgt() = delete;

    // LED index -> LED id; an index without an entry comes back unchanged.
    static int key_count_to_table(int index);
    static int key_count_to_table_uk(int index);
    static int key_count_to_table_jp(int index);
    static int key_count_to_table_kr(int index);

    // Snake paths: marquee step -> LED index; a step off the path comes back as is.
    // There is no KR path: KR uses key_table_CalderKB::key_marquee_to_table_kr.
    static int key_marquee_to_table(int step);
    static int key_marquee_to_table_uk(int step);
    static int key_marquee_to_table_jp(int step);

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

    // Key-matrix index -> LED index (key number), 300 for none.
    static int key_table_to_count(int index);
    static int key_table_to_count_uk(int index);
    static int key_table_to_count_jp(int index);
    static int key_table_to_count_kr(int index);
};

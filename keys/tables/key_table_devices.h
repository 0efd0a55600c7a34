// LED orders and snake paths of the devices other than the full-size keyboards, and
// the key codes of the mouse libraries.
#pragma once

// Premium headset stand (device type 3), 25 LEDs.
class key_table_headsetstand
{
public:
    key_table_headsetstand() = delete;
    // LED index 0..24 -> LED id; any other index gives 0.
    static int key_count_to_table(int index);
};

// Mouse pad (device type 4), 15 LEDs in five columns of three; also the Tarsis
// mouse's snake path and the mouse libraries' key codes.
class key_table_mousepad
{
public:
    key_table_mousepad() = delete;
    // LED index 0..14 -> LED id; any other index comes back unchanged.
    static int key_count_to_table(int index);
    // Tarsis mouse (device type 6): marquee step 0..17 -> LED index.
    static int key_marquee_to_table(int step);
    // Firmware key code -> mouse key code; only the low byte counts, and a code
    // without an entry comes back as that byte.
    static int key_fw_code_to_mouse_code(int code);
};

// Calder headset stand (device type 16): LED id = LED index.
class key_table_calder_headset_stand
{
public:
    key_table_calder_headset_stand() = delete;
    static int key_count_to_table(int index);
};

// Bungee (device type 17): LED id = LED index.
class key_table_Bungee
{
public:
    key_table_Bungee() = delete;
    static int key_count_to_table(int index);
};

// Moravel mouse pad (device type 18): LED id = LED index; also the Moravel mouse's
// snake path.
class key_table_moravelmousepad
{
public:
    key_table_moravelmousepad() = delete;
    static int key_count_to_table(int index);
    // Moravel mouse (device type 13): marquee step 0..26 -> LED index.
    static int key_marquee_to_table(int step);
};

// KVR desk (device type 2), 278 LEDs: the path runs 0..179 forwards, then back over
// 277 down to 180.
class key_table_kvrdisk
{
public:
    key_table_kvrdisk() = delete;
    static int key_marquee_to_table(int step);
};

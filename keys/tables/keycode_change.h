// Firmware key codes (HID Keyboard/Keypad usages) of the full-size keyboards and the
// key numbers of each layout's picture and assignment tables, both ways.
#pragma once

class keycode_change
{
public:
    keycode_change() = delete;

    // Firmware key code -> key number of the layout, 300 when no key has it.
    static int key_fw_code_to_number(unsigned char code);
    static int key_fw_code_to_number_uk(unsigned char code);
    static int key_fw_code_to_number_jp(unsigned char code);
    static int key_fw_code_to_number_kr(unsigned char code);

    // Key number -> firmware key code (take it as an unsigned byte); 0 when the number
    // is no key or the key has no code.
    static char key_number_to_fw_code(int key);
    static char key_number_to_fw_code_uk(int key);
    static char key_number_to_fw_code_jp(int key);
    static char key_number_to_fw_code_kr(int key);
};

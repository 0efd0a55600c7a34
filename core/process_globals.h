#pragma once
// Process-wide values of the program. The texts are set once during start-up,
// before any worker thread exists, and only read afterwards; the numbers and
// flags that several threads read are atomic.
#include <QString>
#include <atomic>

// Per-user data folder, base of every profile path and of the log file. Holds
// "KV_PREMIUM_Z7" until start-up replaces it with the full profile root.
extern QString data_root;
// The program's own folder followed by "/".
extern QString app_dir;
// Font family put into every style sheet text that names a font.
extern QString ui_font_family;

// 0 US, 1 UK, 2 JP, 3 KR; read at start-up from keyboard_layout.ini.
extern std::atomic<int> keyboard_layout;
// Interface language number 0..8, read at start-up from language.ini.
extern std::atomic<int> interface_language;
// A device with product id 0x1026 (the wireless mouse's receiver) is present.
extern std::atomic<bool> wireless_receiver_flag;
// A device with product id 0x1027 (the wireless mouse on its cable) is present.
extern std::atomic<bool> wireless_cable_flag;
// A person can see the lighting page's device picture: the page is shown in a
// window that is neither hidden nor minimised. Set by the page (GUI thread),
// which tells the ports (core/shown_device.h); they hand it to the command
// objects in their device context, which build picture colours only then.
extern std::atomic<bool> pictures_on_screen;
// The lighting-broadcast link is on: the top menu refuses device choices.
extern std::atomic<bool> chroma_link_flag;
// The desk control page changed the motorised desk's upper or lower height
// limit: the desk then sends its limits before a new target height. Written by
// the page on the GUI thread, read by the desk on its own; nothing clears them.
extern std::atomic<bool> desk_up_limit_changed;
extern std::atomic<bool> desk_down_limit_changed;
// The last key value a keyboard reported (its read path sets it before the
// key signal; a key press the lighting page handles overwrites it).
extern std::atomic<int> key_value_global;

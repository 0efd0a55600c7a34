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

#include "core/process_globals.h"

QString data_root = QStringLiteral("KV_PREMIUM_Z7");
QString app_dir;
QString ui_font_family;

std::atomic<int> keyboard_layout{0};
std::atomic<int> interface_language{0};
std::atomic<bool> wireless_receiver_flag{false};
std::atomic<bool> wireless_cable_flag{false};
std::atomic<bool> chroma_link_flag{false};
std::atomic<bool> pictures_on_screen{true};
std::atomic<bool> desk_up_limit_changed{false};
std::atomic<bool> desk_down_limit_changed{false};
std::atomic<int> key_value_global{0};

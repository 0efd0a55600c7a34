/*
 * Defines the process-wide values, with both atomic numbers starting at 0.
 */
#include "core/process_globals.h"

QString data_root = QStringLiteral("KV_PREMIUM_Z7");
QString app_dir;
QString ui_font_family;

std::atomic<int> keyboard_layout{0};
std::atomic<int> interface_language{0};

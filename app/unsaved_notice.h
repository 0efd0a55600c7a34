#pragma once
// The line at the foot of the main window that says the program's files could
// not be written at the start (a full disk): settings cannot be saved until
// space is freed. Shown only when the start left files unwritten.
#include "core/default_data.h"

class QLabel;
class QWidget;

namespace unsaved_notice {

inline constexpr const char *kObjectName = "UnsavedNotice";

// The label on `window`, or null when every file was written; `profileRoot`
// is the folder the files lie below.
QLabel *show_if_needed(QWidget *window, const DefaultData::Result &laidDown, const QString &profileRoot);

} // namespace unsaved_notice

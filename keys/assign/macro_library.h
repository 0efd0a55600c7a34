#pragma once
// The macro library on disk: the folder macrofile under the profile root, one
// INI file per macro. Listing, names of new files and copies, and the small
// number rules the editor applies to pauses.
#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace kv_macro_library {

inline constexpr const char *kDefaultMacro = "Default Macro";
inline constexpr const char *kDefaultText = "Default Text";
constexpr int kMaxNameLength = 20;
constexpr int kCopySuffixes = 14;       // "_01" .. "_14"
constexpr int kMaxPause = 12000;        // milliseconds

QString folder();
// Entries with hidden and system ones, sub-folders first, then by name.
QFileInfoList entries();
// Number of entries (files and sub-folders).
int entry_count();
// The name an entry shows: the first non-empty part of its name split at ".".
QString shown_name(const QString &entryName);
QStringList shown_names();
QString file_path(const QString &name);
// True when <name>.ini can be opened for reading.
bool file_exists(const QString &name);
bool is_protected(const QString &name);
// Creates the folder and the two default macros when they are missing.
void ensure_defaults();
// "_0j" below 10, "_j" from 10.
QString copy_suffix(int j);
// The name a copy of `current` starts from: `current` without its last
// matching copy suffix.
QString copy_base(const QString &current);
// Nearest multiple of 10, a remainder of 5 or more rounding up.
int round_to_ten(int value);
// The library's default delay field: as round_to_ten, but 1 to 9 become 10.
int rounded_default_delay(int value);
// The export block of a macro read by readini::readini_file: "[Setting]" and
// eight key="value" lines, each ended by a line feed.
QByteArray export_block(const QStringList &values);

} // namespace kv_macro_library

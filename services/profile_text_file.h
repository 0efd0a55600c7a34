#pragma once
// The small text files of the services in the profile root: written as Latin-1
// bytes without a line end, replacing the earlier content through a temporary
// file, read back whole as UTF-8. Only regular files are read or replaced; a
// link or a folder under that name is left alone. A file of more than
// kMaxTextFileBytes is damaged: it is not read (said once per path) and reads
// as no file.
#include <QString>
#include <optional>

namespace kv_services {

// An id, a version or a download address: none comes near it.
constexpr qint64 kMaxTextFileBytes = 4 * 1024;

std::optional<QString> read_text_file(const QString &path);
bool write_latin1_file(const QString &path, const QString &text);
// Removes a regular file (or a link itself); true when nothing is left.
bool remove_file(const QString &path);

} // namespace kv_services

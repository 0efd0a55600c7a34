#pragma once
// One INI file of the profile store, opened for one call. Keys are addressed as
// "/" + section + "/" + key; every value is text.
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv_ini {

// A name that becomes one element of a path (profile, device folder, macro):
// refuses "", ".", "..", and any name holding "/", "\\" or a NUL character.
bool is_safe_path_component(const QString &name);

// The text of each key in order; "" for a missing file, key, or a value that
// does not parse. Never creates a file or folder.
QStringList read_texts(const QString &path, const QStringList &keys);
QString read_text(const QString &path, const QString &key);

struct KeyText {
    QString key;
    QString text;
};

// Writes the keys in order, keeping the file's other keys. Creates the missing
// folders. The file is replaced through a temporary file and a rename, so a
// failed write leaves the old file whole. A damaged file (cut off, binary
// junk) is copied to <file>.corrupt and rewritten from what could be read plus
// the new keys. A file that already holds every key with its text is left
// untouched. Returns false (and logs) when the file could not be written.
bool write_texts(const QString &path, const QVector<KeyText> &entries);
bool write_text(const QString &path, const QString &key, const QString &text);

} // namespace kv_ini

#pragma once
// One INI file of the profile store, opened for one call. Keys are addressed as
// "/" + section + "/" + key; every value is text.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QMutex;

namespace kv_ini {

// The largest settings file taken as sound. The largest file the program
// writes (the customised colours of the 278-LED desk, a 100-event macro) stays
// below 8 KiB; a larger file is damaged.
constexpr qint64 kMaxFileBytes = 256 * 1024;

// A name that becomes one element of a path (profile, device folder, macro):
// refuses "", ".", "..", and any name holding "/", "\\" or a NUL character.
bool is_safe_path_component(const QString &name);

// The text of each key in order; "" for a missing file, key, or a value that
// does not parse. Never creates a file or folder. Only a regular file is read:
// a FIFO, a device node, a folder or a file larger than kMaxFileBytes reads as
// empty, and a damaged file is logged by its name.
QStringList read_texts(const QString &path, const QStringList &keys);
QString read_text(const QString &path, const QString &key);

struct KeyText {
    QString key;
    QString text;
};

// Writes the keys in order, keeping the file's other keys. Creates the missing
// folders. The file is written under a new name beside it and renamed over it,
// so a failed write leaves the old file, and every later read, as before.
// A file that is a link keeps its link: the file it leads to is rewritten.
// A damaged file (cut off, binary junk, too large, not a regular file) is kept
// as <file>.corrupt (or .corrupt.1, .corrupt.2 ... when an earlier copy is
// there) and rewritten from what could be read plus the new keys; the result
// always passes the damage check. A sound file that already holds every key
// with its text is left untouched. A file that still stands as this process
// last wrote it (the same inode, size and times) is not read back: the write
// starts from what was written. Returns false (and logs) when the file could
// not be written.
bool write_texts(const QString &path, const QVector<KeyText> &entries);
bool write_text(const QString &path, const QString &key, const QString &text);

// A file that only the user may read (mode 0600): never read or written through
// a symbolic link. A link at the path is refused with a log line and a regular
// file is written in its place; the mode is set on the new file's descriptor.
QString read_secret_text(const QString &path, const QString &key);
bool write_secret_texts(const QString &path, const QVector<KeyText> &entries);
bool write_secret_text(const QString &path, const QString &key, const QString &text);

// While a collector is set on a thread, the ordinary writers of that thread
// (write_texts, write_text) hand their entries to it and write nothing: the
// default data gathers every new file's keys and lays each file down once.
class WriteCollector
{
public:
    virtual ~WriteCollector() = default;
    virtual void collect(const QString &path, const QVector<KeyText> &entries) = 0;
};
// nullptr ends the collecting; gives the collector set before.
WriteCollector *set_write_collector(WriteCollector *collector);

// New files that are to be laid down a little later (the default data of a
// first start, written once the devices are lit), by clean absolute path,
// with the entries each will hold. Until one is in place, a read of its path
// that finds nothing there reads those entries, and a write there starts from
// them, as if the file were there already.
using PendingFiles = QHash<QString, QVector<KeyText>>;
// For every thread; nullptr: none pending.
void set_pending_files(std::shared_ptr<const PendingFiles> files);
// The names of the files pending right in `folder` that are not there yet.
QStringList pending_names_in(const QString &folder);
// The turn of this process's writers: a write holds it from its look at the
// file there to the move of its new copy into place, and the lay-down of a
// pending file takes it for its move, so neither replaces what the other has
// just put there.
QMutex &write_turn();

} // namespace kv_ini

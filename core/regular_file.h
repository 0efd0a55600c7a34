#pragma once
// Files of the profile root read and created without hanging on a FIFO or a
// device node and without following a link where that matters. A file is read
// only when it is a regular file; a new file is created exclusively and its
// mode is set on the descriptor this process opened.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace kv_files {

enum class FileKind {
    Missing,    // nothing at the path (or a link that leads nowhere)
    Regular,    // a regular file; `bytes` holds it unless it is too large
    Folder,     // a directory
    Link,       // a symbolic link, reported only when links are not followed
    Other,      // FIFO, socket, device node
    Unreadable, // exists but cannot be opened or read
};

struct FileRead {
    FileKind kind = FileKind::Missing;
    qint64 size = 0;
    mode_t mode = 0;
    bool tooLarge = false; // larger than the cap: `bytes` stays empty
    QByteArray bytes;
};

enum class Links { Follow, Refuse };

// Opens with O_NONBLOCK (and O_NOFOLLOW when links are refused), checks the
// open file with fstat and reads it whole only when it is regular and at most
// maxBytes long.
FileRead read_regular_file(const QString &path, qint64 maxBytes, Links links = Links::Follow);

// Text for a log line: "a FIFO, socket or device node", "a folder", ...
QString kind_text(FileKind kind);

// The mode a new file gets from the umask alone.
constexpr mode_t kModeFromUmask = mode_t(-1);

// Creates `path` with O_CREAT | O_EXCL | O_NOFOLLOW, writes `bytes`, sets
// `mode` (unless kModeFromUmask) with fchmod on that descriptor and, when
// durable, flushes it to disk (a caller that writes the file again through Qt's
// settings, which sync it themselves, asks for Later). False (and nothing left
// behind) when any step fails, and when `path` is not absolute (is_rooted).
enum class Sync { Durable, Later };
bool create_file(const QString &path, const QByteArray &bytes, mode_t mode = kModeFromUmask, Sync sync = Sync::Durable);

// Every file the program writes lies below one of its absolute folders (the
// profile root, the program's folder, the temporary folder): a path that is
// not absolute would be made wherever the process happens to run, so it is
// refused, said once per writer and errno EINVAL.
bool is_rooted(const QString &path, const char *who);
// Creates the folders that lead to `path` (is_rooted first).
bool make_folders_for(const QString &path, const char *who);

// A fresh name beside `path` that nothing uses yet ("<path>.<pid>.<n>.tmp").
QString scratch_name_beside(const QString &path);

// True when `path` is a regular file (not followed through a link) that holds
// exactly `bytes`: how a write is confirmed before its rename. A full disk can
// leave a file shorter than what was written without any call reporting it.
bool holds_bytes(const QString &path, const QByteArray &bytes);

// Replaces `path` with exactly `bytes`: written under a scratch name beside it,
// flushed, read back and compared, then renamed over it. Unless the scratch
// holds the bytes nothing replaces the file and the scratch is removed. A link
// at the path is replaced, never followed. False (logged with the path) when
// any step fails.
bool replace_file(const QString &path, const QByteArray &bytes, mode_t mode = kModeFromUmask);

// Says that `path` could not be written (`error` an errno value; `detail`
// replaces its text when given). Any error but want of space is a warning each
// time. For want of space (ENOSPC, EDQUOT) a full disk fails every file: the
// first failure of each path is a warning, and the next are not said until the
// path was written again (report_write_success); WriteFailureWatch hears of
// it. Inside a SpaceFailuresSaidTogether each path is said once in the log
// file only and the watch hears nothing: whoever writes many files at once
// (the first start) says them together.
void report_write_failure(const char *who, const QString &path, int error, const char *detail = nullptr);
// `path` was written: its next failure for want of space is said again, and
// the watch hears that saves succeed after one had failed.
void report_write_success(const QString &path);
bool is_space_error(int error);

// While one lives on a thread, the failures of that thread's writes for want
// of space are said together by its holder.
class SpaceFailuresSaidTogether
{
public:
    SpaceFailuresSaidTogether();
    ~SpaceFailuresSaidTogether();
    SpaceFailuresSaidTogether(const SpaceFailuresSaidTogether &) = delete;
    SpaceFailuresSaidTogether &operator=(const SpaceFailuresSaidTogether &) = delete;
};

// Tests only: every file this process creates below `folder` (a path ending
// in '/'; empty: none) fails as on a full disk, with ENOSPC.
void set_full_folder_for_tests(const QString &folder);
// `error`, or ENOSPC when the file system that holds `path`'s folder has no
// block or no inode left: for a failure whose errno was lost (Qt's settings
// report none).
int write_error_at(const QString &path, int error);

// A process of that id runs (one of another user's included).
bool process_runs(qint64 pid);

// Removes the scratch files below `root` that a process which has ended left
// behind: "<name>.<pid>.<random>.tmp" and what Qt's writers make beside one
// ("<scratch>.lock", "<scratch>.XXXXXX"). A scratch of a process that still
// runs (this one included) is kept. Gives the paths removed.
QStringList remove_dead_scratch(const QString &root);

// The private temporary folders of processes: "<parent>/<prefix>-<pid>-XXXXXX"
// (0700). private_folder_template() is the template for this process's own;
// remove_dead_private_folders() removes, with what they hold, the folders of
// the user's processes that have ended (a killed run cannot remove its own).
// Gives the paths removed.
QString private_folder_template(const QString &parent, const QString &prefix);
QStringList remove_dead_private_folders(const QString &parent, const QString &prefix);

} // namespace kv_files

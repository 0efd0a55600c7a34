/*
 * Reads, replaces and removes small text files, leaving the reading and the replacing themselves
 * to kv_files. A read gives the text or nullopt, and logs why unless the file is simply missing.
 * Writing and removing first look at what stands under the path and report the outcome as a bool.
 */
#include "services/profile_text_file.h"

#include "core/regular_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <sys/stat.h>

namespace kv_services {

namespace {

// isFile() follows a link to its target, so the link has to be ruled out on its own.
bool is_plain_file(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink();
}

// A file over the bound is said once per run and path: it stays damaged.
bool first_time_over(const QString &path)
{
    static QMutex lock;
    static QSet<QString> said;
    // Held over both the lookup and the insertion, so that two threads cannot both be told they
    // are first.
    const QMutexLocker locker(&lock);
    if (said.contains(path))
        return false;
    said.insert(path);
    return true;
}

} // namespace

std::optional<QString> read_text_file(const QString &path)
{
    const kv_files::FileRead file = kv_files::read_regular_file(path, kMaxTextFileBytes, kv_files::Links::Refuse);
    switch (file.kind) {
    case kv_files::FileKind::Missing:
        return std::nullopt;
    case kv_files::FileKind::Regular:
        // A file over the bound is still of kind Regular, so only this flag tells it apart. An
        // empty file gives an empty string, which is a value and not nullopt.
        if (!file.tooLarge)
            return QString::fromUtf8(file.bytes);
        if (first_time_over(path))
            qWarning().noquote() << QStringLiteral("read_text_file() %1 holds %2 bytes, more than %3: taken as damaged")
                                        .arg(path)
                                        .arg(file.size)
                                        .arg(kMaxTextFileBytes);
        return std::nullopt;
    case kv_files::FileKind::Unreadable:
        qWarning() << "read_text_file() cannot read" << path;
        return std::nullopt;
    default:
        qWarning() << "read_text_file() not a regular file:" << path;
        return std::nullopt;
    }
}

bool write_latin1_file(const QString &path, const QString &text)
{
    const QFileInfo info(path);
    // exists() is false for a link whose target is gone, hence the second test. A path with
    // nothing under it passes, and the file is created.
    if ((info.exists() || info.isSymLink()) && !is_plain_file(info)) {
        qWarning() << "write_latin1_file() not a regular file, left alone:" << path;
        return false;
    }
    if (!kv_files::make_folders_for(path, "write_latin1_file():"))
        return false;
    // Confirmed before it replaces the file (a full disk leaves the old one);
    // a file there keeps its mode.
    struct stat st {};
    // The mask drops the file type from st_mode: 0100640 becomes 0640.
    const bool there = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    return kv_files::replace_file(path, text.toLatin1(), there ? mode_t(st.st_mode & 07777) : kv_files::kModeFromUmask);
}

bool remove_file(const QString &path)
{
    const QFileInfo info(path);
    // Nothing there counts as removed, so a repeated call also returns true.
    if (!info.exists() && !info.isSymLink())
        return true;
    // isDir() follows links too. A link to a folder gets past this test and is removed itself,
    // while the folder stays.
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

} // namespace kv_services

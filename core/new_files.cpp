/*
 * Gathers key writes per path in memory and later creates the files in one batch. While
 * collecting, collect merges entries into planned, with index giving a path's position there;
 * lay_down ends that phase and takes each file through text, scratch, flush and move. Entry lists
 * that new_file_text declines go through write_texts afterwards. A scratch path still set in
 * planned marks a file the destructor removes, so it is cleared once the scratch is moved or
 * dropped.
 */
#include "core/new_files.h"

#include "core/regular_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kv_ini {

namespace {

// Compares against ASCII ranges, so an accented letter or a space is refused like the empty name.
// The later toLatin1 of names is therefore lossless, and no name needs Qt's percent escapes.
bool plain_name(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return true;
}

// Qt's INI form of a text: quoted when it holds ';', ',' or '=' or starts or
// ends with a blank.
std::optional<QByteArray> plain_value(const QString &text)
{
    // Qt reads a leading '@' as the start of a typed value such as @Invalid() and doubles it for
    // plain text, so these texts are left to its own writer.
    if (text.startsWith(QLatin1Char('@')))
        return std::nullopt;
    QByteArray out;
    bool quotes = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == '"' || u == '\\')
            return std::nullopt;
        quotes = quotes || u == ';' || u == ',' || u == '=';
        out += char(u);
    }
    // Unquoted, 1,2 would read back as a list, a ';' would start a comment and blanks at the ends
    // would be trimmed.
    if (quotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

std::optional<QByteArray> new_file_text(const QVector<KeyText> &entries)
{
    // Sections and their keys in the order Qt writes those of a new file.
    QMap<QString, QMap<QString, QByteArray>> sections;
    for (const KeyText &entry : entries) {
        const QStringList parts = entry.key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // Qt keeps [General] for keys without a section and escapes a real group of that name, so
        // it is declined in any case. A bare key or a/b/c fails the count of two.
        if (parts.size() != 2 || !plain_name(parts[0]) || !plain_name(parts[1])
            || parts[0].compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        const std::optional<QByteArray> value = plain_value(entry.text);
        if (!value)
            return std::nullopt;
        // QMap sorts both levels and a repeated key keeps its last value: b/y=1, a/x=2, b/c=3 give
        // [a] with x=2, a blank line, then [b] with c=3 and y=1.
        sections[parts[0]][parts[1]] = *value;
    }
    QByteArray text;
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        if (section != sections.begin())
            text += '\n';
        text += '[' + section.key().toLatin1() + "]\n";
        for (auto key = section->begin(); key != section->end(); ++key)
            text += key.key().toLatin1() + '=' + key.value() + '\n';
    }
    return text;
}

NewFiles::NewFiles() : before(set_write_collector(this)) {}

NewFiles::~NewFiles()
{
    // The earlier collector goes back only if end_collecting has not already done so.
    if (collecting)
        set_write_collector(before);
    for (const Planned &file : planned) {
        if (!file.scratch.isEmpty())
            ::unlink(encoded(file.scratch).constData());
    }
}

void NewFiles::end_collecting()
{
    // The flag makes a second call do nothing. lay_down relies on that when it runs on another
    // thread, whose own collector must not be replaced.
    if (collecting) {
        set_write_collector(before);
        collecting = false;
    }
}

std::shared_ptr<const PendingFiles> NewFiles::pending() const
{
    auto files = std::make_shared<PendingFiles>();
    files->reserve(planned.size());
    for (const Planned &file : planned)
        files->insert(QDir::cleanPath(QFileInfo(file.path).absoluteFilePath()), file.entries);
    return files;
}

void NewFiles::redirect(const QString &fromPrefix, const QString &toPrefix)
{
    from = fromPrefix;
    to = toPrefix;
}

void NewFiles::collect(const QString &collected, const QVector<KeyText> &entries)
{
    // With from /a/ and to /b/, /a/x.ini is planned as /b/x.ini. The change applies while
    // collecting, so paths planned before a redirect keep theirs.
    const QString path = !from.isEmpty() && collected.startsWith(from) ? to + collected.mid(from.size()) : collected;
    auto found = index.constFind(path);
    if (found == index.constEnd()) {
        // Positions are stored, not pointers, because planned may move its elements as it grows.
        found = index.insert(path, planned.size());
        planned.append(Planned{path, {}, {}, {}, 0});
    }
    QVector<KeyText> &kept = planned[*found].entries;
    for (const KeyText &entry : entries) {
        // Keeps one entry per key in first-seen order: k=1, j=2, k=3 leaves k=3, j=2.
        auto same = std::find_if(kept.begin(), kept.end(), [&](const KeyText &k) { return k.key == entry.key; });
        if (same != kept.end())
            same->text = entry.text;
        else
            kept.append(entry);
    }
}

bool NewFiles::write_scratch(Planned &file)
{
    if (!kv_files::make_folders_for(file.path, "ini:")) {
        failedWith = errno;
        kv_files::report_write_failure("ini:", file.path, failedWith, "its folder cannot be created");
        return false;
    }
    const QString scratch = kv_files::scratch_name_beside(file.path);
    // Sync::Later leaves the data unflushed, so flush has to run before the move: otherwise a
    // crash could leave the final name on an empty or short file.
    if (!kv_files::create_file(scratch, file.text, kv_files::kModeFromUmask, kv_files::Sync::Later)) {
        failedWith = errno;
        kv_files::report_write_failure("ini:", file.path, failedWith);
        return false;
    }
    struct stat st {};
    ::lstat(encoded(scratch).constData(), &st);
    file.scratch = scratch;
    file.device = st.st_dev;
    return true;
}

// One flush of each file system that holds a scratch; where that fails, each
// scratch there is flushed on its own and those that fail are dropped.
void NewFiles::flush(QVector<Planned *> &files, Outcome &outcome)
{
    std::set<dev_t> failedDevices;
    std::set<dev_t> done;
    for (Planned *file : files) {
        if (!done.insert(file->device).second)
            continue;
        const int fd = ::open(encoded(file->scratch).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::syncfs(fd) != 0) {
            qWarning() << "ini: cannot flush the file system of" << file->scratch << std::strerror(errno)
                       << "- each new file is flushed on its own";
            failedDevices.insert(file->device);
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (failedDevices.empty())
        return;
    // Taken by reference so that a failed slot can be nulled here and removed after the loop,
    // without shifting the vector under the iteration.
    for (Planned *&file : files) {
        if (!failedDevices.count(file->device))
            continue;
        const int fd = ::open(encoded(file->scratch).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok) {
            failedWith = errno;
            kv_files::report_write_failure("ini:", file->path, failedWith);
            ::unlink(encoded(file->scratch).constData());
            file->scratch.clear();
            outcome.failed.append(file->path);
            file = nullptr;
        }
    }
    files.removeAll(nullptr);
}

bool NewFiles::move_into_place(Planned &file, Outcome &outcome)
{
    const QByteArray scratch = encoded(file.scratch);
    const QByteArray target = encoded(file.path);
    file.scratch.clear();
    if (!kv_files::holds_bytes(QFile::decodeName(scratch), file.text)) {
        failedWith = ENOSPC;
        kv_files::report_write_failure("ini:", file.path, ENOSPC, "the new copy does not hold what was written (disk full?)");
        ::unlink(scratch.constData());
        outcome.failed.append(file.path);
        return false;
    }
    // Never over a file that appeared meanwhile, nor between another
    // writer's look at the place and its move into it.
    const QMutexLocker turn(&write_turn());
    int moved = ::renameat2(AT_FDCWD, scratch.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // Kernels or file systems without the no-replace flag get a check followed by a rename. A
    // plain rename replaces its target, so the turn held above is what keeps other writers out of
    // the gap.
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        struct stat st {};
        if (::lstat(target.constData(), &st) == 0)
            errno = EEXIST;
        else
            moved = ::rename(scratch.constData(), target.constData());
    }
    if (moved == 0) {
        outcome.written.append(file.path);
        kv_files::report_write_success(file.path);
        return true;
    }
    const int error = errno;
    ::unlink(scratch.constData());
    if (error != EEXIST) {
        failedWith = error;
        kv_files::report_write_failure("ini:", file.path, error);
        outcome.failed.append(file.path);
    }
    return false;
}

NewFiles::Outcome NewFiles::lay_down()
{
    // From here write_texts no longer comes back to this collector and planned stops growing,
    // which keeps the pointers in batch and oneByOne valid.
    end_collecting();
    Outcome outcome;
    QVector<Planned *> batch;
    QVector<Planned *> oneByOne;
    for (Planned &file : planned) {
        const std::optional<QByteArray> text = new_file_text(file.entries);
        if (!text) {
            oneByOne.append(&file);
            continue;
        }
        file.text = *text;
        if (write_scratch(file))
            batch.append(&file);
        else
            outcome.failed.append(file.path);
    }
    if (!batch.isEmpty()) {
        flush(batch, outcome);
        QVector<Planned *> placed;
        for (Planned *file : batch) {
            if (move_into_place(*file, outcome))
                placed.append(file);
        }
        // The new names themselves.
        std::set<dev_t> done;
        for (Planned *file : placed) {
            if (!done.insert(file->device).second)
                continue;
            // A sync through the folder makes the renames durable, once per device. The outcome
            // does not depend on it, as the files are already in place.
            const int fd = ::open(encoded(QFileInfo(file->path).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                ::syncfs(fd);
                ::close(fd);
            }
        }
    }
    // Texts of another form go through Qt's writer, one file at a time.
    for (Planned *file : oneByOne) {
        struct stat st {};
        if (::lstat(encoded(file->path).constData(), &st) == 0)
            continue;
        if (write_texts(file->path, file->entries))
            outcome.written.append(file->path);
        else
            outcome.failed.append(file->path);
    }
    // A write_texts failure adds to failed without setting failedWith, so error may be 0 while
    // failed is not empty.
    outcome.error = failedWith;
    return outcome;
}

} // namespace kv_ini

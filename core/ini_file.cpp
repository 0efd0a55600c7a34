#include "core/ini_file.h"

#include "core/regular_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAtomicInteger>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kv_ini {

namespace {

using kv_files::FileKind;
using kv_files::FileRead;
using kv_files::Links;

constexpr mode_t kOwnerOnly = 0600;
// The name of the private temporary folder, before "-<pid>-XXXXXX".
const QLatin1String kPrivatePrefix("kv-pellix-engine");

// How a file is read and written: ordinary files follow links and keep their
// mode; secret files refuse links and are always 0600.
struct Access {
    Links links = Links::Follow;
    mode_t mode = kv_files::kModeFromUmask;
};

constexpr Access kOrdinary{};
constexpr Access kSecret{Links::Refuse, kOwnerOnly};

using Carried = QVector<QPair<QString, QVariant>>;

// An unquoted value with commas parses as a list: give back the text it was.
QString value_text(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// True when every line is blank, a comment, a [section] or a key=value line and
// the file holds no NUL byte: what a whole INI file looks like.
bool looks_whole(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    const QByteArray bom("\xEF\xBB\xBF");
    const QList<QByteArray> lines = (bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes).split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return false;
            continue;
        }
        if (line.indexOf('=') <= 0)
            return false;
    }
    return true;
}

// Why the file cannot be taken as it is; "" for a sound (or missing) file.
QString damage_of(const FileRead &file)
{
    switch (file.kind) {
    case FileKind::Missing:
        return QString();
    case FileKind::Regular:
        if (file.tooLarge)
            return QStringLiteral("larger than %1 bytes (%2)").arg(kMaxFileBytes).arg(file.size);
        return looks_whole(file.bytes) ? QString() : QStringLiteral("damaged (cut off or binary junk)");
    default:
        return kv_files::kind_text(file.kind);
    }
}

// What can be parsed of a file: the whole of it, unless it was never read.
bool parsable(const FileRead &file)
{
    return file.kind == FileKind::Regular && !file.tooLarge;
}

FileRead inspect(const QString &path, const Access &access)
{
    return kv_files::read_regular_file(path, kMaxFileBytes, access.links);
}

// The file a write lands in: ordinary files may be links (profiles kept in a
// synced folder), and the link stays; a secret file is its own path.
QString write_target(const QString &path, const Access &access)
{
    QFileInfo info(path);
    if (access.links == Links::Refuse)
        return info.absoluteFilePath();
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool lexists(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The first of <file>.corrupt, <file>.corrupt.1, ... that is not taken: an
// earlier copy is never overwritten.
QString free_aside_name(const QString &target)
{
    const QString base = target + QStringLiteral(".corrupt");
    QString name = base;
    for (int n = 1; lexists(name); ++n)
        name = base + QLatin1Char('.') + QString::number(n);
    return name;
}

// Keeps the damaged file under a free .corrupt name. A regular file stays in
// place as well (a hard link, or a copy) until the rewrite replaces it; a FIFO
// or device node is moved aside. "" when it could not be kept.
QString keep_aside(const QString &target, const FileRead &file)
{
    const QString aside = free_aside_name(target);
    const QByteArray from = QFile::encodeName(target);
    const QByteArray to = QFile::encodeName(aside);
    if (file.kind == FileKind::Regular) {
        if (::link(from.constData(), to.constData()) == 0 || QFile::copy(target, aside))
            return aside;
    } else if (::rename(from.constData(), to.constData()) == 0) {
        return aside;
    }
    qWarning() << "ini: cannot keep damaged file" << target << "as" << aside << std::strerror(errno);
    return QString();
}

// Puts a copy kept aside back where it was after a rewrite that failed.
void undo_keep_aside(const QString &target, const QString &aside, const FileRead &file)
{
    if (file.kind == FileKind::Regular)
        QFile::remove(aside);
    else
        ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData());
}

// Text a person or another tool wrote in plain UTF-8 (Qt's own writer escapes
// every character past ASCII): bytes past ASCII that are valid UTF-8.
bool raw_utf8(const QByteArray &bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Qt's settings know a file by its name, size and time, the time to the
// millisecond while the file system's clock ticks coarser: a file rewritten
// with the same size within one tick would read as it was before. So INI
// bytes are read under a name no settings object has seen, in a folder of the
// process's own (0700, "kv-pellix-engine-<pid>-XXXXXX" in the temporary
// folder; the copy is 0600 and goes once read). "" when no copy could be made.
// The folders that killed runs left behind go when the first copy is made.
QString fresh_copy(const QByteArray &bytes)
{
    static const QString tmp = QDir::tempPath();
    static const bool swept = !kv_files::remove_dead_private_folders(tmp, kPrivatePrefix).isEmpty();
    static const QTemporaryDir folder(kv_files::private_folder_template(tmp, kPrivatePrefix));
    Q_UNUSED(swept);
    static QAtomicInteger<quint64> next;
    if (!folder.isValid())
        return QString();
    const QString copy = folder.path() + QStringLiteral("/r") + QString::number(next.fetchAndAddRelaxed(1)) + QStringLiteral(".ini");
    if (!kv_files::create_file(copy, bytes, kOwnerOnly, kv_files::Sync::Later))
        return QString();
    return copy;
}

// Runs `read` on Qt's settings of INI bytes, read as UTF-8 when `utf8` (Qt's
// escapes read as ever). False when the bytes could not be put under a new
// name; nothing is read then.
template <class Read>
bool read_bytes(const QByteArray &bytes, bool utf8, Read &&read)
{
    const QString copy = fresh_copy(bytes);
    if (copy.isEmpty())
        return false;
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (utf8)
            settings.setIniCodec("UTF-8");
        read(settings);
    }
    QFile::remove(copy);
    return true;
}

// Every key of INI bytes.
std::optional<Carried> keys_of(const QByteArray &bytes, bool utf8)
{
    Carried keys;
    const bool read = read_bytes(bytes, utf8, [&keys](const QSettings &settings) {
        const QStringList names = settings.allKeys();
        for (const QString &key : names)
            keys.append({key, settings.value(key)});
    });
    if (!read)
        return std::nullopt;
    return keys;
}

// Whether Qt's settings hold `key` with the text `text`.
bool holds_text(const QSettings &settings, const QString &key, const QString &text)
{
    return settings.contains(key) && value_text(settings.value(key)) == text;
}

// A sound file that already holds every entry: writing would change nothing.
// Read from the bytes just read, so that no stale view of the file answers.
bool unchanged_by(const FileRead &old, const QVector<KeyText> &entries)
{
    if (old.kind != FileKind::Regular || !damage_of(old).isEmpty())
        return false;
    bool holds = true;
    const bool read = read_bytes(old.bytes, false, [&holds, &entries](const QSettings &settings) {
        for (const KeyText &entry : entries) {
            if (!holds_text(settings, entry.key, entry.text)) {
                holds = false;
                return;
            }
        }
    });
    return read && holds;
}

// Whether the scratch file, read afresh, holds every key with the text the
// writer meant. Qt's settings know a file by its size and time and may answer
// from memory: the check reads the file under a second name of its own, or,
// with no hard links here, the bytes read back from it under a fresh name.
bool scratch_holds(const QString &scratch, const QByteArray &written, const QMap<QString, QString> &meant)
{
    auto holdsMeant = [&meant](const QSettings &settings) {
        for (auto it = meant.begin(); it != meant.end(); ++it) {
            if (!holds_text(settings, it.key(), it.value()))
                return false;
        }
        return true;
    };
    const QString second = kv_files::scratch_name_beside(scratch);
    if (::link(QFile::encodeName(scratch).constData(), QFile::encodeName(second).constData()) != 0) {
        bool holds = false;
        const bool read = read_bytes(written, false, [&](const QSettings &settings) { holds = holdsMeant(settings); });
        return read && holds;
    }
    bool holds = false;
    {
        const QSettings check(second, QSettings::IniFormat);
        holds = holdsMeant(check);
    }
    ::unlink(QFile::encodeName(second).constData());
    return holds;
}

// Builds the new file under the scratch name: the old text, the carried keys
// and the new entries. Qt's settings object only ever sees the scratch name,
// so its process-wide cache holds nothing of the real file that a failed save
// could leave behind. The result must pass the damage check and hold every
// key the writer held: on a full disk Qt's save can end with an empty or cut
// file and report no error.
// What a write left in a file: its bytes and every key with its text.
struct Contents {
    QByteArray bytes;
    QMap<QString, QString> keys;
};

bool build_scratch(const QString &scratch, const QByteArray &start, mode_t mode, const Carried &carried,
                   const QVector<KeyText> &entries, Contents &made)
{
    // Qt's settings write the whole file again below and sync it there.
    if (!kv_files::create_file(scratch, start, mode, kv_files::Sync::Later)) {
        if (!kv_files::is_space_error(kv_files::write_error_at(scratch, errno)))   // said with the file's name
            qWarning() << "ini: cannot create" << scratch << std::strerror(errno);
        return false;
    }
    QSettings::Status status;
    QMap<QString, QString> meant;
    {
        QSettings settings(scratch, QSettings::IniFormat);
        for (const auto &entry : carried)
            settings.setValue(entry.first, entry.second);
        for (const KeyText &entry : entries)
            settings.setValue(entry.key, entry.text);
        settings.sync();
        status = settings.status();
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            meant.insert(key, value_text(settings.value(key)));
    }
    // Once Qt's reader complained about a file it keeps saying FormatError and
    // cannot tell a failed write any more: the file itself decides.
    bool ok = status == QSettings::NoError || status == QSettings::FormatError;
    FileRead written;
    if (ok) {
        written = kv_files::read_regular_file(scratch, kMaxFileBytes, Links::Refuse);
        ok = parsable(written) && looks_whole(written.bytes) && (meant.isEmpty() || !written.bytes.isEmpty());
    }
    if (ok && !scratch_holds(scratch, written.bytes, meant)) {
        qInfo() << "ini: the new copy" << scratch << "does not hold what was written (disk full?)";
        ok = false;
    }
    if (!ok) {
        QFile::remove(scratch);
        return false;
    }
    made = Contents{written.bytes, meant};
    return true;
}

// Writers of this process take turns: each starts from the file the one before
// it left, so that two threads writing different keys of one file lose none.
QMutex &write_lock()
{
    static QMutex lock;
    return lock;
}

// The files this process wrote last, as each stood right after the write:
// while a file still stands so (the same device, inode and size, and the same
// modification and change times to the nanosecond), it holds what was written,
// and the next write starts from that without reading the file back. Another
// writer's change gives the file a new inode (a file moved over it) or a new
// change time (written in place, its mode or times set); the change time
// follows the clock, and the file is looked at right after the rename, so
// that each later change tells. Under the write lock.
struct Stood {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime {};
    struct timespec ctime {};
    mode_t mode = 0;
    Contents contents;
};
constexpr int kFilesRemembered = 32;

QHash<QString, Stood> &written_files()
{
    static QHash<QString, Stood> files;
    return files;
}

bool same_time(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What the file holds when it stands as this process left it.
const Contents *as_written(const QString &target)
{
    const auto it = written_files().constFind(target);
    if (it == written_files().cend())
        return nullptr;
    struct stat st {};
    const Stood &was = *it;
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != was.dev ||
        st.st_ino != was.ino || st.st_size != was.size || !same_time(st.st_mtim, was.mtime) ||
        !same_time(st.st_ctim, was.ctime) || (st.st_mode & 07777) != was.mode) {
        written_files().remove(target);
        return nullptr;
    }
    return &it->contents;
}

void remember_written(const QString &target, Contents contents)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != contents.bytes.size()) {
        written_files().remove(target);
        return;
    }
    if (written_files().size() >= kFilesRemembered && !written_files().contains(target))
        written_files().clear();
    written_files().insert(target, Stood{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim,
                                         mode_t(st.st_mode & 07777), std::move(contents)});
}

// A key as Qt's settings name it: no "/" at either end, none doubled.
QString settings_key(const QString &key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (out.isEmpty() || out.endsWith(QLatin1Char('/'))))
            continue;
        out += c;
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// Whether every entry already stands in the keys with its text.
bool holds_all(const QMap<QString, QString> &keys, const QVector<KeyText> &entries)
{
    return std::all_of(entries.begin(), entries.end(), [&keys](const KeyText &entry) {
        const auto it = keys.constFind(settings_key(entry.key));
        return it != keys.cend() && *it == entry.text;
    });
}

// Where a write lands, what stands there now and whether it is damage.
struct WritePlan {
    QString target;
    FileRead old;
    QString damage; // "" for a sound or missing file
    bool keepAside = false;
};

std::optional<WritePlan> plan_write(const QString &path, const Access &access)
{
    WritePlan plan;
    plan.target = write_target(path, access);
    plan.old = inspect(plan.target, access);
    const QString own = QFileInfo(path).absoluteFilePath();
    switch (plan.old.kind) {
    case FileKind::Unreadable:
        qWarning() << "ini: cannot read" << plan.target << "- not written";
        return std::nullopt;
    case FileKind::Link:
        qWarning() << "ini: refused the symbolic link at" << plan.target << "- a regular file is written in its place";
        return plan;
    case FileKind::Folder:
        // Nothing to keep aside; the rename over it fails below.
        return plan;
    case FileKind::Other:
        if (plan.target != own) {
            // A link that leads to no regular file: what it leads to is left
            // alone, the link itself is set aside.
            plan.damage = QStringLiteral("a symbolic link to ") + damage_of(plan.old);
            plan.target = own;
            plan.old = FileRead();
            plan.old.kind = FileKind::Link;
            plan.keepAside = true;
            return plan;
        }
        break;
    default:
        break;
    }
    plan.damage = damage_of(plan.old);
    plan.keepAside = !plan.damage.isEmpty();
    return plan;
}

thread_local WriteCollector *t_collector = nullptr;

QMutex &pending_lock()
{
    static QMutex lock;
    return lock;
}

std::shared_ptr<const PendingFiles> &pending_files()
{
    static std::shared_ptr<const PendingFiles> files;
    return files;
}

// "/Setting/effect", "Setting//effect/" and "Setting/effect" name one key.
QString plain_key(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The entries of a file not yet laid down at `path`, the last text of each key
// kept; nullopt when none is pending there.
std::optional<QHash<QString, QString>> pending_at(const QString &path)
{
    std::shared_ptr<const PendingFiles> files;
    {
        const QMutexLocker locker(&pending_lock());
        files = pending_files();
    }
    if (!files)
        return std::nullopt;
    const auto found = files->constFind(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (found == files->constEnd())
        return std::nullopt;
    QHash<QString, QString> texts;
    for (const KeyText &entry : *found)
        texts.insert(plain_key(entry.key), entry.text);
    return texts;
}

bool write_file(const QString &path, const QVector<KeyText> &entries, const Access &access)
{
    if (path.isEmpty())
        return false;
    if (t_collector && access.links == Links::Follow) {
        t_collector->collect(path, entries);
        return true;
    }
    const QMutexLocker turn(&write_lock());
    if (!kv_files::make_folders_for(path, "ini:")) {
        qWarning() << "ini: cannot create folder for" << path;
        return false;
    }
    // An ordinary file as this process left it is not read back.
    const bool ordinary = access.links == Links::Follow && access.mode == kv_files::kModeFromUmask;
    const QString known = ordinary ? write_target(path, access) : QString();
    const Contents *kept = ordinary ? as_written(known) : nullptr;
    if (kept && holds_all(kept->keys, entries))
        return true;
    std::optional<WritePlan> plan;
    if (kept) {
        plan = WritePlan{};
        plan->target = known;
        plan->old.kind = FileKind::Regular;
        plan->old.bytes = kept->bytes;
        plan->old.size = kept->bytes.size();
        plan->old.mode = written_files().value(known).mode;
    } else {
        plan = plan_write(path, access);
    }
    if (!plan)
        return false;
    const QString &target = plan->target;
    const FileRead &old = plan->old;
    // Nothing to change: the file stays as it is, its time included.
    if (!kept && !plan->keepAside && unchanged_by(old, entries))
        return true;
    written_files().remove(target);

    // A sound file is the start of the new one; of a damaged one only what
    // Qt's reader makes of it is carried over; a file still to be laid down
    // starts from what it will hold.
    QByteArray start;
    Carried carried;
    std::optional<Carried> utf8;
    const std::optional<QHash<QString, QString>> pending =
        old.kind == FileKind::Missing && access.links == Links::Follow ? pending_at(target) : std::nullopt;
    if (pending) {
        for (auto it = pending->begin(); it != pending->end(); ++it)
            carried.append({it.key(), it.value()});
    } else if (parsable(old) && !plan->keepAside && raw_utf8(old.bytes))
        utf8 = keys_of(old.bytes, true);
    if (utf8) {
        // Plain UTF-8 text is carried as text: the new file holds it in Qt's
        // escapes, as every file this program writes.
        carried = *utf8;
    } else if (parsable(old) && !plan->keepAside) {
        start = old.bytes;
    } else if (parsable(old)) {
        if (std::optional<Carried> readable = keys_of(old.bytes, false))
            carried = *readable;
    }
    const mode_t mode = access.mode != kv_files::kModeFromUmask ? access.mode
        : parsable(old)                                          ? old.mode
                                                                 : kv_files::kModeFromUmask;

    const QString scratch = kv_files::scratch_name_beside(target);
    Contents made;
    bool built = build_scratch(scratch, start, mode, carried, entries, made);
    if (!built && !carried.isEmpty()) {
        qWarning() << "ini: what could be read of" << target << "makes no sound file; only the new keys are kept";
        built = build_scratch(scratch, QByteArray(), mode, {}, entries, made);
    }
    if (!built) {
        kv_files::report_write_failure("ini:", target, kv_files::write_error_at(target, errno));
        return false;
    }

    QString aside;
    if (plan->keepAside) {
        aside = keep_aside(target, old);
        if (aside.isEmpty()) {
            QFile::remove(scratch);
            return false;
        }
    }
    if (::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target).constData()) != 0) {
        kv_files::report_write_failure("ini:", target, errno);
        QFile::remove(scratch);
        if (!aside.isEmpty())
            undo_keep_aside(target, aside, old);
        return false;
    }
    if (plan->keepAside)
        qWarning() << "ini:" << target << "was" << qUtf8Printable(plan->damage) << "- kept as" << aside << "and rewritten";
    if (ordinary)
        remember_written(target, std::move(made));
    kv_files::report_write_success(target);
    return true;
}

QStringList read_file(const QString &path, const QStringList &keys, const Access &access)
{
    QStringList texts;
    texts.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        texts.append(QString());
    if (path.isEmpty())
        return texts;
    const FileRead file = inspect(path, access);
    if (file.kind == FileKind::Missing) {
        const std::optional<QHash<QString, QString>> pending =
            access.links == Links::Follow ? pending_at(path) : std::nullopt;
        if (pending) {
            for (int i = 0; i < keys.size(); ++i)
                texts[i] = pending->value(plain_key(keys.at(i)));
        }
        return texts;
    }
    if (file.kind == FileKind::Link) {
        qWarning() << "ini: refused the symbolic link at" << path << "- read as empty";
        return texts;
    }
    const QString damage = damage_of(file);
    if (!parsable(file)) {
        qWarning() << "ini:" << path << "is" << qUtf8Printable(damage) << "- read as empty";
        return texts;
    }
    if (!damage.isEmpty())
        qWarning() << "ini:" << path << "is" << qUtf8Printable(damage) << "- keys read as far as they parse";
    const bool utf8 = raw_utf8(file.bytes);
    auto take = [&texts, &keys](const QSettings &settings) {
        for (int i = 0; i < keys.size(); ++i)
            texts[i] = value_text(settings.value(keys.at(i)));
    };
    if (!read_bytes(file.bytes, utf8, take)) {
        // No scratch copy (no temporary folder): the file itself, as Qt
        // remembers it.
        QSettings settings(path, QSettings::IniFormat);
        if (utf8)
            settings.setIniCodec("UTF-8");
        take(settings);
    }
    return texts;
}

} // namespace

void set_pending_files(std::shared_ptr<const PendingFiles> files)
{
    const QMutexLocker locker(&pending_lock());
    pending_files() = std::move(files);
}

QStringList pending_names_in(const QString &folder)
{
    std::shared_ptr<const PendingFiles> files;
    {
        const QMutexLocker locker(&pending_lock());
        files = pending_files();
    }
    QStringList names;
    if (!files)
        return names;
    const QString prefix = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    for (auto it = files->begin(); it != files->end(); ++it) {
        const QString name = it.key().mid(prefix.size());
        if (it.key().startsWith(prefix) && !name.contains(QLatin1Char('/')) && !lexists(it.key()))
            names.append(name);
    }
    return names;
}

QMutex &write_turn()
{
    return write_lock();
}

WriteCollector *set_write_collector(WriteCollector *collector)
{
    WriteCollector *before = t_collector;
    t_collector = collector;
    return before;
}

bool is_safe_path_component(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QStringList read_texts(const QString &path, const QStringList &keys)
{
    return read_file(path, keys, kOrdinary);
}

QString read_text(const QString &path, const QString &key)
{
    return read_texts(path, {key}).value(0);
}

bool write_texts(const QString &path, const QVector<KeyText> &entries)
{
    return write_file(path, entries, kOrdinary);
}

bool write_text(const QString &path, const QString &key, const QString &text)
{
    return write_texts(path, {{key, text}});
}

QString read_secret_text(const QString &path, const QString &key)
{
    return read_file(path, {key}, kSecret).value(0);
}

bool write_secret_texts(const QString &path, const QVector<KeyText> &entries)
{
    return write_file(path, entries, kSecret);
}

bool write_secret_text(const QString &path, const QString &key, const QString &text)
{
    return write_secret_texts(path, {{key, text}});
}

} // namespace kv_ini

#include "core/installation_keys.h"

#include "core/regular_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <cstdio>

namespace kv_keys {

namespace {

constexpr mode_t kOwnerOnly = 0600;
// A key file holds a few lines of "name=16 hex digits".
constexpr qint64 kMaxKeyFileBytes = 64 * 1024;

struct StoredKeys {
    QMap<QString, quint64> keys;
    bool rewrite = false; // not a regular 0600 file: written anew in its place
};

// Lines of "name=16 hex digits"; anything else is skipped. Nothing when the
// file exists but cannot be read (its keys must not be replaced). The file is
// never opened through a symbolic link.
std::optional<StoredKeys> read_keys(const QString &path)
{
    using kv_files::FileKind;
    StoredKeys stored;
    const kv_files::FileRead file = kv_files::read_regular_file(path, kMaxKeyFileBytes, kv_files::Links::Refuse);
    switch (file.kind) {
    case FileKind::Missing:
        return stored;
    case FileKind::Regular:
        break;
    case FileKind::Link:
    case FileKind::Other:
        qWarning() << "installation_key()" << path << "is" << kv_files::kind_text(file.kind)
                   << "- refused, a regular file is written in its place";
        stored.rewrite = true;
        return stored;
    default:
        return std::nullopt;
    }
    if (file.tooLarge) {
        qWarning() << "installation_key()" << path << "is larger than" << kMaxKeyFileBytes << "bytes - not read";
        return std::nullopt;
    }
    stored.rewrite = file.mode != kOwnerOnly;
    const QList<QByteArray> lines = file.bytes.split('\n');
    for (const QByteArray &line : lines) {
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        bool ok = false;
        const quint64 value = line.mid(eq + 1).trimmed().toULongLong(&ok, 16);
        if (ok)
            stored.keys.insert(QString::fromLatin1(line.left(eq).trimmed()), value);
    }
    return stored;
}

// Written under a new name, mode 0600 set on its own descriptor, and renamed
// over the path: a link there is replaced, never followed.
bool write_keys(const QString &path, const QMap<QString, quint64> &keys)
{
    if (!kv_files::make_folders_for(path, "installation_key():"))
        return false;
    QByteArray text;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        text += it.key().toLatin1() + '=' + QByteArray::number(it.value(), 16).rightJustified(16, '0') + '\n';
    return kv_files::replace_file(path, text, kOwnerOnly);
}

} // namespace

QString key_file_path(const QString &root)
{
    return root + QStringLiteral("/system/installation_keys");
}

std::optional<quint64> installation_key(const QString &root, const QString &name)
{
    if (!QDir::isAbsolutePath(root)) {
        qWarning() << "installation_key() no profile root yet:" << root;
        return std::nullopt;
    }
    const QString path = key_file_path(root);
    const auto stored = read_keys(path);
    if (!stored) {
        qWarning() << "installation_key() cannot read" << path;
        return std::nullopt;
    }
    QMap<QString, quint64> keys = stored->keys;
    const auto found = keys.constFind(name);
    if (found != keys.constEnd() && found.value() != 0) {
        // A file that others could read gets the owner-only mode by being
        // written anew, never by a mode change through its path.
        if (stored->rewrite && !write_keys(path, keys))
            qWarning() << "installation_key() cannot restrict" << path;
        return found.value();
    }

    quint64 key = 0;
    while (key == 0)
        key = QRandomGenerator::system()->generate64();
    keys.insert(name, key);
    if (!write_keys(path, keys)) {
        qWarning() << "installation_key() cannot store the key" << name << "in" << path;
        return std::nullopt;
    }
    return key;
}

} // namespace kv_keys

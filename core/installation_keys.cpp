#include "core/installation_keys.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSaveFile>

namespace kv_keys {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Lines of "name=16 hex digits"; anything else is skipped. Nothing when the
// file exists but cannot be read (its keys must not be replaced).
std::optional<QMap<QString, quint64>> read_keys(const QString &path)
{
    QMap<QString, quint64> keys;
    QFile file(path);
    if (!file.exists())
        return keys;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        bool ok = false;
        const quint64 value = line.mid(eq + 1).trimmed().toULongLong(&ok, 16);
        if (ok)
            keys.insert(QString::fromLatin1(line.left(eq).trimmed()), value);
    }
    return keys;
}

bool write_keys(const QString &path, const QMap<QString, quint64> &keys)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerOnly);
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        file.write(it.key().toLatin1() + '=' + QByteArray::number(it.value(), 16).rightJustified(16, '0') + '\n');
    }
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, kOwnerOnly);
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
    QMap<QString, quint64> keys = *stored;
    if (QFileInfo::exists(path) && QFileInfo(path).permissions() != kOwnerOnly)
        QFile::setPermissions(path, kOwnerOnly);
    const auto found = keys.constFind(name);
    if (found != keys.constEnd() && found.value() != 0)
        return found.value();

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

bool restrict_to_owner(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return QFile::setPermissions(path, kOwnerOnly);
}

} // namespace kv_keys

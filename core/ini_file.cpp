#include "core/ini_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

namespace kv_ini {

namespace {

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

bool is_damaged(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !looks_whole(file.readAll());
}

// A damaged file is copied aside and replaced by what could be read of it, so
// that the write below starts from a file that parses.
bool replace_damaged_file(const QString &path)
{
    QVector<QPair<QString, QVariant>> readable;
    {
        QSettings damaged(path, QSettings::IniFormat);
        const QStringList keys = damaged.allKeys();
        for (const QString &key : keys)
            readable.append({key, damaged.value(key)});
    }
    const QString aside = path + QStringLiteral(".corrupt");
    QFile::remove(aside);
    if (!QFile::copy(path, aside) || !QFile::remove(path)) {
        qWarning() << "ini: cannot set aside damaged file" << path;
        return false;
    }
    qWarning() << "ini: damaged file kept as" << aside << "and rewritten";
    QSettings fresh(path, QSettings::IniFormat);
    for (const auto &entry : readable)
        fresh.setValue(entry.first, entry.second);
    return true;
}

// Whether the file on disk holds every entry. Read from a copy under a new name,
// so that nothing remembered about the file takes part.
bool file_holds(const QString &path, const QVector<KeyText> &entries)
{
    QTemporaryDir scratch;
    const QString copy = scratch.path() + QStringLiteral("/check.ini");
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return false;
    QSettings check(copy, QSettings::IniFormat);
    for (const KeyText &entry : entries) {
        if (!check.contains(entry.key) || value_text(check.value(entry.key)) != entry.text)
            return false;
    }
    return true;
}

// A whole file that already holds every entry: writing would change nothing.
// Qt's view of the file answers most writes at once; an unchanged answer is
// confirmed on the file itself.
bool unchanged_by(const QString &path, const QVector<KeyText> &entries)
{
    if (!QFileInfo(path).isFile())
        return false;
    {
        const QSettings known(path, QSettings::IniFormat);
        for (const KeyText &entry : entries) {
            if (!known.contains(entry.key) || value_text(known.value(entry.key)) != entry.text)
                return false;
        }
    }
    return !is_damaged(path) && file_holds(path, entries);
}

} // namespace

bool is_safe_path_component(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QStringList read_texts(const QString &path, const QStringList &keys)
{
    QStringList texts;
    texts.reserve(keys.size());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        for (int i = 0; i < keys.size(); ++i)
            texts.append(QString());
        return texts;
    }
    QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : keys)
        texts.append(value_text(settings.value(key)));
    return texts;
}

QString read_text(const QString &path, const QString &key)
{
    return read_texts(path, {key}).value(0);
}

bool write_texts(const QString &path, const QVector<KeyText> &entries)
{
    if (path.isEmpty())
        return false;
    // Nothing to change: the file stays as it is, its time included.
    if (unchanged_by(path, entries))
        return true;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        qWarning() << "ini: cannot create folder for" << path;
        return false;
    }

    if (info.exists() && is_damaged(path) && !replace_damaged_file(path))
        return false;

    QSettings settings(path, QSettings::IniFormat);
    for (const KeyText &entry : entries)
        settings.setValue(entry.key, entry.text);
    settings.sync();
    const QSettings::Status status = settings.status();
    // Once Qt's reader complained about a file it keeps saying FormatError and
    // cannot tell a failed write any more: then the file itself is checked.
    if (status == QSettings::NoError || (status == QSettings::FormatError && file_holds(path, entries)))
        return true;
    qWarning() << "ini: cannot write" << path << "status" << status;
    return false;
}

bool write_text(const QString &path, const QString &key, const QString &text)
{
    return write_texts(path, {{key, text}});
}

} // namespace kv_ini

#include "services/profile_text_file.h"

#include "core/regular_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kv_services {

namespace {

bool is_plain_file(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink();
}

} // namespace

std::optional<QString> read_text_file(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (!is_plain_file(info)) {
        qWarning() << "read_text_file() not a regular file:" << path;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "read_text_file() cannot read" << path << file.errorString();
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

bool write_latin1_file(const QString &path, const QString &text)
{
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !is_plain_file(info)) {
        qWarning() << "write_latin1_file() not a regular file, left alone:" << path;
        return false;
    }
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Confirmed before it replaces the file (a full disk leaves the old one);
    // a file there keeps its mode.
    struct stat st {};
    const bool there = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    return kv_files::replace_file(path, text.toLatin1(), there ? mode_t(st.st_mode & 07777) : kv_files::kModeFromUmask);
}

bool remove_file(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

} // namespace kv_services

/*
 * Builds the store's file paths from a folder, a profile and a name, and leaves placing them below
 * the root to kv_store. Folder and profile elements are checked before they are joined, and a
 * refusal comes back as an empty path that callers have to expect. Sub-paths are passed on as
 * given, since they may hold slashes.
 */
#include "core/readini.h"

#include "core/device_catalogue.h"
#include "core/ini_file.h"
#include "core/store_root.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace {

// A device type with no profile bound has an empty profile name, and every
// save of its pages is refused: that is said once per folder and start.
bool first_unbound_refusal(const QString &folder)
{
    // Shared by all threads, so the lookup and the insert happen under one lock; otherwise two
    // threads could both report the same folder.
    static QMutex lock;
    static QSet<QString> said;
    const QMutexLocker locker(&lock);
    if (said.contains(folder))
        return false;
    said.insert(folder);
    return true;
}

} // namespace

readini::readini(QObject *parent)
    : QObject(parent)
{
}

QString readini::root()
{
    return kv_store::root();
}

QString readini::get_device_folder(int type)
{
    return kv_catalogue::device_folder(type);
}

QString readini::profile_file_path(const QString &folder, const QString &profile, const QString &subPath)
{
    if (!kv_ini::is_safe_path_component(folder) || !kv_ini::is_safe_path_component(profile)) {
        // A non-empty refused profile is logged each time. The short circuit also keeps such a
        // refusal from using up the folder's single message for an empty name.
        if (!profile.isEmpty() || first_unbound_refusal(folder))
            qWarning() << "readini: refused profile path, folder" << folder << "profile" << profile;
        return QString();
    }
    return kv_store::path_below_root(folder + QStringLiteral("/PROFILE/") + profile + QLatin1Char('/') + subPath);
}

QString readini::device_file_path(const QString &folder, const QString &name)
{
    if (!kv_ini::is_safe_path_component(folder)) {
        qWarning() << "readini: refused device folder" << folder;
        return QString();
    }
    return kv_store::path_below_root(folder + QStringLiteral("/system/") + name);
}

QString readini::system_file_path(const QString &name)
{
    return kv_store::path_below_root(QStringLiteral("system/") + name);
}

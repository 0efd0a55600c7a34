#include "core/readini.h"

#include "core/device_catalogue.h"
#include "core/ini_file.h"
#include "core/process_globals.h"

#include <QDebug>

readini::readini(QObject *parent)
    : QObject(parent)
{
}

QString readini::get_device_folder(int type)
{
    return kv_catalogue::device_folder(type);
}

QString readini::profile_file_path(const QString &folder, const QString &profile, const QString &subPath)
{
    if (!kv_ini::is_safe_path_component(folder) || !kv_ini::is_safe_path_component(profile)) {
        qWarning() << "readini: refused profile path, folder" << folder << "profile" << profile;
        return QString();
    }
    return data_root + QLatin1Char('/') + folder + QStringLiteral("/PROFILE/") + profile + QLatin1Char('/') + subPath;
}

QString readini::device_file_path(const QString &folder, const QString &name)
{
    if (!kv_ini::is_safe_path_component(folder)) {
        qWarning() << "readini: refused device folder" << folder;
        return QString();
    }
    return data_root + QLatin1Char('/') + folder + QStringLiteral("/system/") + name;
}

QString readini::system_file_path(const QString &name)
{
    return data_root + QStringLiteral("/system/") + name;
}

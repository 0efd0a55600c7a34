/*
 * Creates a profile folder from an exported file in two layers: the type's default profile is
 * copied, then the file's sections are written over it. Device folder, name and existing target
 * are checked before the first write, so a refusal leaves the disk unchanged.
 */
#include "app/profile_import.h"

#include "app/main_left_profile.h"
#include "core/ini_file.h"
#include "core/profile_layouts.h"
#include "core/readini.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace profile_import {

// Cut at the first dot, not the last: "Game.v2.ini" gives "Game".
QString profile_name_of(const QString &path)
{
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

bool is_importable_name(const QString &name)
{
    if (!kv_ini::is_safe_path_component(name))
        return false;
    return !kv_profile::has_forbidden_name_character(name);
}

Outcome import_file(const QString &path, const QString &name)
{
    readini store;
    const int type = store.read_inport_ini_file_type(path, name);
    const QString profiles = main_left_profile::profile_root_of(type);
    if (profiles.isEmpty()) {
        qWarning() << "profile import: refused, no device folder for type" << type << "in" << path;
        return Outcome::Refused;
    }
    if (!is_importable_name(name)) {
        qWarning() << "profile import: refused, not a profile name:" << name;
        return Outcome::Refused;
    }
    const QString target = profiles + QLatin1Char('/') + name;
    const QFileInfo existing(target);
    // exists() follows links and is false for one whose target is gone; isSymLink() catches that
    // case, so nothing is written through it.
    if (existing.exists() || existing.isSymLink()) {
        qDebug() << "profile import: profile exists, nothing imported:" << target;
        return Outcome::Exists;
    }
    const QString defaults = main_left_profile::default_profile_of(type);
    // Must precede the file's sections, or the defaults would replace the imported values.
    if (!main_left_profile::copy_folder(defaults, target))
        qWarning() << "profile import: could not copy" << defaults << "to" << target;
    if (!store.readinport_ini_file(path, name))
        qWarning() << "profile import: not every section of" << path << "was written to" << target;
    return Outcome::Imported;
}

} // namespace profile_import

// Per-profile key-macro tables: PROFILE/<profile>/macro/macro_file.ini.
#include "core/readini.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>

namespace {

// Reads and writes a profile's key-macro table as one batch of "/Setting/..." keys. Both
// directions take their keys from kKeyMacroKeys, so a list read back has that order. The readers
// differ only in where the device type comes from: one takes it as an argument, the others fix it,
// and all end in read_key_macro_table().
const QString kKeyMacroFile = QStringLiteral("macro/macro_file.ini");

// Result i belongs to names[i]; callers tell the values apart by that position alone.
template <std::size_t N>
QStringList setting_keys(const std::array<const char *, N> &names)
{
    QStringList keys;
    for (const char *name : names)
        keys.append(QStringLiteral("/Setting/") + QLatin1String(name));
    return keys;
}

// Only the listed names are written: other keys in the group are ignored, and a listed name
// without a value is written as "".
template <std::size_t N>
QVector<kv_ini::KeyText> group_entries(const ini_group_map &map, const QString &group,
                                       const std::array<const char *, N> &names)
{
    const QMap<QString, QString> values = map.value(group);
    QVector<kv_ini::KeyText> entries;
    for (const char *name : names)
        entries.append({QStringLiteral("/Setting/") + QLatin1String(name), values.value(QLatin1String(name))});
    return entries;
}

QStringList read_key_macro_table(int type, const QString &profile)
{
    return kv_ini::read_texts(readini::profile_file_path(readini::get_device_folder(type), profile, kKeyMacroFile),
                              setting_keys(kv_profile::kKeyMacroKeys));
}

} // namespace

bool readini::writeini_macro_system_file(const ini_group_map &map, const QString &profile, int type)
{
    qDebug() << "writeini_macro_system_file()" << profile << type;
    return kv_ini::write_texts(profile_file_path(get_device_folder(type), profile, kKeyMacroFile),
                               group_entries(map, QStringLiteral("macro_file"), kv_profile::kKeyMacroKeys));
}

QStringList readini::readini_macro_system_file(int type, const QString &profile)
{
    qDebug() << "readini_macro_system_file()" << type << profile;
    return read_key_macro_table(type, profile);
}

QStringList readini::readini_CalderMouseW_macro_system_file(const QString &profile)
{
    qDebug() << "readini_CalderMouseW_macro_system_file()" << profile;
    // Gives the same list as readini_macro_system_file(14, profile).
    return read_key_macro_table(14, profile);
}

QStringList readini::readini_CalderMouse_macro_system_file(const QString &profile)
{
    qDebug() << "readini_CalderMouse_macro_system_file()" << profile;
    // Device type 13 selects the folder here.
    return read_key_macro_table(13, profile);
}

QStringList readini::readini_Trsmouse_macro_system_file(const QString &profile)
{
    qDebug() << "readini_Trsmouse_macro_system_file()" << profile;
    // Device type 6 selects the folder here.
    return read_key_macro_table(6, profile);
}


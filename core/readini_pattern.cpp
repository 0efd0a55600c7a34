// Colour pattern files: pattern<N>.ini, N = 1, 2, ... in the profile's pattern folder.
#include "core/readini.h"
#include "core/store_root.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>

namespace {

// pattern<number>.ini in a pattern folder; "" for a refused folder or number.
QString file_in(const QString &patternFolder, int number)
{
    // Checked before the folder, so a wrong number is logged even when the folder is empty too. An
    // index of -1 arrives here as 0 and is refused.
    if (number < 1) {
        qWarning() << "readini: no pattern file number" << number;
        return QString();
    }
    // Without this check an empty folder would give "/pattern1.ini", a path at the file system
    // root.
    if (patternFolder.isEmpty())
        return QString();
    return patternFolder + QStringLiteral("/pattern") + QString::number(number) + QStringLiteral(".ini");
}

// Expects the file number counted from 1; a caller holding an index must add 1.
QString pattern_file(const QString &folder, const QString &profile, int number)
{
    return file_in(readini::pattern_folder_path(folder, profile), number);
}

// Entry i must match kPatternDefaults[i], because newini_light_pattern_file_in() pairs the two
// lists by position.
QStringList pattern_keys()
{
    QStringList keys;
    for (const char *key : kv_profile::kPatternKeys)
        keys.append(QStringLiteral("/Setting/") + QLatin1String(key));
    return keys;
}

} // namespace

// Gives the folder only, without a file name; file_in() adds that, which lets the ..._in functions
// work on any pattern folder.
QString readini::pattern_folder_path(const QString &folder, const QString &profile)
{
    return profile_file_path(folder, profile, QStringLiteral("lightfile/pattern"));
}

// Takes the file number, while the read and write functions take an index: number 1 here is index
// 0 there.
bool readini::newini_light_pattern_file(int number, const QString &profile, int type)
{
    qDebug() << "newini_lightfile()" << number << profile;
    return newini_light_pattern_file_in(pattern_folder_path(get_device_folder(type), profile), number);
}

// The path has no device folder: profile "A" gives PROFILE/A/lightfile/pattern below the data
// root.
QString readini::root_pattern_folder_path(const QString &profile)
{
    if (!kv_ini::is_safe_path_component(profile)) {
        // An empty profile gives "" quietly; only a refused name with text in it is logged.
        if (!profile.isEmpty())
            qWarning() << "readini: refused profile path, profile" << profile;
        return QString();
    }
    return kv_store::path_below_root(QStringLiteral("PROFILE/") + profile + QStringLiteral("/lightfile/pattern"));
}

// Writes every pattern key with its default, so a new file is complete from the start.
bool readini::newini_light_pattern_file_in(const QString &patternFolder, int number)
{
    QVector<kv_ini::KeyText> entries;
    const QStringList keys = pattern_keys();
    for (int i = 0; i < keys.size(); ++i)
        entries.append({keys.at(i), QLatin1String(kv_profile::kPatternDefaults[i])});
    return kv_ini::write_texts(file_in(patternFolder, number), entries);
}

QStringList readini::readini_light_pattern_file_in(const QString &patternFolder, int index)
{
    // Index 0 reads pattern1.ini. The texts come in the order of kPatternKeys.
    return kv_ini::read_texts(file_in(patternFolder, index + 1), pattern_keys());
}

bool readini::writeini_light_pattern_file_in(const QString &patternFolder, int index, const ini_group_map &map)
{
    // Takes the "pattern" group; a missing key is written as "", not as its default from
    // kPatternDefaults.
    const QMap<QString, QString> group = map.value(QStringLiteral("pattern"));
    QVector<kv_ini::KeyText> entries;
    for (const char *key : kv_profile::kPatternKeys)
        entries.append({QStringLiteral("/Setting/") + QLatin1String(key), group.value(QLatin1String(key))});
    return kv_ini::write_texts(file_in(patternFolder, index + 1), entries);
}

QStringList readini::readini_light_pattern_file(int index, const QString &profile, int type)
{
    qDebug() << "readini_light_pattern_file()" << index;
    // Leads to the same file as readini_light_pattern_file_by_device() when that is given the
    // folder of this type.
    return kv_ini::read_texts(pattern_file(get_device_folder(type), profile, index + 1), pattern_keys());
}

QStringList readini::readini_light_pattern_file_by_device(const QString &folder, int index, const QString &profile)
{
    qDebug() << "readini_light_pattern_file_by_device()" << folder << profile << index;
    return readini_light_pattern_file_in(pattern_folder_path(folder, profile), index);
}

// The profile import calls this once per pattern section, with the index counted from 0.
bool readini::writeini_light_pattern_file(int index, const ini_group_map &map, const QString &profile, int type)
{
    qDebug() << "writeini_file()";
    // The result is held so that the finish message is logged after the write, whether it worked
    // or not.
    const bool ok = writeini_light_pattern_file_in(pattern_folder_path(get_device_folder(type), profile), index, map);
    qDebug() << "writeini_file_finish()";
    return ok;
}

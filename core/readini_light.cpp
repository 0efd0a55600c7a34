// Lighting setting files: light_apply.ini, CUSTOMIZED.ini and music_file.ini.
#include "core/readini.h"

#include "core/ini_file.h"
#include "core/light_record.h"
#include "core/profile_layouts.h"

#include <QDebug>

namespace {

// Stores lighting in three INI files: light settings and custom colours per profile, music colours
// per device. The light settings share one file with a section for each light or region, and its
// readers and writers differ mainly in the section names they pass to common helpers. A read of
// several sections returns one flat list, section after section in the order asked for, so callers
// find a value by its position.
const QString kLightApply = QStringLiteral("lightfile/light_apply.ini");
const QString kCustomized = QStringLiteral("lightfile/CUSTOMIZED.ini");
const QString kMusicFile = QStringLiteral("music_file.ini");

// Section "a" and key "b" give "/a/b".
QString light_key(const QString &section, const char *key)
{
    return QLatin1Char('/') + section + QLatin1Char('/') + QLatin1String(key);
}

// The order of kLightKeys sets the position of each field in the lists returned by the readers.
QStringList light_keys(const QString &section)
{
    QStringList keys;
    for (const char *key : kv_profile::kLightKeys)
        keys.append(light_key(section, key));
    return keys;
}

// One read covers all sections. The texts of a section stay together, and the next section's texts
// follow directly.
QStringList read_light_sections(const QString &folder, const QString &profile, const QStringList &sections)
{
    QStringList keys;
    for (const QString &section : sections)
        keys += light_keys(section);
    return kv_ini::read_texts(readini::profile_file_path(folder, profile, kLightApply), keys);
}

bool write_light_entries(const QVector<kv_ini::KeyText> &entries, const QString &profile, int type)
{
    const QString path = readini::profile_file_path(readini::get_device_folder(type), profile, kLightApply);
    // An empty path, as for a refused profile, ends here as a failure before kv_ini is asked to
    // write.
    if (path.isEmpty())
        return false;
    return kv_ini::write_texts(path, entries);
}

// The group map's "light" group under the section's keys (a missing key writes "").
bool write_light_section(const ini_group_map &map, const QString &profile, int type, const QString &section)
{
    const QMap<QString, QString> group = map.value(QStringLiteral("light"));
    QVector<kv_ini::KeyText> entries;
    for (const char *key : kv_profile::kLightKeys)
        entries.append({light_key(section, key), group.value(QLatin1String(key))});
    return write_light_entries(entries, profile, type);
}

} // namespace

// Takes the folder name itself, while most other functions here derive it from a device type.
QStringList readini::readini_profile_light_cmd(const QString &folder, const QString &profile)
{
    qDebug() << "readini_profile_light_cmd()" << folder << profile;
    return read_light_sections(folder, profile, {kv_profile::light_setting_section()});
}

// The setting section's texts come first and the outside section's follow, one text per entry of
// kLightKeys in each half.
QStringList readini::readini_profile_light_trs_cmd(const QString &profile)
{
    qDebug() << "readini_profile_light_trs_cmd()" << profile;
    return read_light_sections(QStringLiteral("KVR_Tarsis"), profile,
                               {kv_profile::light_setting_section(), kv_profile::light_outside_section()});
}

// Same list layout as the Tarsis reader, from the Calder_KB folder.
QStringList readini::readini_profile_light_CalderKB_cmd(const QString &profile)
{
    qDebug() << "readini_profile_light_CalderKB_cmd()" << profile;
    return read_light_sections(QStringLiteral("Calder_KB"), profile,
                               {kv_profile::light_setting_section(), kv_profile::light_outside_section()});
}

// The unnamed first argument has no effect: the result holds the regions from 0 to kMouseRegions -
// 1 one after another, so a caller wanting one region must pick its part of the list.
QStringList readini::readini_profile_mouse_light_cmd(int, const QString &profile, int type)
{
    qDebug() << "readini_profile_mouse_light_cmd()" << profile << type;
    QStringList sections;
    for (int region = 0; region < kv_profile::kMouseRegions; ++region)
        sections.append(kv_profile::light_region_section(region));
    return read_light_sections(get_device_folder(type), profile, sections);
}

// The three group-map writers differ only in the section they name, and the entries they pass on
// hold that section's keys alone.
bool readini::write_profile_light_cmd(const ini_group_map &map, const QString &profile, int type)
{
    qDebug() << "write_profile_light_cmd()" << profile << type;
    return write_light_section(map, profile, type, kv_profile::light_setting_section());
}

bool readini::write_profile_light_outside_cmd(const ini_group_map &map, const QString &profile, int type)
{
    qDebug() << "write_profile_light_outside_cmd()" << profile << type;
    return write_light_section(map, profile, type, kv_profile::light_outside_section());
}

// region counts from 0, as in readini_profile_mouse_light_cmd(), so the same number reaches the
// same section.
bool readini::write_profile_mouse_light_cmd(const ini_group_map &map, const QString &profile, int region, int type)
{
    qDebug() << "write_profile_mouse_light_cmd()" << profile << region << type;
    return write_light_section(map, profile, type, kv_profile::light_region_section(region));
}

// Returns one record per requested section, in the same order, so records.at(i) belongs to
// sections.at(i).
QVector<kv_profile::LightRecord> readini::read_light_records(const QString &folder, const QString &profile,
                                                             const QStringList &sections)
{
    qDebug() << "read_light_records()" << folder << profile << sections;
    const QStringList texts = read_light_sections(folder, profile, sections);
    QVector<kv_profile::LightRecord> records;
    for (int i = 0; i < sections.size(); ++i)
        records.append(kv_profile::LightRecord::fromTexts(texts, i * kv_profile::kLightFieldCount));
    return records;
}

// Writes the same keys as the group-map writers, but takes the texts from a record, so no field
// can be left out by a missing map key.
bool readini::write_light_record(const kv_profile::LightRecord &record, const QString &profile, int type,
                                 const QString &section)
{
    qDebug() << "write_light_record()" << profile << type << section;
    QVector<kv_ini::KeyText> entries;
    for (int k = 0; k < kv_profile::kLightFieldCount; ++k) {
        // The loop number serves both as enum value and as index into kLightKeys, so LightField
        // and kLightKeys must keep the same order.
        const auto field = static_cast<kv_profile::LightField>(k);
        entries.append({light_key(section, kv_profile::kLightKeys[k]), record.text(field)});
    }
    return write_light_entries(entries, profile, type);
}

// Returns red, green and blue at positions 0, 1 and 2.
QStringList readini::readini_light_customized_color(int type, const QString &profile)
{
    qDebug() << "readini_light_system_color_file()" << type << profile;
    return kv_ini::read_texts(profile_file_path(get_device_folder(type), profile, kCustomized),
                              {QStringLiteral("/Setting/color_r"), QStringLiteral("/Setting/color_g"), QStringLiteral("/Setting/color_b")});
}

bool readini::writeini_light_customized_color(int type, const QString &profile, const QString &r, const QString &g,
                                              const QString &b)
{
    qDebug() << "writeini_light_customized_color()" << type << profile;
    return kv_ini::write_texts(profile_file_path(get_device_folder(type), profile, kCustomized),
                               {{QStringLiteral("/Setting/color_r"), r}, {QStringLiteral("/Setting/color_g"), g},
                                {QStringLiteral("/Setting/color_b"), b}});
}

// There is no profile in the path, so all profiles of a device type share these colours.
QStringList readini::readini_music_file_by_device(int type)
{
    qDebug() << "readini_music_file_by_device()" << type;
    return kv_ini::read_texts(device_file_path(get_device_folder(type), kMusicFile),
                              {QStringLiteral("/Setting/r"), QStringLiteral("/Setting/g"), QStringLiteral("/Setting/b")});
}

// The map is flat, without a group level, and a colour missing from it is written as "".
bool readini::write_music_file_by_device(const QMap<QString, QString> &map, int type)
{
    qDebug() << "write_music_file_by_device()" << type;
    return kv_ini::write_texts(device_file_path(get_device_folder(type), kMusicFile),
                               {{QStringLiteral("/Setting/r"), map.value(QStringLiteral("r"))},
                                {QStringLiteral("/Setting/g"), map.value(QStringLiteral("g"))},
                                {QStringLiteral("/Setting/b"), map.value(QStringLiteral("b"))}});
}

// Profile import: the sections of an exported profile file copied into a new
// profile folder of the device type the file names.
#include "core/readini.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>
#include <QTextCodec>

namespace {

// Copies an exported profile into the store in three stages: check the device type and profile
// name, read the sections into memory, then hand each section to the matching profile writer. The
// section list built before reading fixes the order in which the writers take the sections
// afterwards, so both halves must change together. A failed write does not stop the later ones; it
// only turns the final result to false.
const QString kDeviceKey = QStringLiteral("/Setting/device");
const QString kPatternCountKey = QStringLiteral("/Setting/pattern");

// "13" gives 13; an empty or non-numeric text gives 0.
int device_type_of(const QString &text)
{
    bool ok = false;
    const int type = text.toInt(&ok);
    return ok ? type : 0;
}

// The export writes the local 8-bit encoding (UTF-8), while the INI reader
// takes every byte as one Latin-1 character: a text that is UTF-8 read byte by
// byte is given back decoded, anything else as it was read.
QString exported_text(const QString &read)
{
    // A character above 0xFF cannot come from a byte read as Latin-1, and toLatin1() would lose
    // it, so such a text is returned untouched.
    for (const QChar c : read) {
        if (c.unicode() > 0xFF)
            return read;
    }
    const QByteArray bytes = read.toLatin1();
    // The state reports whether the bytes were valid and complete. Bytes C3 A9, read as two
    // characters, decode to one "é"; a lone E9 is an unfinished sequence, so that text stays as
    // read.
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0 ? decoded : read;
}

// The keys of one section of the exported file and, once read, their values.
struct ImportedSection {
    // Bare section name; read_sections() adds the slashes around it.
    QString section;
    QStringList names;
    // Stays empty until read_sections() fills it, then values[i] belongs to names[i].
    QStringList values;
};

// N is deduced from the key array, so layouts of different lengths share this one builder.
template <std::size_t N>
ImportedSection section_of(const QString &section, const std::array<const char *, N> &names)
{
    ImportedSection imported{section, {}, {}};
    for (const char *name : names)
        imported.names.append(QLatin1String(name));
    return imported;
}

// Reads every section with one pass over the file.
void read_sections(const QString &path, QVector<ImportedSection> &sections)
{
    // The keys of all sections go into one flat list, and the second loop must walk sections and
    // names in the same order to hand the texts back. With sections of 3 and 5 keys, texts 0 to 2
    // go to the first and 3 to 7 to the second.
    QStringList keys;
    for (const ImportedSection &s : sections) {
        for (const QString &name : s.names)
            keys.append(QLatin1Char('/') + s.section + QLatin1Char('/') + name);
    }
    const QStringList texts = kv_ini::read_texts(path, keys);
    int next = 0;
    for (ImportedSection &s : sections) {
        for (int i = 0; i < s.names.size(); ++i)
            s.values.append(exported_text(texts.value(next++)));
    }
}

// The writer's group map: key -> value, with the source's or other key names.
ini_group_map group_map(const QString &group, const QStringList &names, const QStringList &values)
{
    ini_group_map map;
    // operator[] creates the group, so it exists in the result even when there are no names.
    QMap<QString, QString> &keys = map[group];
    for (int i = 0; i < names.size(); ++i)
        keys.insert(names.at(i), values.value(i));
    return map;
}

} // namespace

// The name is only logged; the type comes from the file's device key alone.
int readini::read_inport_ini_file_type(const QString &path, const QString &name)
{
    qDebug() << "read_inport_ini_file_type()" << path << name;
    return device_type_of(kv_ini::read_text(path, kDeviceKey));
}

bool readini::readinport_ini_file(const QString &path, const QString &name)
{
    qDebug() << "readinport_ini_file()" << path << name;
    const QStringList head = kv_ini::read_texts(path, {kDeviceKey, kPatternCountKey});
    const int type = device_type_of(head.at(0));
    // Both checks come before the first write, so a refused import leaves no partly filled
    // profile.
    if (get_device_folder(type).isEmpty() || !kv_ini::is_safe_path_component(name)) {
        qWarning() << "readinport_ini_file() refused: device type" << head.at(0) << "profile" << name;
        return false;
    }
    // A missing, non-numeric or negative count becomes 0, and the import goes on without patterns.
    int patterns = qMax(0, head.at(1).toInt());
    if (patterns > kv_profile::kMaxPatterns) {
        qWarning() << "readinport_ini_file() pattern count" << head.at(1) << "cut to" << kv_profile::kMaxPatterns;
        patterns = kv_profile::kMaxPatterns;
    }
    // The same flag picks the light sections to read and, further down, the writer for them.
    const bool regions = kv_profile::exports_light_regions(type);

    // The order is patterns, Customized, macro, then lights. The writing half below walks the list
    // with a running index and relies on it.
    QVector<ImportedSection> sections;
    for (int i = 1; i <= patterns; ++i)
        sections.append(section_of(QStringLiteral("pattern") + QString::number(i), kv_profile::kPatternKeys));
    sections.append(section_of(QStringLiteral("Customized"), kv_profile::kExportCustomizedKeys));
    sections.append(section_of(QStringLiteral("macro"), kv_profile::kKeyMacroKeys));
    if (regions) {
        for (int region = 0; region < kv_profile::kMouseRegions; ++region)
            sections.append(section_of(QStringLiteral("Region") + QString::number(region), kv_profile::kLightKeys));
    } else {
        sections.append(section_of(QStringLiteral("apply"), kv_profile::kLightKeys));
    }
    read_sections(path, sections);

    // &= does not short-circuit, so each writer still runs after an earlier one has failed.
    bool ok = true;
    int next = 0;
    for (int i = 0; i < patterns; ++i, ++next) {
        const ImportedSection &s = sections.at(next);
        // i counts from 0 and the writer adds 1, so section pattern1 ends up in pattern1.ini.
        ok &= writeini_light_pattern_file(i, group_map(QStringLiteral("pattern"), s.names, s.values), name, type);
    }
    const QStringList colours = sections.at(next++).values;
    // The writer takes red, green and blue in that order, so kExportCustomizedKeys must list at
    // least three keys with the colours in this order.
    ok &= writeini_light_customized_color(type, name, colours.at(0), colours.at(1), colours.at(2));
    const ImportedSection &macro = sections.at(next++);
    ok &= writeini_macro_system_file(group_map(QStringLiteral("macro_file"), macro.names, macro.values), name, type);
    if (regions) {
        // Each region is written by its own call, under its own section of the profile's
        // light_apply.ini.
        for (int region = 0; region < kv_profile::kMouseRegions; ++region, ++next) {
            const ImportedSection &s = sections.at(next);
            ok &= write_profile_mouse_light_cmd(group_map(QStringLiteral("light"), s.names, s.values), name, region, type);
        }
    } else {
        const ImportedSection &s = sections.at(next);
        // The exported "apply" section is stored under the section named by
        // light_setting_section().
        ok &= write_profile_light_cmd(group_map(QStringLiteral("light"), s.names, s.values), name, type);
    }
    if (!ok)
        qWarning() << "readinport_ini_file() not every file of" << name << "was written";
    return ok;
}

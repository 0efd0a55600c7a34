/*
 * Maps macro names to INI files in one folder and supplies the text and number rules for names,
 * pauses and exports. Listings read the folder afresh on each call, so a caller sees entries added
 * or removed since the last one. Names travel without their extension: file_path adds .ini, and
 * shown_name cuts an entry back at a dot. The lookup functions create nothing, so ensure_defaults
 * has to run before a caller relies on the two default macros.
 */
#include "keys/assign/macro_library.h"

#include "core/readini.h"
#include "core/store_root.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <array>

namespace kv_macro_library {

namespace {

// Pairs an output key with a list position, because the lines are written in another order than
// the list has and a position means different things for the two macro types.
struct ExportLine {
    const char *key;
    int index;   // position in readini::readini_file's layout
};

// readini_file: count, names, states, pauses, bytes, type, delay mode, default delay.
constexpr std::array<ExportLine, 8> kRecordedExport{{{"macro_type", 5},
                                                     {"macro_key_count", 0},
                                                     {"macro_key", 1},
                                                     {"macro_key_state", 2},
                                                     {"macro_key_delaytime", 3},
                                                     {"macro_cmd_str", 4},
                                                     {"macro_del_type", 6},
                                                     {"macro_user_del_time", 7}}};
// readini_file: text, codes, count, start name, end name, type, start code, end code.
constexpr std::array<ExportLine, 8> kTextExport{{{"macro_type", 5},
                                                 {"macro_key", 0},
                                                 {"macro_staet_key", 3},
                                                 {"macro_end_key", 4},
                                                 {"macro_key_cmd", 1},
                                                 {"macro_key_count", 2},
                                                 {"macro_staet_key_cmd", 6},
                                                 {"macro_end_key_cmd", 7}}};

} // namespace

QString folder()
{
    return kv_store::path_below_root(QStringLiteral("macrofile"));
}

QFileInfoList entries()
{
    return QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot,
                                        QDir::DirsFirst | QDir::Name);
}

int entry_count()
{
    return entries().size();
}

QString shown_name(const QString &entryName)
{
    // Skipping empty parts makes ".a.ini" show as "a"; a name of dots alone gives an empty string.
    const QStringList parts = entryName.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

QStringList shown_names()
{
    QStringList names;
    for (const QFileInfo &entry : entries())
        names.append(shown_name(entry.fileName()));
    return names;
}

QString file_path(const QString &name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

bool file_exists(const QString &name)
{
    QFile file(file_path(name));
    return file.open(QIODevice::ReadOnly);
}

bool is_protected(const QString &name)
{
    return name == QLatin1String(kDefaultMacro) || name == QLatin1String(kDefaultText);
}

void ensure_defaults()
{
    if (!QDir().mkpath(folder()))
        qWarning() << "macro library: cannot create" << folder();
    readini store;
    // An existing file is left as it is, so a default macro the user has changed is not reset.
    if (!QFileInfo::exists(file_path(QLatin1String(kDefaultMacro))))
        store.new_macro_file(QLatin1String(kDefaultMacro));
    if (!QFileInfo::exists(file_path(QLatin1String(kDefaultText))))
        store.new_text_macro_file(QLatin1String(kDefaultText));
}

QString copy_suffix(int j)
{
    return (j < 10 ? QStringLiteral("_0") : QStringLiteral("_")) + QString::number(j);
}

QString copy_base(const QString &current)
{
    QString kept;
    // The suffixes are three characters long, as in "_03" and "_12", so at most one matches:
    // "Jump_12" yields "Jump".
    for (int j = 1; j <= kCopySuffixes; ++j) {
        if (current.endsWith(copy_suffix(j)))
            kept = copy_suffix(j);
    }
    return kept.isEmpty() ? current : current.left(current.indexOf(kept));
}

int round_to_ten(int value)
{
    if (value <= 0)
        return 0;
    // Integer division drops the remainder: 14 gives 19 / 10 * 10 = 10, while 15 gives 20.
    return (value + 5) / 10 * 10;
}

int rounded_default_delay(int value)
{
    // round_to_ten would turn 1 to 4 into 0, and a small delay would become none.
    if (value >= 1 && value <= 9)
        return 10;
    return round_to_ten(value);
}

QByteArray export_block(const QStringList &values)
{
    // A missing or non-numeric type reads as 0 and selects the recorded layout.
    const bool recorded = values.value(5).toInt() == 0;
    QByteArray block("[Setting]\n");
    for (const ExportLine &line : recorded ? kRecordedExport : kTextExport) {
        block += line.key;
        block += "=\"";
        // A list that is too short gives an empty value here, so the block keeps its eight lines.
        block += values.value(line.index).toUtf8();
        block += "\"\n";
    }
    return block;
}

} // namespace kv_macro_library

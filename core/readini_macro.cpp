// Macro library: one file per macro in data_root/macrofile, section [Setting].
#include "core/readini.h"
#include "core/store_root.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Keeps a library of macros, one INI file each, found by macro name. There are two kinds, told
// apart by macro_type: "0" is a recorded macro with key events, "1" a text macro, and each kind
// has its own set of keys. The new_... functions write a full set of starting values including the
// type, and most later writers change only some of the keys. Names become paths in
// macro_file_path(), which checks them first.
QString key(const char *name)
{
    return QStringLiteral("/Setting/") + QLatin1String(name);
}

// Fetches a single key per call; the small readers below are built on it and return the stored
// text without converting it.
QString read_key(const QString &name, const char *keyName)
{
    return kv_ini::read_text(readini::macro_file_path(name), key(keyName));
}

bool write_keys(const QString &name, const QVector<kv_ini::KeyText> &entries)
{
    return kv_ini::write_texts(readini::macro_file_path(name), entries);
}

// One "0" for each byte of each starting event, without a trailing comma: 2 events of 3 bytes
// would give "0,0,0,0,0,0".
QString zero_events()
{
    QStringList zeros;
    for (int i = 0; i < kv_profile::kNewMacroEvents * kv_profile::kMacroEventBytes; ++i)
        zeros.append(QStringLiteral("0"));
    return zeros.join(QLatin1Char(','));
}

} // namespace

// Takes the bare name and adds folder and extension: "Macro 1" becomes macrofile/Macro 1.ini. A
// refused name is logged and gives "", which readinport_macro_file() uses as its name check.
QString readini::macro_file_path(const QString &name)
{
    if (!kv_ini::is_safe_path_component(name)) {
        qWarning() << "readini: refused macro name" << name;
        return QString();
    }
    return kv_store::path_below_root(QStringLiteral("macrofile/") + name + QStringLiteral(".ini"));
}

// 3 creates "Macro 3". Using the same number again puts the starting values back into the same
// file.
bool readini::newini_file(int n)
{
    qDebug() << "newini_file()" << n;
    return new_macro_file(QStringLiteral("Macro ") + QString::number(n));
}

bool readini::new_macro_file(const QString &name)
{
    return write_keys(name,
                      {{key("macro_type"), QStringLiteral("0")},
                       {key("macro_key"), QStringLiteral("0")},
                       {key("macro_key_state"), QStringLiteral("0")},
                       {key("macro_key_delaytime"), QStringLiteral("0")},
                       {key("macro_cmd_str"), zero_events()},
                       {key("macro_key_count"), QStringLiteral("0")},
                       {key("macro_del_type"), QStringLiteral("0")},
                       {key("macro_user_del_time"), QStringLiteral("10")}});
}

bool readini::new_text_ini_file(int n)
{
    qDebug() << "new_text_ini_file()" << n;
    // The "Text " prefix keeps numbered text macros apart from the recorded ones, which share the
    // folder.
    return new_text_macro_file(QStringLiteral("Text ") + QString::number(n));
}

// The key spelling macro_staet_key is what the files hold and what the readers ask for, so it must
// stay the same everywhere.
bool readini::new_text_macro_file(const QString &name)
{
    return write_keys(name,
                      {{key("macro_type"), QStringLiteral("1")},
                       {key("macro_key"), QString()},
                       {key("macro_key_cmd"), QStringLiteral("0")},
                       {key("macro_key_count"), QStringLiteral("0")},
                       {key("macro_staet_key"), QStringLiteral("null")},
                       {key("macro_end_key"), QStringLiteral("null")},
                       {key("macro_staet_key_cmd"), QStringLiteral("0")},
                       {key("macro_end_key_cmd"), QStringLiteral("0")}});
}

// Returns eight texts whose meaning depends on the kind. Only position 5 is the same in both
// layouts: it holds macro_type, so a caller can look there first and then interpret the rest.
QStringList readini::readini_file(const QString &name)
{
    qDebug() << "readini_file()" << name;
    const QString path = macro_file_path(name);
    const QString type = kv_ini::read_text(path, key("macro_type"));
    QStringList keys;
    // Only the exact text "0" selects the recorded layout; any other value, an empty one included,
    // gives the text layout.
    if (type == QLatin1String("0")) {
        keys = QStringList{key("macro_key_count"), key("macro_key"), key("macro_key_state"), key("macro_key_delaytime"),
                key("macro_cmd_str"), key("macro_type"), key("macro_del_type"), key("macro_user_del_time")};
    } else {
        keys = QStringList{key("macro_key"), key("macro_key_cmd"), key("macro_key_count"), key("macro_staet_key"),
                key("macro_end_key"), key("macro_type"), key("macro_staet_key_cmd"), key("macro_end_key_cmd")};
    }
    return kv_ini::read_texts(path, keys);
}

bool readini::writeini_file(const QString &name, const ini_group_map &map)
{
    qDebug() << "writeini_file()" << name;
    // Values come from the "macro" group, and a listed key missing there is written as "", not
    // skipped.
    const QMap<QString, QString> group = map.value(QStringLiteral("macro"));
    QVector<kv_ini::KeyText> entries;
    for (const char *keyName : kv_profile::kRecordedMacroWriteKeys)
        entries.append({key(keyName), group.value(QLatin1String(keyName))});
    return write_keys(name, entries);
}

// macro_type is not among the entries; new_text_macro_file() is what sets it to "1".
bool readini::write_text_ini_file(const QString &text, const QString &name, const QString &codes, int count,
                                  const QString &startKey, const QString &endKey, const QString &startCode,
                                  const QString &endCode)
{
    qDebug() << "write_text_ini_file()" << name;
    return write_keys(name, {{key("macro_key"), text},
                             {key("macro_key_cmd"), codes},
                             {key("macro_key_count"), QString::number(count)},
                             {key("macro_staet_key"), startKey},
                             {key("macro_end_key"), endKey},
                             {key("macro_staet_key_cmd"), startCode},
                             {key("macro_end_key_cmd"), endCode}});
}

// Passes only this key on; a new recorded macro starts with "10".
bool readini::write_macro_del_time(const QString &name, int milliseconds)
{
    qDebug() << "write_macro_del_time()" << name << milliseconds;
    return write_keys(name, {{key("macro_user_del_time"), QString::number(milliseconds)}});
}

bool readini::write_macro_del_time_type(const QString &name, int mode)
{
    qDebug() << "write_macro_del_time_type()" << name << mode;
    return write_keys(name, {{key("macro_del_type"), QString::number(mode)}});
}

QString readini::read_macro_file_type(const QString &name)
{
    qDebug() << "read_macro_file_type()" << name;
    return read_key(name, "macro_type");
}

// Both kinds of new macro have this key, so the count can be read without knowing the type.
QString readini::read_macro_file_macro_key_count(const QString &name)
{
    qDebug() << "read_macro_file_macro_key_count()" << name;
    return read_key(name, "macro_key_count");
}

QString readini::read_macro_file_cmd_str(const QString &name)
{
    qDebug() << "read_macro_file_cmd_str()" << name;
    return read_key(name, "macro_cmd_str");
}

QString readini::read_macro_key_dle_time(const QString &name)
{
    qDebug() << "read_macro_key_dle_time()" << name;
    return read_key(name, "macro_key_delaytime");
}

QString readini::read_macro_file_del_type(const QString &name)
{
    qDebug() << "read_macro_file_del_type()" << name;
    return read_key(name, "macro_del_type");
}

QString readini::read_macro_file_del_time(const QString &name)
{
    qDebug() << "read_macro_file_del_time()" << name;
    return read_key(name, "macro_user_del_time");
}

// The order is codes, count, start code, end code. This differs from the text layout of
// readini_file(), so positions cannot be carried over.
QStringList readini::read_macro_text_cmd_file(const QString &name)
{
    qDebug() << "read_macro_text_cmd_file()" << name;
    return kv_ini::read_texts(macro_file_path(name), {key("macro_key_cmd"), key("macro_key_count"),
                                                      key("macro_staet_key_cmd"), key("macro_end_key_cmd")});
}

bool readini::readinport_macro_file(const QString &path, const QString &name)
{
    qDebug() << "readinport_macro_file()" << path << name;
    // The target name is checked before the source file is touched.
    if (macro_file_path(name).isEmpty())
        return false;
    // False for a missing path and for a folder alike.
    if (!QFileInfo(path).isFile()) {
        qWarning() << "readinport_macro_file() no file" << path;
        return false;
    }
    // toInt() gives 0 for missing or non-numeric text, so such a file is imported as a recorded
    // macro.
    const bool text = kv_ini::read_text(path, key("macro_type")).toInt() != 0;
    QStringList keys;
    for (const char *keyName : text ? kv_profile::kTextMacroImportKeys : kv_profile::kRecordedMacroImportKeys)
        keys.append(key(keyName));
    // The source keys are also the target keys, so values.at(i) goes back under keys.at(i)
    // unchanged.
    const QStringList values = kv_ini::read_texts(path, keys);
    QVector<kv_ini::KeyText> entries;
    for (int i = 0; i < keys.size(); ++i)
        entries.append({keys.at(i), values.at(i)});
    return write_keys(name, entries);
}

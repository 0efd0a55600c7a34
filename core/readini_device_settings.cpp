// Mouse performance files (PROFILE/<profile>/Performance/Performance_file.ini)
// and the equaliser presets (data_root/EQFfile).
#include "core/readini.h"
#include "core/store_root.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>

namespace {

// Maps performance and equaliser settings to "/Setting/..." keys and passes them to kv_ini for
// reading or writing. The performance file is located by device type and profile, while the
// equaliser files sit under the data root and are located by preset number. Preset files and the
// count file use the same key, "/Setting/EQ", so only the path tells them apart.
const QString kPerformanceFile = QStringLiteral("Performance/Performance_file.ini");

// Keeps the order of kPerformanceKeys, because the writer pairs entry i here with
// kPerformanceKeys[i] and the reader's callers get their texts in this order.
QStringList performance_keys()
{
    QStringList keys;
    for (const char *name : kv_profile::kPerformanceKeys)
        keys.append(QStringLiteral("/Setting/") + QLatin1String(name));
    return keys;
}

// Presets count from 1: 3 gives EQFfile/EQ_3.ini, while 0 or a number above kEqPresets is logged
// and gives an empty path.
QString eq_file(int n)
{
    if (n < 1 || n > kv_profile::kEqPresets) {
        qWarning() << "readini: no equaliser preset" << n;
        return QString();
    }
    return kv_store::path_below_root(QStringLiteral("EQFfile/EQ_") + QString::number(n) + QStringLiteral(".ini"));
}

QString eq_count_file()
{
    return kv_store::path_below_root(QStringLiteral("EQFfile/EQ_count.ini"));
}

} // namespace

bool readini::writeini_Performance_file(const ini_group_map &map, const QString &profile, int type)
{
    qDebug() << "writeini_Performance_file()";
    // A missing group gives an empty map, and a key missing from it is written as "".
    const QMap<QString, QString> group = map.value(QStringLiteral("Performance_file"));
    const QStringList keys = performance_keys();
    QVector<kv_ini::KeyText> entries;
    for (int i = 0; i < keys.size(); ++i)
        entries.append({keys.at(i), group.value(QLatin1String(kv_profile::kPerformanceKeys[i]))});
    return kv_ini::write_texts(profile_file_path(get_device_folder(type), profile, kPerformanceFile), entries);
}

QStringList readini::read_Performance_file(const QString &profile, int type)
{
    qDebug() << "read_Performance_file()" << profile << root();
    return kv_ini::read_texts(profile_file_path(get_device_folder(type), profile, kPerformanceFile), performance_keys());
}

bool readini::write_EQ_file(int n, const QString &values)
{
    qDebug() << "write_EQ_file()" << n;
    return kv_ini::write_text(eq_file(n), QStringLiteral("/Setting/EQ"), values);
}

QString readini::read_EQ_file(int n)
{
    qDebug() << "read_EQ_file()" << n;
    return kv_ini::read_text(eq_file(n), QStringLiteral("/Setting/EQ"));
}

bool readini::write_EQ_count(int number)
{
    qDebug() << "write_EQ_count()" << number;
    return kv_ini::write_text(eq_count_file(), QStringLiteral("/Setting/EQ"), QString::number(number));
}

int readini::read_EQ_count()
{
    qDebug() << "read_EQ_count()";
    const QString text = kv_ini::read_text(eq_count_file(), QStringLiteral("/Setting/EQ"));
    // Text that is no number becomes 0 and passes the range check, so 0 means no preset, with or
    // without the warning.
    const int number = text.toInt();
    if (number < 0 || number > kv_profile::kEqPresets) {
        qWarning() << "read_EQ_count() preset number" << text << "is none of 1.." << kv_profile::kEqPresets << "- none taken";
        return 0;
    }
    return number;
}

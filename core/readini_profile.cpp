// Profile slot files: system/profile_connect.ini of a device folder.
#include "core/readini.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"

#include <QDebug>

namespace {

const QString kConnectFile = QStringLiteral("profile_connect.ini");

// Reader and writer both build their keys here, so they agree on the format: slot 3 gives
// "/Setting/3".
QString slot_key(int slot)
{
    return QStringLiteral("/Setting/") + QString::number(slot);
}

} // namespace

// The keys are asked for in slot order, starting at slot 1, so the text of slot n belongs to index
// n - 1 of the key list.
QStringList readini::readini_profile_connect(const QString &folder)
{
    qDebug() << "readini_profile_connect()" << folder;
    QStringList keys;
    for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot)
        keys.append(slot_key(slot));
    return kv_ini::read_texts(device_file_path(folder, kConnectFile), keys);
}

QString readini::readini_profile_number(const QString &folder)
{
    qDebug() << "readini_profile_number()";
    return kv_ini::read_text(device_file_path(folder, kConnectFile), QStringLiteral("/Setting/number"));
}

// Missing, non-numeric and out-of-range texts all end in slot 1, so a caller gets a number in
// 1..kProfileSlots whatever the file holds: "0" or "abc" gives 1, "2" gives 2.
int readini::read_profile_slot(const QString &folder)
{
    const QString text = readini_profile_number(folder);
    bool ok = false;
    const int slot = text.toInt(&ok, 10);
    if (!ok || slot < 1 || slot > kv_profile::kProfileSlots) {
        qWarning() << "read_profile_slot()" << folder << "slot number" << text << "is no slot, slot 1 used";
        return 1;
    }
    return slot;
}

bool readini::write_profile_connect(const ini_group_map &map, const QString &folder)
{
    qDebug() << "write_profile_connect()";
    const QMap<QString, QString> group = map.value(QStringLiteral("profile_file"));
    QVector<kv_ini::KeyText> entries;
    // A slot the map lacks is passed on with an empty text, not skipped, so a caller has to supply
    // all the slots it wants to keep.
    for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot)
        entries.append({slot_key(slot), group.value(QString::number(slot))});
    return kv_ini::write_texts(device_file_path(folder, kConnectFile), entries);
}

bool readini::write_profile_number(const ini_group_map &map, const QString &folder)
{
    // The number goes out as it stands in the map; the range is checked on reading, in
    // read_profile_slot().
    const QString number = map.value(QStringLiteral("profile_file")).value(QStringLiteral("number"));
    qDebug() << "write_profile_number()" << folder << number;
    return kv_ini::write_text(device_file_path(folder, kConnectFile), QStringLiteral("/Setting/number"), number);
}

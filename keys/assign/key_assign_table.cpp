/*
 * Keeps one type, value and extra per key and converts them to and from the stored form, three
 * comma-separated lists. The lists have no quoting, so a comma inside a value needs care:
 * split_stored_table rejoins that of the comma key, web rows are written with %2C, and storable
 * refuses the rest. read_back merges the stored lists with the slots the device reports, and the
 * device decides which keys hold a slot type.
 */
#include "keys/assign/key_assign_table.h"

#include "core/profile_layouts.h"
#include "core/readini.h"

#include <QDebug>

namespace kv_assign {

namespace {

const QString kCommaKeyCode = QStringLiteral("54"); // the "," key's usage 0x36
const QString kComma = QStringLiteral(",");

bool is_comma_key(const QString &type, const QString &extra)
{
    return type == QLatin1String("1") && extra == kCommaKeyCode;
}

bool is_web(const KeyAssignment &a)
{
    return a.type == QLatin1String("5") && a.extra == QLatin1String("1");
}

// Lists may be shorter than the table, so an index past the end gives an empty string; a negative
// index is not caught.
QString at(const QStringList &list, int i)
{
    return i < list.size() ? list.at(i) : QString();
}

} // namespace

// read_back accepts these types only for keys the device lists in its slot array.
bool is_slot_type(const QString &type)
{
    return type == QLatin1String("2") || type == QLatin1String("3") || type == QLatin1String("4")
        || type == QLatin1String("6");
}

bool is_remap_type(const QString &type)
{
    return type == QLatin1String("1") || type == QLatin1String("5") || type == QLatin1String("7");
}

// Slot s has its code at byte 4 + 2 * s, so slots 0 and 1 are read from bytes 4 and 6. A 0x00 or
// the end of the answer ends the list, while 0xFF skips one slot and leaves its entry unset and
// uncounted.
SlotArray parse_slot_array(const QByteArray &answer)
{
    SlotArray result;
    for (int s = 0; s < static_cast<int>(result.keys.size()); ++s) {
        const int offset = 4 + 2 * s;
        if (offset >= answer.size())
            break;
        const quint8 code = static_cast<quint8>(answer.at(offset));
        if (code == 0x00)
            break;
        if (code == 0xFF)
            continue;
        result.keys[s] = code;
        ++result.count;
    }
    return result;
}

// A stored "," splits into two empty pieces. The values a , b are stored as "a,,,b" and give four
// pieces for three types, so surplus is 1; the comma key takes pieces 1 and 2, and b is found at
// piece 3.
QVector<KeyAssignment> split_stored_table(const QStringList &stored, int keys)
{
    const QStringList types = at(stored, 0).split(kComma);
    const QStringList values = at(stored, 1).split(kComma);
    const QStringList extras = at(stored, 2).split(kComma);
    int surplus = values.size() - types.size(); // pieces added by stored commas
    QVector<KeyAssignment> rows(keys);
    int piece = 0;
    for (int key = 0; key < keys; ++key) {
        KeyAssignment &row = rows[key];
        row.type = at(types, key);
        if (row.type.isEmpty())
            row.type = QStringLiteral("0");
        row.extra = at(extras, key);
        // Without the surplus test, a comma key with an empty value before another empty value
        // would swallow its neighbour's piece and shift all later keys.
        if (surplus > 0 && is_comma_key(row.type, row.extra) && at(values, piece).isEmpty()
            && piece + 1 < values.size() && values.at(piece + 1).isEmpty()) {
            row.value = kComma;
            piece += 2;
            --surplus;
        } else {
            row.value = at(values, piece);
            ++piece;
        }
    }
    return rows;
}

KeyAssignTable::KeyAssignTable() = default;

// An index out of range gives a shared empty row, so the returned reference is valid for any key.
const KeyAssignment &KeyAssignTable::row(int key) const
{
    static const KeyAssignment none;
    return key >= 0 && key < kKeys ? rows_[key] : none;
}

bool KeyAssignTable::set(int key, const KeyAssignment &assignment)
{
    if (key < 0 || key >= kKeys)
        return false;
    rows_[key] = assignment;
    return true;
}

void KeyAssignTable::clear()
{
    rows_.fill(KeyAssignment{});
}

// A comma in these values would shift the pieces of the keys after it when read back. Neither set
// nor store checks this, so the caller has to.
bool KeyAssignTable::storable(const KeyAssignment &a)
{
    const bool named = a.type == QLatin1String("2") || (a.type == QLatin1String("5") && !is_web(a));
    return !(named && a.value.contains(kComma));
}

QMap<QString, QMap<QString, QString>> KeyAssignTable::makeMapTo_macro_Profile() const
{
    QStringList types, values, extras;
    for (int key = 0; key < kStoredKeys; ++key) {
        const KeyAssignment &a = rows_[key];
        types << a.type;
        // Only the written copy is changed, "a,b" to "a%2Cb"; the row in memory keeps its comma.
        values << (is_web(a) ? QString(a.value).replace(kComma, QStringLiteral("%2C")) : a.value);
        extras << a.extra;
    }
    return kv_profile::key_macro_group_map(types, values, extras, kStoredKeys);
}

bool KeyAssignTable::store(readini &files, const QString &profile, int type) const
{
    const bool ok = files.writeini_macro_system_file(makeMapTo_macro_Profile(), profile, type);
    if (!ok)
        qWarning() << "key assignment table not stored" << profile << "type" << type;
    return ok;
}

// The file pass takes rows of the other types and sets type "0" where the file has "0" or a slot
// type. The slot pass then overrides it: a reported key keeps its file row if that has a slot
// type, otherwise it becomes a type "2" row called "no name". Returns the keys set by either pass.
QVector<int> KeyAssignTable::read_back(const QStringList &stored, const SlotArray &slotArray,
                                       const std::function<int(quint8)> &keyNumber)
{
    const QVector<KeyAssignment> file = split_stored_table(stored, kStoredKeys);
    QVector<int> marked;
    for (int key = 0; key < kReadBackKeys; ++key) {
        const KeyAssignment &entry = file.at(key);
        if (entry.type == QLatin1String("0") || is_slot_type(entry.type)) {
            rows_[key].type = QStringLiteral("0");
            continue;
        }
        rows_[key] = entry;
        marked << key;
    }
    for (int s = 0; s < static_cast<int>(slotArray.keys.size()); ++s) {
        if (slotArray.keys[s] == 0)
            continue;
        const int key = keyNumber(slotArray.keys[s]);
        // Drops codes keyNumber cannot place, and keeps file.at below within its kStoredKeys rows.
        if (key < 0 || key >= kStoredKeys)
            continue;
        rows_[key] = is_slot_type(file.at(key).type)
            ? file.at(key)
            : KeyAssignment{QStringLiteral("2"), QStringLiteral("no name"), QStringLiteral("1")};
        // The file pass may have marked this key already; the result lists it once.
        if (!marked.contains(key))
            marked << key;
    }
    return marked;
}

} // namespace kv_assign

/*
 * Converts between the store's three comma lists and ten button rows, and applies the rules a
 * value must meet to survive that form. Loading splits the lists and walks the value pieces with
 * an index of their own, because a comma key spreads over two of them. Row edits stay in memory
 * until save hands the whole table to the store, and load replaces all ten rows at once. The
 * handedness and reset helpers are free functions that do not touch the table.
 */
#include "keys/assign/mouse_assign_table.h"

#include "core/profile_layouts.h"
#include "keys/assign/mouse_button_table.h"

#include <QDebug>

namespace kv_mouse_assign {
namespace {

const QString kSingleKeyType = QStringLiteral("1");

QStringList piecesOf(const QStringList &stored, int column)
{
    const QString list = stored.value(column);
    // Splitting an empty string would give one empty piece instead of none.
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

// Decides by type and extra only, since the value "," has already been torn apart by the split
// when this is asked. An extra of "54" is 0x36.
bool isCommaKey(const AssignRow &row)
{
    return row.type == kSingleKeyType && usageOfSingleKeyExtra(row.extra) == kCommaUsage && !row.extra.isEmpty();
}

} // namespace

QVector<AssignRow> rowsFromStored(const QStringList &stored)
{
    const QStringList types = piecesOf(stored, 0);
    const QStringList values = piecesOf(stored, 1);
    const QStringList extras = piecesOf(stored, 2);
    QVector<AssignRow> rows(kButtonCount);
    // Index into the value pieces, which runs ahead of i by one for each comma key passed. With
    // the comma key in row 1, "a,,,b" splits into "a", "", "", "b": row 1 skips both empty pieces
    // and row 2 takes "b" at v = 3.
    int v = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        AssignRow &row = rows[i];
        // An empty piece keeps the row's default type "0".
        if (i < types.size() && !types.at(i).isEmpty())
            row.type = types.at(i);
        row.extra = extras.value(i);
        if (isCommaKey(row)) {
            row.value = QStringLiteral(",");
            v += 2;
        } else {
            row.value = values.value(v);
            ++v;
        }
    }
    return rows;
}

ini_group_map storedMapOf(const QVector<AssignRow> &rows)
{
    QStringList types, values, extras;
    for (const AssignRow &row : rows) {
        types << row.type;
        values << row.value;
        extras << row.extra;
    }
    return kv_profile::key_macro_group_map(types, values, extras, kButtonCount);
}

bool storableValue(int type, int launchKind, const QString &value, QString *stored)
{
    const bool launch = type == static_cast<int>(AssignType::Launch);
    if (launch && launchKind == kLaunchWeb) {
        *stored = QString(value).replace(QLatin1Char(','), QLatin1String("%2C"));
        return true;
    }
    // The output is left untouched on refusal, so it may be used only after true.
    if ((launch || type == static_cast<int>(AssignType::Macro)) && value.contains(QLatin1Char(','))) {
        qWarning() << "mouse assignment: a name holding ',' cannot be stored, not applied:" << type << value;
        return false;
    }
    *stored = value;
    return true;
}

int handOfStored(const QString &stored)
{
    // Right-handed unless left-handed use was stored.
    return stored.trimmed() == QLatin1String("0") ? 0 : 1;
}

bool writesHandAtStart(const QString &stored)
{
    return handOfStored(stored) == 0;
}

bool resetProfileOf(int recordSlot, int *profile)
{
    if (recordSlot < 1 || recordSlot > kv_profile::kProfileSlots) {
        qWarning() << "mouse KEY RESET: no profile slot" << recordSlot << "- no reset sent";
        return false;
    }
    *profile = recordSlot;
    return true;
}

MouseAssignTable::MouseAssignTable(int deviceType) : type_(deviceType), rows_(kButtonCount) {}

AssignRow MouseAssignTable::row(int index) const
{
    // QVector::value gives a default row, type "0", for an index out of range.
    return rows_.value(index);
}

void MouseAssignTable::setRow(int index, const AssignRow &row)
{
    if (index >= 0 && index < rows_.size())
        rows_[index] = row;
}

void MouseAssignTable::resetAll()
{
    rows_.fill(AssignRow());
}

void MouseAssignTable::load(readini &store, const QString &profile)
{
    rows_ = rowsFromStored(store.readini_macro_system_file(type_, profile));
}

bool MouseAssignTable::save(readini &store, const QString &profile) const
{
    const bool ok = store.writeini_macro_system_file(storedMapOf(rows_), profile, type_);
    if (!ok)
        qWarning() << "mouse assignment table not written:" << type_ << profile;
    return ok;
}

} // namespace kv_mouse_assign

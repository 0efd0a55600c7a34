/*
 * Keeps the slot array's codes and its count in step, and builds the command lists for assignments
 * without a macro body. Code 0 marks a free slot, so it is refused as a key code. Nothing is sent
 * from here: the caller gets the packets in sending order, while the table row and the book are
 * already updated.
 */
#include "keys/assign/macro_slot_book.h"

#include "keys/assign/keyboard_assign_packets.h"

#include <QDebug>

namespace kv_assign {

namespace p = packets;

// Gives 0 for a free slot and for an index out of range alike, so key(kNoSlot) is 0 too.
quint8 MacroSlotBook::key(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(slots_.keys.size()) ? slots_.keys[slot] : 0;
}

// Scans downwards, so a code held in slots 3 and 7 gives 7. Code 0 is excluded because it would
// match a free slot.
int MacroSlotBook::find(quint8 code) const
{
    for (int s = static_cast<int>(slots_.keys.size()) - 1; s >= 0; --s)
        if (code != 0 && slots_.keys[s] == code)
            return s;
    return kNoSlot;
}

int MacroSlotBook::lowest_free() const
{
    for (int s = 0; s < static_cast<int>(slots_.keys.size()); ++s)
        if (slots_.keys[s] == 0)
            return s;
    return kNoSlot;
}

bool MacroSlotBook::take(int slot, quint8 code)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.keys.size()) || code == 0)
        return false;
    // Only filling a free slot raises the count; overwriting a taken one leaves it unchanged.
    if (slots_.keys[slot] == 0)
        ++slots_.count;
    slots_.keys[slot] = code;
    return true;
}

void MacroSlotBook::release(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.keys.size()) || slots_.keys[slot] == 0)
        return;
    slots_.keys[slot] = 0;
    --slots_.count;
}

// All refusals come before the first change, so an empty result means the table and the book are
// untouched.
QVector<QByteArray> apply_without_body(KeyAssignTable &table, MacroSlotBook &book, int key, quint8 code,
                                       const KeyAssignment &assignment)
{
    const QString oldType = table.row(key).type;
    const bool isDefault = assignment.type == QLatin1String("0");
    if (!isDefault && !is_remap_type(assignment.type)) {
        qWarning() << "apply: type" << assignment.type << "needs a macro body";
        return {};
    }
    if (book.full() && !isDefault) {
        qDebug() << "apply: all macro slots in use; only Default is carried out";
        return {};
    }
    if (assignment.type == QLatin1String("5") && assignment.value.isEmpty())
        return {};
    // Must use the type read before table.set() replaces the row.
    const int slot = is_slot_type(oldType) ? book.find(code) : kNoSlot;
    QVector<QByteArray> commands;
    if (slot != kNoSlot) {
        commands << p::unbind(slot);
        book.release(slot);
    } else if (isDefault && is_remap_type(oldType)) {
        // Only a return to Default needs the 0xFF remap; a change between remap types is covered
        // by the new remap below.
        commands << p::remap(code, 0xFF);
    }
    if (!isDefault) {
        const bool single = assignment.type == QLatin1String("1");
        commands << p::remap(code, single ? static_cast<quint8>(assignment.extra.toInt()) : 0x00);
    }
    commands << p::save_flash();
    table.set(key, isDefault ? KeyAssignment{QStringLiteral("0"), QString(), QString()} : assignment);
    return commands;
}

} // namespace kv_assign

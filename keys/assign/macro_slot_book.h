#pragma once
// Which key code each of the keyboard's 20 macro slots holds, and the APPLY
// steps of the assignments that need no macro body (Default, Single Key,
// Launch Application, Disable) as the commands they send.
#include "keys/assign/key_assign_table.h"

#include <QByteArray>
#include <QVector>

namespace kv_assign {

inline constexpr int kNoSlot = 99;

class MacroSlotBook
{
public:
    void rebuild(const SlotArray &answer) { slots_ = answer; }
    void clear() { slots_ = SlotArray{}; }
    int count() const { return slots_.count; }
    bool full() const { return slots_.count >= static_cast<int>(slots_.keys.size()); }
    quint8 key(int slot) const;
    // The highest slot bound to `code`, or kNoSlot.
    int find(quint8 code) const;
    // The lowest free slot, or kNoSlot.
    int lowest_free() const;
    // False for a slot outside 0..19.
    bool take(int slot, quint8 code);
    void release(int slot);

private:
    SlotArray slots_;
};

// The key's new assignment of a remap type or Default, with the commands that
// make it: unbind or un-remap, remap, then one save. Updates the table row and
// the book; returns no commands when nothing is done (all slots in use and
// not Default, or a Launch Application without a target).
QVector<QByteArray> apply_without_body(KeyAssignTable &table, MacroSlotBook &book, int key, quint8 code,
                                       const KeyAssignment &assignment);

} // namespace kv_assign

/*
 * Checks the bookkeeping of the keyboard's 20 macro slots and the commands sent when a key gets an
 * assignment that needs no macro body. bookWith prepares the slots, apply_without_body changes
 * table and book together, and the returned command list is compared in order. An empty list means
 * refusal, and then table and book must be as before.
 */
#include "keys/assign/macro_slot_book.h"

#include "keys/assign/keyboard_assign_packets.h"

#include <gtest/gtest.h>

using namespace kv_assign;
namespace p = kv_assign::packets;

namespace {

constexpr int kKey = 30;
constexpr quint8 kCode = 0x2C;

// A book with slots 0..used-1 in use; the key's own code is in slot 3 when it holds one.
MacroSlotBook bookWith(int used, bool keyHoldsSlot)
{
    SlotArray a;
    for (int s = 0; s < used; ++s)
        a.keys[s] = static_cast<quint8>(0x60 + s);
    a.count = used;
    MacroSlotBook book;
    book.rebuild(a);
    if (keyHoldsSlot) {
        // Slot 3 must already be in use, so that putting the key's code there replaces 0x63 and
        // leaves the count at used.
        EXPECT_TRUE(used > 3 && book.take(3, kCode));
    }
    return book;
}

TEST(MacroSlotBookTest, FindsHighestMatchAndLowestFree)
{
    MacroSlotBook book;
    EXPECT_EQ(book.find(kCode), kNoSlot);
    EXPECT_EQ(book.lowest_free(), 0);
    book.take(2, kCode);
    book.take(5, kCode);
    book.take(0, 0x11);
    // Slots 2 and 5 both hold the code and the higher one wins. Zero finds nothing, although free
    // slots exist.
    EXPECT_EQ(book.find(kCode), 5);
    EXPECT_EQ(book.find(0), kNoSlot);
    EXPECT_EQ(book.lowest_free(), 1);
    EXPECT_EQ(book.count(), 3);
    // Slots run from 0 to 19, so 20 is refused. Releasing slot 5 twice lowers the count once, from
    // 3 to 2.
    EXPECT_FALSE(book.take(20, kCode));
    book.release(5);
    book.release(5);
    EXPECT_EQ(book.count(), 2);
    EXPECT_EQ(bookWith(20, false).lowest_free(), kNoSlot);
}

TEST(ApplyWithoutBodyTest, CommandsPerOldTypeNewTypeAndSlotsInUse)
{
    const QByteArray save = p::save_flash();
    const struct {
        const char *oldType;
        KeyAssignment assignment;
        int used; // slots in use, the key's own included
        // The order matters in the comparison: unbind the old slot, remap, then save. Remap takes
        // the new code for a single key (-32 gives 0xE0), 0x00 for types 5 and 7, and 0xFF to
        // return to the default.
        QVector<QByteArray> commands;
        int countAfter;
    } cases[] = {
        {"0", {"1", "L Ctrl", "-32"}, 0, {p::remap(kCode, 0xE0), save}, 0},
        {"2", {"1", "A", "4"}, 4, {p::unbind(3), p::remap(kCode, 0x04), save}, 3},
        {"3", {"5", "/usr/bin/x", "0"}, 4, {p::unbind(3), p::remap(kCode, 0x00), save}, 3},
        {"4", {"7", "", ""}, 4, {p::unbind(3), p::remap(kCode, 0x00), save}, 3},
        {"1", {"0", "", ""}, 0, {p::remap(kCode, 0xFF), save}, 0},
        {"0", {"0", "", ""}, 0, {save}, 0},
        {"0", {"5", "", "0"}, 0, {}, 0},         // no target: nothing
        {"0", {"7", "", ""}, 20, {}, 20},        // all slots in use
        {"2", {"7", "", ""}, 20, {}, 20},
        {"2", {"0", "", ""}, 20, {p::unbind(3), save}, 19},
    };
    for (const auto &c : cases) {
        // Old types that occupy a slot start with the key's code in slot 3, which is why unbind(3)
        // is expected for them. With 20 slots in use, type 7 is refused even if the key holds one
        // of them.
        const bool holds = is_slot_type(c.oldType);
        MacroSlotBook book = bookWith(c.used, holds);
        KeyAssignTable table;
        const KeyAssignment before{c.oldType, "old", "1"};
        table.set(kKey, before);
        const QVector<QByteArray> commands = apply_without_body(table, book, kKey, kCode, c.assignment);
        const std::string label = std::string(c.oldType) + " -> " + qPrintable(c.assignment.type);
        EXPECT_EQ(commands, c.commands) << label;
        EXPECT_EQ(book.count(), c.countAfter) << label;
        if (commands.isEmpty())
            EXPECT_EQ(table.row(kKey), before) << label;
        else
            EXPECT_EQ(table.row(kKey).type, c.assignment.type) << label;
    }
}

TEST(ApplyWithoutBodyTest, SingleKeyStoresSignedCodeAndDefaultClearsTheRow)
{
    KeyAssignTable table;
    MacroSlotBook book;
    apply_without_body(table, book, kKey, kCode, {"1", "L Ctrl", "-32"});
    EXPECT_EQ(table.row(kKey), (KeyAssignment{"1", "L Ctrl", "-32"}));
    // Type 0 drops the value and extra it was given. Type 2 below yields no commands.
    apply_without_body(table, book, kKey, kCode, {"0", "ignored", "x"});
    EXPECT_EQ(table.row(kKey), (KeyAssignment{"0", "", ""}));
    EXPECT_TRUE(apply_without_body(table, book, kKey, kCode, {"2", "Macro", "0"}).isEmpty());
}

} // namespace

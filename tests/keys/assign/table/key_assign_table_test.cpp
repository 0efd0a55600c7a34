/*
 * Checks that key assignments survive being stored in a profile and read back. Several tests fill
 * a KeyAssignTable, store it through readini and load the stored lists into a fresh table; others
 * call the splitting, storability and slot parsing functions directly. Two sources meet on
 * read-back: the file supplies the assignments, and the slot array answered by the keyboard
 * decides which keys hold a macro.
 */
#include "keys/assign/key_assign_table.h"

#include "core/profile_layouts.h"
#include "core/readini.h"
#include "tests/core/common/temp_root.h"

#include <gtest/gtest.h>

using kv_assign::KeyAssignment;
using kv_assign::KeyAssignTable;
using kv_assign::SlotArray;

namespace {

constexpr int kTarsis = 1;
const QString kProfile = QStringLiteral("PROFILE 1");

// The code is kept as a signed decimal: 0xE0 becomes "-32", 0x04 stays "4".
KeyAssignment single(const char *name, int code) { return {"1", name, QString::number(static_cast<qint8>(code))}; }
KeyAssignment macro(const char *name) { return {"2", name, "1"}; }

// Key code n names key number n - 0x10: enough of a layout for the read-back.
int toKey(quint8 code) { return code >= 0x10 ? code - 0x10 : 300; }

// Puts one code per slot at the even offsets from 4. For {0x20, 0xFF, 0x21} the codes land at 4, 6
// and 8 and the closing zero at 10. With more than 29 codes that zero would fall outside the 64
// bytes.
SlotArray slotsFor(std::initializer_list<quint8> codes)
{
    QByteArray answer(64, char(0xFF));
    answer[0] = 0x40;
    answer[1] = 0x61;
    int s = 0;
    for (quint8 c : codes)
        answer[4 + 2 * s++] = static_cast<char>(c);
    answer[4 + 2 * s] = 0x00;
    return kv_assign::parse_slot_array(answer);
}

class KeyAssignTableTest : public TempRootTest
{
protected:
    QStringList stored() { return files.readini_macro_system_file(kTarsis, kProfile); }
    // Store, then read back into a fresh table as after a restart.
    KeyAssignTable roundTrip(const KeyAssignTable &table, const SlotArray &slotArray = {})
    {
        // EXPECT, because a fatal ASSERT needs a function that returns void.
        EXPECT_TRUE(table.store(files, kProfile, kTarsis));
        KeyAssignTable back;
        back.read_back(stored(), slotArray, toKey);
        return back;
    }
    QByteArray fileBytes(const QString &relative)
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    readini files;
};

TEST_F(KeyAssignTableTest, StoresOneEntryPerKeyWithDefaultsAsZero)
{
    KeyAssignTable table;
    table.set(0, single("A", 0x04));
    table.set(2, single("A", 0x04));
    table.set(110, single("B", 0x05)); // memory only
    ASSERT_TRUE(table.store(files, kProfile, kTarsis));
    const QStringList lists = stored();
    // Types, values and extras are three parallel comma lists. Keys 0 and 2 are set and key 1 is
    // not, hence 1,0,1 and 4,,4. The 108 entries cover keys 0 to 107, so key 110 drops out.
    ASSERT_EQ(lists.size(), 3);
    EXPECT_TRUE(lists[0].startsWith("1,0,1,0,0,"));
    EXPECT_EQ(lists[0].split(',').size(), 108);
    EXPECT_TRUE(lists[2].startsWith("4,,4,,"));
    EXPECT_EQ(lists[2].split(',').size(), 108);
    EXPECT_FALSE(lists[1].contains('B'));
}

// Codes 0x13 and 0x15 map to keys 3 and 5, and 0xF9 maps to 233, past the stored keys. Key 3 keeps
// its stored name, key 4 falls back to type 0 because no slot reports it, and key 5, stored as a
// single key, becomes a nameless macro because the keyboard's answer wins.
TEST_F(KeyAssignTableTest, ReadBackRestoresSlotKeysOnlyThroughTheKeyboard)
{
    KeyAssignTable table;
    table.set(3, macro("Reported"));
    table.set(4, macro("Forgotten"));
    table.set(5, single("L Ctrl", 0xE0));
    table.set(104, single("Num 1", 0x59));
    table.set(107, {"7", "", ""});
    // The keyboard holds slotArray for keys 3 and 5 and a code outside the layout.
    const KeyAssignTable back = roundTrip(table, slotsFor({0x13, 0xFF, 0x15, 0xF9}));
    EXPECT_EQ(back.row(3), macro("Reported"));
    EXPECT_EQ(back.row(4).type, "0");
    EXPECT_EQ(back.row(5), (KeyAssignment{"2", "no name", "1"}));
    EXPECT_EQ(back.row(104), single("Num 1", 0x59));
    EXPECT_EQ(back.row(104).extra, "89");
    EXPECT_EQ(back.row(107).type, "7");

    // Keypad keys survive the next store as well.
    const KeyAssignTable again = roundTrip(back);
    EXPECT_EQ(again.row(104), single("Num 1", 0x59));
}

// A comma inside a value would shift the entries behind it by one, so the keys after 10 and 41 are
// checked too. The web address comes back with its comma as %2C.
TEST_F(KeyAssignTableTest, CommaKeyAndEveryLaterKeySurviveStoreAndReadBack)
{
    KeyAssignTable table;
    table.set(10, single(",", 0x36));
    table.set(11, single(".", 0x37));
    table.set(40, {"5", "/usr/bin/game", "0"});
    table.set(41, {"5", "https://example.org/a,b", "1"});
    table.set(106, single("Num 0", 0x62));
    const KeyAssignTable back = roundTrip(table);
    EXPECT_EQ(back.row(10), single(",", 0x36));
    EXPECT_EQ(back.row(11), single(".", 0x37));
    EXPECT_EQ(back.row(40), (KeyAssignment{"5", "/usr/bin/game", "0"}));
    EXPECT_EQ(back.row(41), (KeyAssignment{"5", "https://example.org/a%2Cb", "1"}));
    EXPECT_EQ(back.row(106), single("Num 0", 0x62));
}

// Short or absent lists are padded: a missing type reads as "0", a missing value or extra as
// empty.
TEST_F(KeyAssignTableTest, MissingEntriesReadAsDefault)
{
    const QVector<KeyAssignment> rows = kv_assign::split_stored_table({"1,2", "A"}, 108);
    ASSERT_EQ(rows.size(), 108);
    EXPECT_EQ(rows[0], (KeyAssignment{"1", "A", ""}));
    EXPECT_EQ(rows[1], (KeyAssignment{"2", "", ""}));
    EXPECT_EQ(rows[107], (KeyAssignment{"0", "", ""}));
    KeyAssignTable table;
    EXPECT_TRUE(table.read_back({}, {}, toKey).isEmpty());
}

TEST_F(KeyAssignTableTest, NamesWithCommasCannotBeStored)
{
    const struct {
        KeyAssignment a;
        bool ok;
    } cases[] = {
        {{"2", "Combo, fast", "0"}, false},
        {{"5", "/opt/a,b/run", "0"}, false},
        {{"5", "https://x.org/?a=1,2", "1"}, true},
        {single(",", 0x36), true},
        {{"2", "Combo", "0"}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyAssignTable::storable(c.a), c.ok) << qPrintable(c.a.value);
}

TEST_F(KeyAssignTableTest, StoreWritesTheGivenTypesFolderOnly)
{
    const int mouse = 6;
    ASSERT_TRUE(files.writeini_macro_system_file(kv_profile::key_macro_group_map({"2"}, {"M"}, {"1"}, 10), kProfile, mouse));
    const QString mouseFile = readini::profile_file_path(readini::get_device_folder(mouse), kProfile,
                                                         "macro/macro_file.ini")
                                  .mid(root().size() + 1);
    // The content must be non-empty, or two failed reads would compare equal below.
    const QByteArray before = fileBytes(mouseFile);
    ASSERT_FALSE(before.isEmpty());
    KeyAssignTable cleared;
    ASSERT_TRUE(cleared.store(files, kProfile, kTarsis));
    EXPECT_EQ(fileBytes(mouseFile), before);
    EXPECT_EQ(stored()[0].split(',').size(), 108);
}

TEST(SlotArrayTest, SkipsFreeSlotsStopsAtZeroAndAtTwenty)
{
    // A free slot is left out of the count but keeps its place, so 0x21 stays at index 2.
    SlotArray a = slotsFor({0x20, 0xFF, 0x21});
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.keys[0], 0x20);
    EXPECT_EQ(a.keys[1], 0);
    EXPECT_EQ(a.keys[2], 0x21);

    // The 64 bytes have room for 30 codes from offset 4 on, yet 20 are taken. Seven bytes hold
    // just offsets 4 and 6.
    QByteArray full(64, char(0x30));
    EXPECT_EQ(kv_assign::parse_slot_array(full).count, 20);
    EXPECT_EQ(kv_assign::parse_slot_array(QByteArray(7, char(0x30))).count, 2);
}

} // namespace

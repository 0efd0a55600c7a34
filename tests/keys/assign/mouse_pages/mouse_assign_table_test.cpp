// The mice's stored assignment tables in a temporary profile root,
// handedness at start and the KEY RESET profile number.
#include <gtest/gtest.h>

#include "core/device_catalogue.h"
#include "keys/assign/mouse_assign_table.h"
#include "keys/assign/mouse_button_table.h"
#include "tests/core/common/temp_root.h"

using namespace kv_mouse_assign;

namespace {

// The device types whose reset table and folder are checked one after another.
constexpr int kMice[] = {6, 14, 13};

// Tables are filled, saved through readini and loaded into a second object, so equal rows prove
// the stored form and not the memory of the first object. The temporary root keeps the files apart
// from real profiles.
class MouseAssignTableTest : public TempRootTest {
protected:
    readini store;
};

TEST_F(MouseAssignTableTest, ResetTableIsTenDefaultsInTheMousesFolder)
{
    for (int type : kMice) {
        MouseAssignTable table(type);
        // One row is changed first, so the reset has something to undo.
        table.setRow(9, {"8", "", ""});
        table.resetAll();
        ASSERT_TRUE(table.save(store, "PROFILE 2")) << type;
        const QStringList stored = store.readini_macro_system_file(type, "PROFILE 2");
        EXPECT_EQ(stored, (QStringList{"0,0,0,0,0,0,0,0,0,0", ",,,,,,,,,", ",,,,,,,,,"})) << type;
        const QString file = path(kv_catalogue::device_folder(type) + "/PROFILE/PROFILE 2/macro/macro_file.ini");
        EXPECT_TRUE(QFileInfo::exists(file)) << type << " " << qPrintable(file);
    }
    EXPECT_EQ(kv_catalogue::device_folder(13), QStringLiteral("Calder_Mouse"));
}

TEST_F(MouseAssignTableTest, RowsRoundTripThroughTheStore)
{
    QVector<AssignRow> rows(kButtonCount);
    rows[0] = {"2", "M1", "1"};
    // The lists are joined with commas, yet this key's name is a comma. It must come back as one
    // entry without moving the rows after it.
    rows[1] = {"1", ",", "54"};             // the comma key
    rows[2] = {"1", "A", "4"};
    rows[3] = {"5", "/usr/bin/true", "0"};
    rows[4] = {"1", "LCTRL", "-32"};
    rows[9] = {"8", "", ""};
    MouseAssignTable table(13);
    for (int i = 0; i < kButtonCount; ++i)
        table.setRow(i, rows[i]);
    ASSERT_TRUE(table.save(store, "PROFILE 1"));
    MouseAssignTable back(13);
    back.load(store, "PROFILE 1");
    EXPECT_EQ(back.rows(), rows);
    // The other mice's folders are untouched.
    MouseAssignTable other(6);
    other.load(store, "PROFILE 1");
    EXPECT_EQ(other.rows(), QVector<AssignRow>(kButtonCount));
}

TEST_F(MouseAssignTableTest, ShortAndEmptyListsReadAsDefaults)
{
    // The three lists are types, values and options, read by column. Button 0 takes 2, Macro 1 and
    // 3; button 1 takes 8 and two blanks, as its value is empty and the option list has ended.
    // Buttons 2 to 9 have no type and become defaults.
    const QVector<AssignRow> rows = rowsFromStored({"2,8", "Macro 1,", "3"});
    ASSERT_EQ(rows.size(), kButtonCount);
    EXPECT_EQ(rows[0], (AssignRow{"2", "Macro 1", "3"}));
    EXPECT_EQ(rows[1], (AssignRow{"8", "", ""}));
    for (int i = 2; i < kButtonCount; ++i)
        EXPECT_EQ(rows[i], AssignRow()) << i;
    EXPECT_EQ(rowsFromStored({}), QVector<AssignRow>(kButtonCount));
}

TEST(MouseAssignValues, CommasInNamesAndAddresses)
{
    struct Case {
        int type;
        int kind;
        const char *value;
        bool ok;
        const char *stored;
    };
    // Only a web address can keep its comma, written as %2C, which means the same in a URL. A
    // macro name or a path has no such form, so it is refused.
    const Case cases[] = {
        {2, 0, "Macro 1", true, "Macro 1"},
        {2, 0, "a,b", false, ""},
        {5, kLaunchProgram, "/opt/x,y/run", false, ""},
        {5, kLaunchProgram, "/opt/run", true, "/opt/run"},
        {5, kLaunchWeb, "https://a.example/?q=1,2", true, "https://a.example/?q=1%2C2"},
    };
    for (const Case &c : cases) {
        QString stored;
        EXPECT_EQ(storableValue(c.type, c.kind, QString::fromLatin1(c.value), &stored), c.ok) << c.value;
        // The output is compared only for accepted values; for a refused one just the result
        // counts.
        if (c.ok) {
            EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        }
    }
}

TEST(MouseAssignValues, HandednessAndResetProfile)
{
    struct Hand {
        const char *stored;
        int hand;
        bool writes;
    };
    // None stored (or a value of no hand) reads right-handed, as the panel
    // starts: nothing is written then.
    const Hand hands[] = {{"0", 0, true}, {"1", 1, false}, {"", 1, false}, {"2", 1, false}, {" 0\n", 0, true}};
    for (const Hand &h : hands) {
        EXPECT_EQ(handOfStored(QString::fromLatin1(h.stored)), h.hand) << h.stored;
        EXPECT_EQ(writesHandAtStart(QString::fromLatin1(h.stored)), h.writes) << h.stored;
    }
    // Slots 1 to 6 are the valid ones; 0, -1 and 7 test both edges.
    for (int slot : {0, -1, 7}) {
        int profile = -5;
        EXPECT_FALSE(resetProfileOf(slot, &profile)) << slot;
    }
    for (int slot : {1, 3, 6}) {
        // Starts at 0, which is no valid slot, so the comparison below fails if the function
        // leaves it unset.
        int profile = 0;
        EXPECT_TRUE(resetProfileOf(slot, &profile));
        EXPECT_EQ(profile, slot);
    }
}

} // namespace

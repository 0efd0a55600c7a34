/*
 * Exercises the profile column against real folders on disk. A case lays out profile folders and a
 * slot file below a temporary root, opens the column on a slot, calls its functions directly, and
 * then compares what is on disk with what the combo, the name field and the signal spies show. The
 * session is shared by test and column: the test sets the shown device type there and the column
 * leaves the active profile's name in it. Slots are counted from 0 in the column's calls but from
 * 1 in the slot file. The last test leaves the fixture aside and works on freshly laid down
 * default data.
 */
#include "tests/core/common/store_root_scope.h"
#include "app/main_left_profile.h"
#include "core/default_data.h"
#include "core/profile_layouts.h"
#include "core/ini_file.h"
#include "core/readini.h"

#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>

namespace {

// A profile root with the Tarsis keyboard's folder: PROFILE 1..6 bound to the
// six slots, a default profile, and whatever a case adds.
class ProfileColumn : public ::testing::Test
{
protected:
    // Moves the store root into the temporary folder before anything else, because the readini
    // helpers below take only a device folder name and depend on that root. The files themselves
    // are written through full paths built from device.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        rootScope = std::make_unique<StoreRootScope>(root.path());
        session.set_shown_type(kType);
        device = root.path() + QStringLiteral("/KVR_Tarsis");
        for (int slot = 1; slot <= 6; ++slot)
            make_profile(kv_profile::default_profile_name(slot));
        // effect=3 marks the default profile; make_profile() writes effect=1. A test can so tell
        // which of the two a new profile was copied from.
        write_file(device + QStringLiteral("/system/DEF PROFILE/lightfile/light_apply.ini"), "[Setting]\neffect=3\n");
        // The dot file shows whether a copy takes hidden files along, which a plain directory
        // listing would leave out.
        write_file(device + QStringLiteral("/system/DEF PROFILE/macro/.hidden"), "x");
        bind({"PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
    }
    // The column has to go first, while the session it works on and the temporary root are still
    // in place. Left to the member destructors, the session would be destroyed before the column,
    // as it is declared after it.
    void TearDown() override
    {
        column.reset();
        rootScope.reset();
    }

    // The device type whose folder is KVR_Tarsis; device and the two slot readers below name that
    // folder directly, so the type and the folder have to be changed together.
    static constexpr int kType = 1;

    // Creates the missing parent folders first, since opening a QFile does not, and replaces
    // earlier content. A failed ASSERT here leaves this helper but not the calling test, which
    // goes on with the failure recorded.
    void write_file(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Makes the folder only. The profile stays unbound, and so a free entry for the combo, until
    // bind() puts its name into a slot.
    void make_profile(const QString &name)
    {
        write_file(profile_path(name) + QStringLiteral("/lightfile/light_apply.ini"), "[Setting]\neffect=1\n");
    }
    QString profile_path(const QString &name) const { return device + QStringLiteral("/PROFILE/") + name; }
    QString slot_file() const { return device + QStringLiteral("/system/profile_connect.ini"); }
    // Position in the list decides the slot: names[0] is written to /Setting/1, names[5] to
    // /Setting/6. The number is the active slot counted from 1 and is stored independently of the
    // names. A column that is already open is not told about the change.
    void bind(const QStringList &names, int number)
    {
        QVector<kv_ini::KeyText> entries;
        for (int slot = 1; slot <= names.size(); ++slot)
            entries.append({QStringLiteral("/Setting/%1").arg(slot), names[slot - 1]});
        entries.append({QStringLiteral("/Setting/number"), QString::number(number)});
        ASSERT_TRUE(kv_ini::write_texts(slot_file(), entries));
    }
    // Reads the slots back through a new readini instead of asking the column, so the checks see
    // what was stored. The index is one below the slot number: bindings()[2] is slot 3.
    QStringList bindings() const
    {
        readini store;
        return store.readini_profile_connect(QStringLiteral("KVR_Tarsis"));
    }
    // The active slot as stored, counted from 1: a pick made after open_column(2) is expected to
    // give "3".
    QString slot_number() const
    {
        readini store;
        return store.readini_profile_number(QStringLiteral("KVR_Tarsis"));
    }
    // The combo's texts in display order. The first one is the profile of the active slot, the
    // rest are the ones it can be exchanged for.
    QStringList items() const
    {
        QStringList list;
        for (int i = 0; i < column->profile_combo()->count(); ++i)
            list << column->profile_combo()->itemText(i);
        return list;
    }
    // Counts plain files as well as folders, which the limit test for New relies on. Sorting by
    // name makes two listings comparable.
    QStringList profiles() const
    {
        return QDir(device + QStringLiteral("/PROFILE")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Takes the slot counted from 0. The spies are attached after the slot is chosen, so signals
    // sent while the column is being set up do not enter their counts.
    void open_column(int slot = 0)
    {
        column = std::make_unique<main_left_profile>(session);
        column->set_inster_left_profile_number(slot);
        changed = std::make_unique<QSignalSpy>(column.get(), &main_left_profile::left_profile_change_profile);
        set = std::make_unique<QSignalSpy>(column.get(), &main_left_profile::left_profile_profile_set);
    }
    // Setting the text from code does not count as a finished edit in Qt, so the column's edit
    // handler is called by hand. No focus or key events are needed.
    void rename_to(const QString &name)
    {
        column->name_field()->setText(name);
        column->left_profile_name_edit_function();
    }

    // Declared first and therefore destroyed last, so the folder is deleted after the other
    // members are gone.
    QTemporaryDir root;
    QString device;
    std::unique_ptr<main_left_profile> column;
    // Carries the new profile's name as its argument; the spy below counts the signal without a
    // name.
    std::unique_ptr<QSignalSpy> changed;
    std::unique_ptr<QSignalSpy> set;

    // The window's session the column is handed: the Tarsis shown.
    kv::Session session;

private:
    std::unique_ptr<StoreRootScope> rootScope;
};

} // namespace

TEST_F(ProfileColumn, ChildrenAndLabels)
{
    open_column();
    EXPECT_EQ(column->size(), QSize(195, 244));
    // The buttons stand 36 pixels apart (14, 50, 86, 122, 158) and are 33 wide, which leaves gaps
    // of 3. A changed width has to be matched by new positions.
    const struct {
        const char *name;
        const char *tooltip;
        int x;
    } buttons[] = {{"MainLeftProfile_add", "New", 14},       {"MainLeftProfile_del", "Delete", 50},
                   {"MainLeftProfile_copy", "Copy", 86},     {"MainLeftProfile_inport", "Import", 122},
                   {"MainLeftProfile_export", "Export", 158}};
    for (const auto &b : buttons) {
        auto *button = column->findChild<QPushButton *>(QLatin1String(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->geometry(), QRect(b.x, 64, 33, 25));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.tooltip));
    }
    EXPECT_EQ(column->profile_combo()->geometry(), QRect(14, 29, 175, 23));
    EXPECT_EQ(column->profile_combo()->objectName(), QStringLiteral("BaseCombox"));
    EXPECT_EQ(column->name_field()->geometry(), QRect(14, 132, 176, 24));
    EXPECT_EQ(column->name_field()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // The texts are gathered in the order of the column's child list, so the comparison fixes the
    // order of the two labels along with their wording.
    QStringList labels;
    for (QLabel *label : column->findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"SELECT PROFILE", "PROFILE NEME"}));

    // The font is set before the second column is built, and that column's labels are expected to
    // name it in their style sheets.
    session.set_font_family(QStringLiteral("MS Mincho"));
    std::unique_ptr<main_left_profile> other = std::make_unique<main_left_profile>(session);
    auto *add = other->findChild<QPushButton *>(QStringLiteral("MainLeftProfile_add"));
    // A style sheet is planted on the button so that the check after retranslate() proves it was
    // cleared, not that it was empty from the start.
    add->setStyleSheet(QStringLiteral("color: red;"));
    other->retranslate();
    EXPECT_TRUE(add->styleSheet().isEmpty());
    for (QLabel *label : other->findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        EXPECT_EQ(label->styleSheet(), QStringLiteral("color:white;  font-family:MS Mincho"));
}

// Of ten folders, PROFILE 1, Zed and PROFILE 3 to 6 are bound, which leaves alpha, PROFILE 10,
// PROFILE 2 and PROFILE 7 to offer behind the active one. Ignoring case puts alpha before the P
// names, and comparing as text puts "10" before "2".
TEST_F(ProfileColumn, ComboOffersTheActiveProfileThenUnboundOnesSortedWithoutCase)
{
    for (const char *name : {"PROFILE 10", "Zed", "alpha", "PROFILE 7"})
        make_profile(QLatin1String(name));
    bind({"PROFILE 1", "Zed", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 3);
    // Slot index 2 is the third binding, PROFILE 3, and matches the stored number 3.
    open_column(2);
    // PROFILE 2 is free now; PROFILE 10 sorts before it.
    EXPECT_EQ(items(), QStringList({"PROFILE 3", "alpha", "PROFILE 10", "PROFILE 2", "PROFILE 7"}));
    EXPECT_EQ(column->name_field()->text(), QStringLiteral("PROFILE 3"));
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("PROFILE 3"));

    // Changes the profile name held by the session and nothing else: index 1 stores Zed, while the
    // column's own slot stays at 2.
    column->set_profile_link_file_name(1);
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("Zed"));
    EXPECT_EQ(column->current_profile_slot(), 2);
    // A slot outside 0..5 stores nothing and the column falls back to slot 0.
    column->set_profile_link_file_name(6);
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("Zed"));
    column->set_inster_left_profile_number(-1);
    EXPECT_EQ(column->current_profile_slot(), 0);
    EXPECT_EQ(items().first(), QStringLiteral("PROFILE 1"));
}

TEST_F(ProfileColumn, PickingBindsToTheActiveSlotAndSignals)
{
    make_profile(QStringLiteral("Race"));
    make_profile(QStringLiteral("Game"));
    open_column(2);
    // Both signals go into one list because their order matters; two separate spies would give
    // counts but not which came first.
    QStringList events;
    QObject::connect(column.get(), &main_left_profile::left_profile_change_profile, [&](const QString &name) {
        // The main window stores the name before the lighting page reloads.
        events << QStringLiteral("change ") + name;
    });
    QObject::connect(column.get(), &main_left_profile::left_profile_profile_set, [&] { events << "set"; });

    // Entry 0 is the profile already bound. Setting the current index to itself emits nothing in
    // Qt, so the handler is also called directly to show that it ignores this entry too.
    column->profile_combo()->setCurrentIndex(0);
    column->left_profile_combo_function(0);
    EXPECT_TRUE(events.isEmpty());

    // Stops the test unless index 2 is Race, as the pick below goes by position.
    ASSERT_EQ(items(), QStringList({"PROFILE 3", "Game", "Race"}));
    column->profile_combo()->setCurrentIndex(2);
    EXPECT_EQ(events, QStringList({"change Race", "set"}));
    // The pick goes to the active slot: index 2 is key 3 in the slot file, and the stored number
    // becomes 3 with it, although it was 1 before.
    EXPECT_EQ(bindings()[2], QStringLiteral("Race"));
    EXPECT_EQ(slot_number(), QStringLiteral("3"));
    // The previous profile returns to the list.
    EXPECT_EQ(items(), QStringList({"Race", "Game", "PROFILE 3"}));
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("Race"));
}

TEST_F(ProfileColumn, NewCopiesTheDefaultProfileUnderTheFirstFreeNumber)
{
    // Without this removal the numbers 1 to 6 would be in use and New would arrive at PROFILE 7.
    // Race takes over slot 2, so PROFILE 2 is neither on disk nor bound.
    QDir(profile_path(QStringLiteral("PROFILE 2"))).removeRecursively();
    bind({"PROFILE 1", "Race", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 4);
    make_profile(QStringLiteral("Race"));
    open_column(3);
    column->left_profile_add_function();
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("PROFILE 2")) + QStringLiteral("/lightfile/light_apply.ini")));
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("PROFILE 2")) + QStringLiteral("/macro/.hidden")));
    // A 3 comes from the default profile's file; a 1 would mean that an ordinary profile had been
    // copied.
    EXPECT_EQ(kv_ini::read_text(profile_path(QStringLiteral("PROFILE 2")) + QStringLiteral("/lightfile/light_apply.ini"),
                                "/Setting/effect"),
              QStringLiteral("3"));
    // The new profile is bound to the active slot at once.
    EXPECT_EQ(bindings()[3], QStringLiteral("PROFILE 2"));
    EXPECT_EQ(slot_number(), QStringLiteral("4"));
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->first().first().toString(), QStringLiteral("PROFILE 2"));
    // New sends the unnamed signal twice for one named signal, whereas a pick from the combo sends
    // one of each. A listener has to cope with the repeat.
    EXPECT_EQ(set->count(), 2);
    EXPECT_EQ(items().first(), QStringLiteral("PROFILE 2"));
}

TEST_F(ProfileColumn, NewStopsAtFifteenEntries)
{
    // 6 default profiles + 8 more = 14: one more may be made.
    for (int i = 7; i <= 14; ++i)
        make_profile(QStringLiteral("PROFILE %1").arg(i));
    open_column();
    column->left_profile_add_function();
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("PROFILE 15"))));
    ASSERT_EQ(profiles().size(), 15);

    // The first New has signalled and rebound slot 1, so the spies are emptied and the bindings
    // are taken here; what follows shows the refused call alone.
    changed->clear();
    set->clear();
    const QStringList before = bindings();
    column->left_profile_add_function();
    EXPECT_EQ(profiles().size(), 15);
    EXPECT_EQ(bindings(), before);
    EXPECT_EQ(changed->count() + set->count(), 0);

    // A stray file counts as an entry too.
    QDir(profile_path(QStringLiteral("PROFILE 15"))).removeRecursively();
    // Fourteen folders and this file make fifteen entries, so New is refused although the number
    // 15 is free again.
    write_file(device + QStringLiteral("/PROFILE/notes.txt"), "x");
    column->left_profile_add_function();
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("PROFILE 15"))));
}

// An underscore with two digits at the end counts as a copy number and is cut off before the
// lowest free number from 01 is looked up. Game_05 becomes Game, finds 01 to 03 taken and gives
// Game_04. Game_1 has one digit, so it is kept whole and gives Game_1_01.
TEST_F(ProfileColumn, CopyNamesFollowTheBaseName)
{
    struct Case {
        const char *source;
        QStringList existing;
        const char *copy;
    };
    const QList<Case> cases{
        {"Game", {}, "Game_01"},
        {"Game_01", {}, "Game_02"},
        {"Game_1", {}, "Game_1_01"},
        {"PROFILE 3_02", {}, "PROFILE 3_01"},
        {"Game_05", {"Game_01", "Game_02", "Game_03"}, "Game_04"},
        {"GAME_09", {"GAME_01", "GAME_02", "GAME_03", "GAME_04"}, "GAME_05"},
        {"Map_12", {"Map_01"}, "Map_02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        QTemporaryDir caseRoot;
        // A fresh root for each case keeps the copies of one from taking names in the next. device
        // has to follow, since the path helpers build on it.
        kv_store::set_root(caseRoot.path());
        device = caseRoot.path() + QStringLiteral("/KVR_Tarsis");
        make_profile(QLatin1String(c.source));
        for (const QString &name : c.existing)
            make_profile(name);
        bind({QLatin1String(c.source), "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
        open_column();
        column->left_profile_copy_function();
        EXPECT_TRUE(QFile::exists(profile_path(QLatin1String(c.copy)) + QStringLiteral("/lightfile/light_apply.ini")));
        // The added 2 stands for the source and its copy: Game_05 with three others ends at five.
        // The names PROFILE 2 to 6 are bound here without having folders, so they do not count.
        EXPECT_EQ(profiles().size(), c.existing.size() + 2);
        // The copy is listed, not selected; nothing is signalled.
        EXPECT_TRUE(items().contains(QLatin1String(c.copy)));
        EXPECT_EQ(items().first(), QLatin1String(c.source));
        EXPECT_EQ(changed->count() + set->count(), 0);
        // The column is closed before caseRoot goes out of scope and deletes the folder beneath
        // it.
        column.reset();
    }
}

// Copying has a lower limit than New. Six defaults, Game and five others are 12, so one copy
// brings the count to 13 and the next call does nothing.
TEST_F(ProfileColumn, CopyStopsFromThirteenProfilesAndWhenAllCopyNamesAreTaken)
{
    make_profile(QStringLiteral("Game"));
    for (int i = 1; i <= 5; ++i)
        make_profile(QStringLiteral("Other %1").arg(i));
    bind({"Game", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
    open_column();
    ASSERT_EQ(profiles().size(), 12);
    column->left_profile_copy_function();
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("Game_01"))));
    ASSERT_EQ(profiles().size(), 13);
    column->left_profile_copy_function();
    EXPECT_EQ(profiles().size(), 13);
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Game_02"))));

    // All fourteen copy names taken (checked below the limit with fresh roots).
    QTemporaryDir full;
    kv_store::set_root(full.path());
    device = full.path() + QStringLiteral("/KVR_Tarsis");
    make_profile(QStringLiteral("G"));
    // The numbers are padded to two digits, the form the column gives its copies: 9 makes G_09 and
    // 14 makes G_14.
    for (int j = 1; j <= 14; ++j)
        QDir().mkpath(profile_path(QStringLiteral("G") + (j < 10 ? QStringLiteral("_0%1") : QStringLiteral("_%1")).arg(j)));
    bind({"G"}, 1);
    column = std::make_unique<main_left_profile>(session);
    const QStringList before = profiles();
    column->left_profile_copy_function();
    EXPECT_EQ(profiles(), before);
}

// Slot index 2 holds its own default, PROFILE 3. The refusal has to leave the folder, the binding
// and the listeners alone.
TEST_F(ProfileColumn, DeleteRefusesTheSixDefaults)
{
    open_column(2);
    column->left_profile_del_function();
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("PROFILE 3"))));
    EXPECT_EQ(bindings()[2], QStringLiteral("PROFILE 3"));
    EXPECT_EQ(changed->count() + set->count(), 0);
}

// The third slot's own default is PROFILE 3, which lies on disk but is unbound while Race holds
// the slot. After the deletion all six folders are bound again, so the combo has nothing left to
// offer but the active one.
TEST_F(ProfileColumn, DeleteRebindsTheSlotsOwnDefaultWhenFree)
{
    make_profile(QStringLiteral("Race"));
    bind({"PROFILE 1", "PROFILE 2", "Race", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 3);
    open_column(2);
    column->left_profile_del_function();
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Race"))));
    EXPECT_EQ(bindings()[2], QStringLiteral("PROFILE 3"));
    EXPECT_EQ(slot_number(), QStringLiteral("3"));
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->first().first().toString(), QStringLiteral("PROFILE 3"));
    EXPECT_EQ(set->count(), 1);
    EXPECT_EQ(items(), QStringList({"PROFILE 3"}));
}

// Slot 1 would get PROFILE 1, but slot 5 holds it. PROFILE 5 is the one default no slot names, so
// it is bound instead. On this path the named signal is not sent; the new name reaches the session
// all the same.
TEST_F(ProfileColumn, DeleteBindsTheHighestUnheldDefaultWhenTheOwnOneIsTaken)
{
    make_profile(QStringLiteral("Race"));
    bind({"Race", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 1", "PROFILE 6"}, 1);
    open_column(0);
    column->left_profile_del_function();
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Race"))));
    EXPECT_EQ(bindings(), QStringList({"PROFILE 5", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 1", "PROFILE 6"}));
    EXPECT_EQ(items().first(), QStringLiteral("PROFILE 5"));
    EXPECT_EQ(changed->count(), 0);
    EXPECT_GE(set->count(), 1);
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("PROFILE 5"));

    // Two defaults free (3 and 5): the slot ends on the higher one.
    make_profile(QStringLiteral("Other"));
    make_profile(QStringLiteral("Mine"));
    bind({"Mine", "PROFILE 2", "Other", "PROFILE 4", "PROFILE 1", "PROFILE 6"}, 1);
    // bind() changed the file behind the open column, so the slot is selected again to make Mine
    // the profile that is deleted.
    column->set_inster_left_profile_number(0);
    column->left_profile_del_function();
    EXPECT_EQ(bindings()[0], QStringLiteral("PROFILE 5"));
}

// The names come from the slot file and are joined to a path. Below the PROFILE folder, ".." is
// the device folder, "../../keep" is the keep folder under the root, and "" and "." are the
// PROFILE folder itself; deleting has to leave each of them in place.
TEST_F(ProfileColumn, DeleteNeverReachesOutsideTheProfileFolder)
{
    write_file(root.path() + QStringLiteral("/keep/file.txt"), "x");
    const QStringList hostile{"..", "../../keep", "", "."};
    for (const QString &name : hostile) {
        SCOPED_TRACE(name.toStdString());
        bind({name, "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
        open_column(0);
        column->left_profile_del_function();
        EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/keep/file.txt")));
        EXPECT_TRUE(QFile::exists(device + QStringLiteral("/PROFILE")));
        EXPECT_TRUE(QFile::exists(slot_file()));
        EXPECT_EQ(profiles().size(), 6);
    }
}

TEST_F(ProfileColumn, RenameRefusals)
{
    make_profile(QStringLiteral("Race"));
    make_profile(QStringLiteral("Zed"));
    bind({"Race", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
    open_column(0);
    // Three groups: names with characters that are not accepted, names that are empty or stand for
    // a folder, and names already in use. The last group has a bound profile, an unbound one and
    // the profile's own present name.
    const QStringList refused{"a*b", "a|b", "a\\b", "C:", "say \"hi\"", "<x", "x>", "why?", "a/b", "/",
                              ".", "..", "", "PROFILE 4", "Zed", "Race"};
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        rename_to(name);
        EXPECT_EQ(column->name_field()->text(), QStringLiteral("Race"));
        EXPECT_EQ(bindings()[0], QStringLiteral("Race"));
        EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("Race"))));
    }
    // Six defaults plus Race and Zed. Checked after the loop, this covers folders or signals left
    // behind by an earlier refusal.
    EXPECT_EQ(profiles().size(), 8);
    EXPECT_EQ(changed->count() + set->count(), 0);

    // The six defaults keep their names.
    column->set_inster_left_profile_number(1);
    rename_to(QStringLiteral("Fast"));
    EXPECT_EQ(column->name_field()->text(), QStringLiteral("PROFILE 2"));
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("PROFILE 2"))));
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Fast"))));
}

// A rename changes the folder, the slot file, the combo and the session's name together but sends
// neither signal, unlike a pick from the combo.
TEST_F(ProfileColumn, RenameMovesTheFolderAndTheBinding)
{
    make_profile(QStringLiteral("Race"));
    bind({"PROFILE 1", "Race", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 2);
    open_column(1);
    column->profile_combo()->setFocus();
    rename_to(QStringLiteral("Night Race"));
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Race"))));
    EXPECT_TRUE(QFile::exists(profile_path(QStringLiteral("Night Race")) + QStringLiteral("/lightfile/light_apply.ini")));
    EXPECT_EQ(bindings()[1], QStringLiteral("Night Race"));
    EXPECT_EQ(items().first(), QStringLiteral("Night Race"));
    EXPECT_EQ(column->name_field()->text(), QStringLiteral("Night Race"));
    EXPECT_EQ(session.profile_name(kType), QStringLiteral("Night Race"));
    EXPECT_EQ(changed->count() + set->count(), 0);
    EXPECT_FALSE(column->name_field()->hasFocus());
    // The combo answers picks again afterwards.
    column->profile_combo()->setCurrentIndex(1);
    EXPECT_EQ(changed->count(), 1);
}

// The folder is moved before the binding may change; otherwise the slot would name a profile that
// was never made. The active name comes from the slot file, which is why Ghost is shown without a
// folder.
TEST_F(ProfileColumn, FailedRenameLeavesTheBindingAlone)
{
    // The slot names a profile whose folder is gone: the rename cannot happen.
    bind({"Ghost", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}, 1);
    open_column(0);
    rename_to(QStringLiteral("Spirit"));
    EXPECT_EQ(bindings()[0], QStringLiteral("Ghost"));
    EXPECT_FALSE(QFile::exists(profile_path(QStringLiteral("Spirit"))));
    EXPECT_EQ(column->name_field()->text(), QStringLiteral("Ghost"));
    EXPECT_EQ(items().first(), QStringLiteral("Ghost"));
}

// Type 0 has no device folder. An empty folder name would turn the usual path into PROFILE
// directly below the root, so that place is checked along with the root's own listing.
TEST_F(ProfileColumn, TypeWithoutFolderTouchesNothing)
{
    session.set_shown_type(0);
    column = std::make_unique<main_left_profile>(session);
    column->left_profile_add_function();
    column->left_profile_copy_function();
    column->left_profile_del_function();
    rename_to(QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/PROFILE")));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"KVR_Tarsis"}));
}

TEST_F(ProfileColumn, FolderCopyAndRemoval)
{
    const QString source = root.path() + QStringLiteral("/src");
    write_file(source + QStringLiteral("/a.ini"), "a");
    write_file(source + QStringLiteral("/sub/.hidden"), "h");
    write_file(source + QStringLiteral("/sub/deeper/b.ini"), "b");
    // A FIFO among the files is left out instead of being read for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + QStringLiteral("/sub/fifo.ini")).constData(), 0600), 0);
    // Skipping the FIFO does not count as a failure: the result is true as long as the regular
    // files and subfolders were copied.
    EXPECT_TRUE(main_left_profile::copy_folder(source, root.path() + QStringLiteral("/dst")));
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/dst/sub/fifo.ini")));
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/dst/sub/.hidden")));
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/dst/sub/deeper/b.ini")));
    // An existing destination makes the copy fail.
    EXPECT_FALSE(main_left_profile::copy_folder(source, root.path() + QStringLiteral("/dst")));
    EXPECT_FALSE(main_left_profile::copy_folder(source + QStringLiteral("/a.ini"), root.path() + QStringLiteral("/dst/a.ini")));
    EXPECT_FALSE(main_left_profile::copy_folder(root.path() + QStringLiteral("/none"), root.path() + QStringLiteral("/x")));

    // Removing a folder that does not exist counts as success, since the wanted state is already
    // there.
    EXPECT_TRUE(main_left_profile::remove_folder(root.path() + QStringLiteral("/none")));
    // A link inside the folder is removed, never followed.
    write_file(root.path() + QStringLiteral("/outside/keep.ini"), "k");
    // The first argument is the target and the second the link to create. Following the link would
    // delete keep.ini in the folder it points to.
    ASSERT_TRUE(QFile::link(root.path() + QStringLiteral("/outside"), root.path() + QStringLiteral("/dst/link")));
    EXPECT_TRUE(main_left_profile::remove_folder(root.path() + QStringLiteral("/dst")));
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/dst")));
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/outside/keep.ini")));
}

TEST_F(ProfileColumn, ImportAndExportGoThroughTheirFlows)
{
    // Stands in for the file dialogs. Import leaves a new folder on disk and returns true, which
    // makes the column rebuild its list and signal; without the folder the rebuild could not be
    // seen.
    class Flows : public profile_file_flows
    {
    public:
        bool import_profile(QWidget *) override
        {
            ++imports;
            QDir().mkpath(folder);
            return true;
        }
        void export_profile(QWidget *, const QString &profile) override { exported << profile; }
        QString folder;
        int imports = 0;
        QStringList exported;
    } flows;
    flows.folder = device + QStringLiteral("/PROFILE/Imported");
    open_column(0);
    column->left_profile_inport_function();   // no flows yet: nothing happens
    EXPECT_EQ(set->count(), 0);
    column->set_profile_file_flows(&flows);
    column->left_profile_inport_function();
    EXPECT_EQ(flows.imports, 1);
    EXPECT_EQ(set->count(), 1);
    EXPECT_TRUE(items().contains(QStringLiteral("Imported")));
    // The column hands over the name of the active slot's profile, PROFILE 1 for slot index 0.
    column->left_profile_export_function();
    EXPECT_EQ(flows.exported, QStringList({"PROFILE 1"}));
}

// On a fresh installation the default data holds each type's default
// profile: New makes "PROFILE 7" with the files of a fresh profile, bound to
// the active slot.
TEST(ProfileColumnOnDefaultData, NewMakesTheNextFreeProfileFromTheLaidDownDefault)
{
    QTemporaryDir home;
    const QString root = home.path() + QStringLiteral("/KV_PREMIUM_Z7");
    const StoreRootScope rootScope(root);
    kv::Session session;
    // Writes into the root chosen just above, so it has to come after the scope object.
    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());
    // Maps relative paths to contents, so two folders in different places are equal when they hold
    // the same files with the same bytes. Hidden files are included; empty subfolders do not show.
    const auto files_below = [](const QString &folder) {
        QMap<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            out.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
        }
        return out;
    };
    for (const int type : {1, 13, 19}) {
        SCOPED_TRACE(type);
        session.set_shown_type(type);
        const QString device = root + QLatin1Char('/') + readini::get_device_folder(type);
        {
            // The inner block closes the column before the files it made are read.
            main_left_profile column{session};
            column.set_inster_left_profile_number(2);
            column.left_profile_add_function();
        }
        const QMap<QString, QByteArray> made = files_below(device + QStringLiteral("/PROFILE/PROFILE 7"));
        // Needed beside the comparison, as two missing folders would give two empty maps and
        // compare equal.
        EXPECT_FALSE(made.isEmpty());
        EXPECT_EQ(made, files_below(device + QStringLiteral("/PROFILE/PROFILE 1")));
        readini store;
        // value(2) is the slot chosen with index 2 above; it yields an empty string if the list is
        // shorter, where an index operator would not be allowed.
        EXPECT_EQ(store.readini_profile_connect(readini::get_device_folder(type)).value(2), QStringLiteral("PROFILE 7"));
    }
}

// Macro, Media, Key Function, Launch Application and mouse-function sub-pages:
// their lists and what they report.
#include "tests/core/common/store_root_scope.h"
#include <QDir>
#include <QFile>
#include <QIntValidator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "keys/assign/home_launch_application_view.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_mouse_view.h"
#include "keys/assign/home_os_hotkey_view.h"
#include "platform/file_dialog.h"
#include "sub_page_probe.h"

namespace {

// Drives the macro, media, key-function, mouse and launch sub-pages and checks their lists and the
// signals they emit. Child widgets are found by type and position, and a Reports object records
// the values of one signal, so tests clear it before the step they want to observe. The code lists
// report a base plus the list index: 1 for media, 200 and 300 for the two shortcut groups, 700 for
// mouse functions. The macro tests use a temporary store folder, and the launch tests replace the
// file dialog with a fake.
struct MacroPage : ::testing::Test {
    // Declared before rootScope, which takes its path; members are destroyed in reverse order, so
    // the folder outlives the scope.
    QTemporaryDir dir;
    StoreRootScope rootScope{dir.path()};

    // Creates an empty file. The macrofile folder must exist already, since QFile does not create
    // folders.
    void touch(const QString &name)
    {
        QFile file(dir.path() + "/macrofile/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

// "zz folder" would sort last by name, so its first place shows that folders are listed apart from
// macros.
TEST_F(MacroPage, ListsSubFoldersFirstThenMacrosByName)
{
    // Makes macrofile along with the sub-folder, which the touch calls below need.
    ASSERT_TRUE(QDir(dir.path()).mkpath("macrofile/zz folder"));
    touch("Macro 1.ini");
    touch("Default Macro.ini");
    // Appears as "notes": both suffixes are dropped, and the .bak ending does not keep it out of
    // the list.
    touch("notes.ini.bak");
    home_macro_view page{kv::Session{}};
    Reports<QString> names{&page, &home_macro_view::home_macro_macro_combo_count};
    // The recorder is connected before the list is filled, so it sees the one report for the first
    // item.
    page.home_macro_set_def();
    QComboBox *macros = nth_child<QComboBox>(&page, 0);
    EXPECT_EQ(items_of(macros), (QStringList{"zz folder", "Default Macro", "Macro 1", "notes"}));
    EXPECT_EQ(names.values, QVector<QString>{"zz folder"});
    macros->setCurrentIndex(1);
    EXPECT_EQ(names.last(), "Default Macro");
}

// The temporary folder has no macrofile folder here; filling the list must cope with that.
TEST_F(MacroPage, MissingLibraryGivesAnEmptyList)
{
    home_macro_view page{kv::Session{}};
    page.home_macro_set_def();
    EXPECT_EQ(nth_child<QComboBox>(&page, 0)->count(), 0);
}

TEST_F(MacroPage, CountFieldShowsForMultipleTimesOnly)
{
    home_macro_view page{kv::Session{}};
    // isVisible() is true only when the parents are shown too, so without this the field would
    // count as hidden throughout.
    page.show();
    QComboBox *repeat = nth_child<QComboBox>(&page, 1);
    QLineEdit *count = nth_child<QLineEdit>(&page, 0);
    Reports<int> options{&page, &home_macro_view::home_macro_repeat_combo_count};
    // qOverload picks the signal with the int argument; the page also has a read_mult_time_count()
    // without one, called below.
    Reports<int> counts{&page, qOverload<int>(&home_macro_view::read_mult_time_count)};
    EXPECT_EQ(items_of(repeat), (QStringList{"Once", "Multiple Times", "Press & Hold ", "Until Next Press"}));
    EXPECT_FALSE(count->isVisible());
    repeat->setCurrentIndex(1);
    EXPECT_TRUE(count->isVisible());
    // The order makes each step a real change, since a combo box reports nothing when its current
    // index is set again.
    for (int other : {2, 3, 0}) {
        repeat->setCurrentIndex(other);
        EXPECT_FALSE(count->isVisible()) << other;
    }
    EXPECT_EQ(options.values, (QVector<int>{1, 2, 3, 0}));

    const QValidator *validator = count->validator();
    ASSERT_NE(validator, nullptr);
    struct Case {
        const char *text;
        bool acceptable;
    };
    // The accepted range is 1 to 50, checked at both ends and one step beyond each.
    for (const Case c : {Case{"0", false}, Case{"51", false}, Case{"1", true}, Case{"50", true}, Case{"-3", false}}) {
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.acceptable) << c.text;
    }
    for (const char *typed : {"51", "0", "99", "5x"}) {
        count->clear();
        QTest::keyClicks(count, typed);
        EXPECT_TRUE(count->text().isEmpty() || count->hasAcceptableInput()) << typed;
    }
    count->clear();
    // "5" is taken, then "1" would make 51, above 50, so that keystroke is refused and "5" stays.
    QTest::keyClicks(count, "51");
    EXPECT_EQ(count->text(), "5");

    // Asks the page to report the field: 5 first, then 0 once the field is empty.
    page.read_mult_time_count();
    count->clear();
    page.read_mult_time_count();
    EXPECT_EQ(counts.values, (QVector<int>{5, 0}));

    repeat->setCurrentIndex(1);
    options.values.clear();
    // Refilling the list reports -1 while it is empty, then 0 for the new first item. The choice
    // falls back to "Once", which hides the count field again.
    page.change_language();
    EXPECT_EQ(options.values, (QVector<int>{-1, 0}));
    EXPECT_FALSE(count->isVisible());
    EXPECT_EQ(repeat->count(), 4);
}

TEST(MediaPage, ReportsCodesOneToSeven)
{
    home_media_view page{kv::Session{}};
    QComboBox *media = nth_child<QComboBox>(&page, 0);
    Reports<int> codes{&page, &home_media_view::home_media_combo_count};
    EXPECT_EQ(items_of(media), (QStringList{"Play/Pause", "Stop", "Previous Track", "Next Track", "Volume Up",
                                            "Volume Down", "Mute Mic"}));
    // Item 0 is current already, so nothing is reported.
    page.set_media_index(0);
    EXPECT_TRUE(codes.values.isEmpty());
    // Index 6 gives code 7; the default then returns to index 0, code 1.
    page.set_media_index(6);
    page.home_media_set_def();
    EXPECT_EQ(codes.values, (QVector<int>{7, 1}));

    codes.values.clear();
    // The emptied list has index -1, which is reported as code 0, followed by 1 for the first
    // item.
    page.change_language();
    EXPECT_EQ(codes.values, (QVector<int>{0, 1}));
    EXPECT_EQ(nth_child<QLabel>(&page, 0)->text(), "Media Key Function");
    EXPECT_EQ(media->count(), 7);
}

// A code is the group's base plus the row: 200 for Windows Shortcuts, 300 for Common Shortcuts.
TEST(KeyFunctionPage, GroupsAndShortcutCodes)
{
    home_os_hotkey_view page{kv::Session{}};
    QComboBox *groups = nth_child<QComboBox>(&page, 0);
    QComboBox *shortcuts = nth_child<QComboBox>(&page, 1);
    Reports<int> codes{&page, &home_os_hotkey_view::home_os_combo_count};
    EXPECT_EQ(groups->currentIndex(), 0);
    EXPECT_EQ(shortcuts->count(), 18);
    EXPECT_EQ(shortcuts->itemText(17), "System Sleep");

    // A new group refills the second list and at once reports its first row, 300; row 19 then
    // gives 319.
    groups->setCurrentIndex(1);
    EXPECT_EQ(shortcuts->count(), 20);
    EXPECT_EQ(shortcuts->itemText(10), "Alt + Space + N)");
    EXPECT_EQ(codes.last(), 300);
    shortcuts->setCurrentIndex(19);
    EXPECT_EQ(codes.last(), 319);

    // The page finds the group from the code: 205 is row 5 of the first group, although the second
    // was showing.
    page.set_os_code(205);
    EXPECT_EQ(groups->currentText(), "Windows Shortcuts");
    EXPECT_EQ(shortcuts->currentText(), "Lock Screan");
    EXPECT_EQ(codes.last(), 205);

    page.set_os_code(312);
    EXPECT_EQ(shortcuts->currentText(), "Ctrl + Shift + Tab");

    page.change_language();
    EXPECT_EQ(items_of(groups), (QStringList{"Windows Shortcuts", "Common Shortcuts"}));
    EXPECT_EQ(codes.last(), 200);

    // Only groups 0 and 1 exist, so 2 empties the list. The default must refill it even though the
    // group box never left row 0.
    page.home_os_main_select_function(2);
    EXPECT_EQ(shortcuts->count(), 0);
    page.home_os_hotkey_set_def();
    EXPECT_EQ(shortcuts->count(), 18);
    EXPECT_EQ(codes.last(), 200);
}

TEST(MousePage, ReportsCodesFrom700)
{
    home_mouse_view page{kv::Session{}};
    QComboBox *functions = nth_child<QComboBox>(&page, 0);
    Reports<int> codes{&page, &home_mouse_view::home_mouse_combo_count};
    ASSERT_EQ(functions->count(), 9);
    EXPECT_EQ(functions->itemText(7), "Cyclic DPI + ");
    // The last of nine rows is 8, so 700 + 8 = 708.
    functions->setCurrentIndex(functions->count() - 1);
    EXPECT_EQ(codes.values, QVector<int>{708});
}

// Answers the file dialog with a fixed choice and counts the questions.
struct FakeFileDialog : kv::FileDialog {
    QString answer;
    QString askedTitle;
    QString askedFolder;
    int asked = 0;
    QString openFileName(QWidget *, const QString &title, const QString &folder, const QString &) override
    {
        ++asked;
        askedTitle = title;
        askedFolder = folder;
        return answer;
    }
    // An empty name is what a cancelled dialog returns.
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// Member order matters: the page is given the dialog's address, the pointers are looked up in the
// finished page, and the recorders connect last. Destruction runs backwards, so the page goes
// before the dialog.
struct LaunchPage : ::testing::Test {
    FakeFileDialog dialog;
    home_launch_application_view page{kv::Session{}, nullptr, &dialog};
    QComboBox *kinds = nth_child<QComboBox>(&page, 0);
    QLineEdit *target = nth_child<QLineEdit>(&page, 0);
    QPushButton *select = nth_child<QPushButton>(&page, 0);
    Reports<QString> targets{&page, &home_launch_application_view::home_launch_application_file_string};
    Reports<int> kindReports{&page, &home_launch_application_view::home_launch_application_combox};
};

TEST_F(LaunchPage, WebAddressIsTypedIntoTheField)
{
    page.show();
    EXPECT_EQ(items_of(kinds), (QStringList{"Applecation", "Web"}));
    EXPECT_FALSE(target->isEnabled());
    kinds->setCurrentIndex(1);
    EXPECT_TRUE(target->isEnabled());
    EXPECT_FALSE(select->isVisible());
    QTest::keyClicks(target, "a");
    EXPECT_EQ(targets.values, QVector<QString>{"a"});

    // Going back to the file kind empties the field without a report, so "a" stays the only
    // target.
    kinds->setCurrentIndex(0);
    EXPECT_TRUE(target->text().isEmpty());
    EXPECT_FALSE(target->isEnabled());
    EXPECT_TRUE(select->isVisible());
    EXPECT_EQ(targets.values, QVector<QString>{"a"});
    EXPECT_EQ(kindReports.values, (QVector<int>{1, 0}));
}

// Both values come through the same signal, name first, so the full path is the last one a
// receiver gets.
TEST_F(LaunchPage, PickedFileReportsItsNameThenItsPath)
{
    dialog.answer = "/opt/tools/run me.sh";
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.askedTitle, "Open File");
    EXPECT_EQ(target->text(), "run me.sh");
    EXPECT_EQ(targets.values, (QVector<QString>{"run me.sh", "/opt/tools/run me.sh"}));

    // An empty answer must leave the field as it is and report nothing.
    dialog.answer.clear(); // cancelled
    page.home_application_macro_select_btn_function();
    EXPECT_EQ(target->text(), "run me.sh");
    EXPECT_EQ(targets.values.size(), 2);
}

// The launch dialog opens where the program's other file dialogs do: in the
// home folder at first, then in the folder of the file last chosen through
// any of them (the macro and profile dialogs included).
TEST_F(LaunchPage, FileDialogOpensInTheHomeFolderThenInTheFolderLastChosen)
{
    dialog.answer.clear();
    page.home_application_macro_select_btn_function();
    EXPECT_EQ(dialog.askedFolder, QDir::homePath());

    dialog.answer = "/srv/macros/fast.ini";
    EXPECT_EQ(dialog.openIniFile(nullptr, "Open file"), dialog.answer); // the macro page's import
    dialog.answer.clear();
    page.home_application_macro_select_btn_function();
    EXPECT_EQ(dialog.askedFolder, "/srv/macros");

    dialog.answer = "/opt/tools/bin/run";
    // The folder is recorded when the dialog is asked, before this answer counts, so it is still
    // the previous one.
    page.home_application_macro_select_btn_function();
    EXPECT_EQ(dialog.askedFolder, "/srv/macros");
    dialog.answer.clear();
    dialog.openIniFile(nullptr, "Open file");
    EXPECT_EQ(dialog.askedFolder, "/opt/tools/bin") << "the launch dialog's choice counts for the others too";
    page.home_application_macro_select_btn_function();
    EXPECT_EQ(dialog.askedFolder, "/opt/tools/bin") << "a cancelled dialog keeps the folder";
}

TEST_F(LaunchPage, DefaultAndLanguage)
{
    kinds->setCurrentIndex(1);
    QTest::keyClicks(target, "x.org");
    kindReports.values.clear();
    targets.values.clear();
    // Leaving the web kind reports kind 0 but no target, although the typed address is removed.
    page.home_application_set_def();
    EXPECT_EQ(kinds->currentIndex(), 0);
    EXPECT_TRUE(target->text().isEmpty());
    EXPECT_FALSE(target->isEnabled());
    EXPECT_EQ(kindReports.last(), 0);
    EXPECT_TRUE(targets.values.isEmpty());

    kindReports.values.clear();
    page.change_language();
    // The list is emptied and filled again, hence -1 and then 0.
    EXPECT_EQ(kindReports.values, (QVector<int>{-1, 0}));
    EXPECT_EQ(nth_child<QLabel>(&page, 0)->text(), "Select");
    EXPECT_EQ(select->text(), "File");
}

} // namespace

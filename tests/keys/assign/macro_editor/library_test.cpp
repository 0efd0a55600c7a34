// The macro library through the editor page in a temporary profile root:
// listing, new files and copies, the 15-entry limit, rename, delete, export,
// import and the default delay field.
#include <QComboBox>
#include <memory>

#include "keys/assign/macro_control_view.h"
#include "keys/assign/macro_file_view.h"
#include "keys/assign/macro_library.h"
#include "macro_editor_fixture.h"

namespace {

// Each test calls make_page() before it touches a widget. The raw pointers belong to the page's
// widget tree and are null until then. The dialog is declared before the page that keeps its
// address, so it outlives it.
class LibraryTest : public MacroLibraryRoot
{
protected:
    FakeFileDialog dialog;
    std::unique_ptr<macro_control_view> page;
    macro_file_view *library = nullptr;
    QComboBox *names = nullptr;
    QLineEdit *name_field = nullptr;

    // The named macros are written before the page is built, so they are already in the list it
    // makes at construction.
    void make_page(const QStringList &recorded = {})
    {
        for (const QString &name : recorded)
            store.new_macro_file(name);
        page = std::make_unique<macro_control_view>(kv::Session{}, nullptr, &dialog);
        library = page->findChild<macro_file_view *>();
        names = library->findChild<QComboBox *>();
        name_field = library->findChild<QLineEdit *>(QStringLiteral("BaseLineEdit"));
    }
    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < names->count(); ++i)
            items.append(names->itemText(i));
        return items;
    }
    // findText compares with case, so "b" and "B" are different entries. An unknown name gives -1,
    // which leaves the combo box without a selection.
    void select(const QString &name) { names->setCurrentIndex(names->findText(name)); }
    // Emitting released() runs the connected handler directly, with no mouse event, and would do
    // so on a disabled button too.
    void press(const char *button) { with_text(library, QString::fromLatin1(button))->released(); }
    void rename_to(const QString &name)
    {
        name_field->setText(name);
        // setText() does not count as finished editing, so the handler is called by hand.
        library->macro_name_edit_function();
    }
    QString golden(const char *file) const
    {
        return QString::fromUtf8(contents(QStringLiteral(KV_SOURCE_DIR "/tests/core/profile_files/data/") + file));
    }
};

TEST_F(LibraryTest, ListingShowsNamesUpToTheFirstDotWithFoldersFirst)
{
    QDir().mkpath(library_dir() + "/zfolder");
    // The temporary QFile creates an empty file and closes it at the end of the statement. Its
    // leading dot is not the one that cuts the name, so it is listed as "hidden".
    QFile(library_dir() + "/.hidden.ini").open(QIODevice::WriteOnly);
    make_page({"b", "B", "Macro 1"});
    // Apart from the folder, the order follows character codes: the dot sorts before letters and
    // capitals before small letters, which puts "b" last. The two default macros were not made by
    // the test; building the page adds them.
    EXPECT_EQ(listed(), (QStringList{"zfolder", "hidden", "B", "Default Macro", "Default Text", "Macro 1", "b"}));
    EXPECT_EQ(page->current_name(), QStringLiteral("zfolder"));
}

TEST_F(LibraryTest, NewMacroTakesTheLowestFreeNumber)
{
    make_page({"Macro 1", "Macro 3"});
    press("NEW MACRO");
    // With 1 and 3 taken the gap at 2 is filled, not 4. Text macros are numbered on their own, so
    // the first one below is "Text 1".
    EXPECT_EQ(names->currentText(), QStringLiteral("Macro 2"));
    EXPECT_EQ(page->current_name(), QStringLiteral("Macro 2"));
    EXPECT_EQ(name_field->text(), QStringLiteral("Macro 2"));
    EXPECT_EQ(QString::fromUtf8(contents(macro_path("Macro 2"))), golden("macro_new_recorded.ini"));
    press("NEW TEXT");
    EXPECT_EQ(names->currentText(), QStringLiteral("Text 1"));
    EXPECT_EQ(QString::fromUtf8(contents(macro_path("Text 1"))), golden("macro_new_text.ini"));
}

TEST_F(LibraryTest, FifteenEntriesStopNewAndCopyButNotImport)
{
    QStringList more;
    for (int i = 1; i <= 13; ++i)
        more.append(QStringLiteral("m%1").arg(i));
    make_page(more);
    // Thirteen made here plus the two defaults reach the limit exactly, so the next new macro or
    // copy has to be refused.
    ASSERT_EQ(kv_macro_library::entry_count(), 15);
    select("m1");
    press("NEW MACRO");
    press("NEW TEXT");
    press("COPY");
    EXPECT_EQ(kv_macro_library::entry_count(), 15);

    QTemporaryDir outside;
    const QString source = outside.path() + "/extra.ini";
    ASSERT_TRUE(QFile::copy(macro_path("m1"), source));
    dialog.openAnswer = source;
    press("IMPORT");
    EXPECT_EQ(kv_macro_library::entry_count(), 16);
    EXPECT_EQ(names->currentText(), QStringLiteral("extra"));
}

TEST_F(LibraryTest, CopyNamesFollowTheSuffixRule)
{
    // The rows share one library and depend on their order. "Macro 2_03" loses its suffix and
    // takes the lowest free number, 01. The second copy of "Macro 1" finds 01 taken and gets 02.
    // Copying "Macro 1_02" goes back to the base "Macro 1" and gets 03.
    const struct {
        const char *copied;
        const char *made;
    } cases[] = {{"Macro 1", "Macro 1_01"}, {"Macro 2_03", "Macro 2_01"}, {"Default Macro", "Default Macro_01"},
                 {"Macro 1", "Macro 1_02"}, {"Macro 1_02", "Macro 1_03"}};
    make_page({"Macro 1", "Macro 2_03"});
    for (const auto &c : cases) {
        select(c.copied);
        press("COPY");
        EXPECT_EQ(names->currentText(), QString::fromLatin1(c.made)) << c.copied;
        EXPECT_EQ(contents(macro_path(c.made)), contents(macro_path(c.copied))) << c.copied;
    }
    // A suffix is cut up to 14; from "_15" on the text counts as part of the name.
    EXPECT_EQ(kv_macro_library::copy_base("x_14"), QStringLiteral("x"));
    EXPECT_EQ(kv_macro_library::copy_base("x_15"), QStringLiteral("x_15"));
}

TEST_F(LibraryTest, RefusedRenamesEmptyTheFieldAndChangeNothing)
{
    // The rows cover a name in use, the characters ? . and /, an empty name, the name of a default
    // macro, and both defaults as the source.
    const struct {
        const char *from;
        const char *to;
    } refused[] = {{"Macro 1", "Macro 2"}, {"Macro 1", "a?b"},      {"Macro 1", "a.b"},
                   {"Macro 1", "a/b"},     {"Macro 1", ""},          {"Macro 1", "Default Macro"},
                   {"Default Text", "x"},  {"Default Macro", "y"}};
    make_page({"Macro 1", "Macro 2"});
    // The snapshot is taken after the page is built, so it already contains the default files.
    const QStringList before = library_files();
    for (const auto &c : refused) {
        select(c.from);
        rename_to(QString::fromLatin1(c.to));
        EXPECT_EQ(name_field->text(), QString()) << c.from << " -> " << c.to;
        EXPECT_EQ(library_files(), before) << c.from << " -> " << c.to;
    }
    select("Macro 1");
    // "Macro 2" still exists, yet this name is accepted because names are compared with case. Both
    // files can stand side by side on a file system that tells case apart.
    rename_to("macro 2");   // differs only in case
    EXPECT_EQ(names->currentText(), QStringLiteral("macro 2"));
    EXPECT_TRUE(QFile::exists(macro_path("macro 2")));
    EXPECT_FALSE(QFile::exists(macro_path("Macro 1")));
}

TEST_F(LibraryTest, DeleteKeepsTheDefaultsAndMovesToThePreviousEntry)
{
    make_page({"A first", "Macro 1", "Macro 2"});
    select("Default Macro");
    press("DELETE");
    EXPECT_TRUE(QFile::exists(macro_path("Default Macro")));
    select("Macro 2");
    press("DELETE");
    EXPECT_FALSE(QFile::exists(macro_path("Macro 2")));
    // Without "Macro 2" the entry before it becomes current.
    EXPECT_EQ(names->currentText(), QStringLiteral("Macro 1"));
    select("A first");
    press("DELETE");
    EXPECT_EQ(listed(), (QStringList{"Default Macro", "Default Text", "Macro 1"}));
    // "A first" stood at the top and had no entry before it, so the selection falls to the new
    // first entry.
    EXPECT_EQ(names->currentText(), QStringLiteral("Default Macro"));
    EXPECT_EQ(page->current_name(), QStringLiteral("Default Macro"));
}

TEST_F(LibraryTest, ExportAppendsNineLineBlocks)
{
    make_page();
    QTemporaryDir outside;
    dialog.saveAnswer = outside.path() + "/out.ini";
    press("EXPORT");
    const QByteArray once = contents(dialog.saveAnswer);
    // 63 times "0," and a final "0" make 64 zeros, the command string of an empty recorded macro.
    const QByteArray zeros = QByteArray("0,").repeated(63) + "0";
    EXPECT_EQ(once, "[Setting]\nmacro_type=\"0\"\nmacro_key_count=\"0\"\nmacro_key=\"0\"\nmacro_key_state=\"0\"\n"
                    "macro_key_delaytime=\"0\"\nmacro_cmd_str=\"" + zeros + "\"\nmacro_del_type=\"0\"\n"
                    "macro_user_del_time=\"10\"\n");
    // Exporting to the same file adds a second block after the first and does not replace it.
    press("EXPORT");
    EXPECT_EQ(contents(dialog.saveAnswer), once + once);

    select("Default Text");
    // Because export appends, the old file has to go before the text macro's block can be compared
    // alone. The key names are compared byte for byte, so the spelling macro_staet_key is part of
    // the format.
    QFile::remove(dialog.saveAnswer);
    press("EXPORT");
    EXPECT_EQ(contents(dialog.saveAnswer),
              "[Setting]\nmacro_type=\"1\"\nmacro_key=\"\"\nmacro_staet_key=\"null\"\nmacro_end_key=\"null\"\n"
              "macro_key_cmd=\"0\"\nmacro_key_count=\"0\"\nmacro_staet_key_cmd=\"0\"\nmacro_end_key_cmd=\"0\"\n");
    // The exported file imports back as the same macro.
    QFile::rename(dialog.saveAnswer, outside.path() + "/back.ini");
    dialog.openAnswer = outside.path() + "/back.ini";
    press("IMPORT");
    EXPECT_EQ(store.readini_file("back"), store.readini_file("Default Text"));

    dialog.saveAnswer.clear();   // cancelled
    press("EXPORT");
}

TEST_F(LibraryTest, AnExportNameTypedWithoutTheSuffixGetsIt)
{
    make_page();
    QTemporaryDir outside;
    // The check for the suffix ignores case, so ".INI" stays as typed. Another suffix is not
    // replaced: "macro6.txt" becomes "macro6.txt.ini".
    const struct { const char *typed; const char *written; } rows[] = {
        {"macro3", "macro3.ini"}, {"macro4.ini", "macro4.ini"}, {"macro5.INI", "macro5.INI"},
        {"macro6.txt", "macro6.txt.ini"},
    };
    for (const auto &row : rows) {
        dialog.saveAnswer = outside.path() + "/" + row.typed;
        press("EXPORT");
        EXPECT_FALSE(contents(outside.path() + "/" + row.written).isEmpty()) << row.typed;
    }
    // The full listing also proves that no file was left under a name without the suffix.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files),
              (QStringList{"macro3.ini", "macro4.ini", "macro5.INI", "macro6.txt.ini"}));
}

TEST_F(LibraryTest, ImportCutsTheNameAtTheFirstDotAndSkipsExistingNames)
{
    make_page({"mine"});
    // The count of 7 marks the existing file, since the imported default macro has a count of 0
    // and would overwrite it.
    store.writeini_file("mine", {{"macro", {{"macro_key_count", "7"}}}});
    QTemporaryDir outside;
    const QString source = outside.path() + "/mine.old.ini";
    ASSERT_TRUE(QFile::copy(macro_path("Default Macro"), source));
    dialog.openAnswer = source;
    press("IMPORT");
    EXPECT_EQ(dialog.openDir, QDir::homePath());
    EXPECT_EQ(store.read_macro_file_macro_key_count("mine"), QStringLiteral("7"));   // kept

    // With the file gone the same import goes through, and "mine.old.ini" arrives as "mine".
    QFile::remove(macro_path("mine"));
    press("IMPORT");
    EXPECT_EQ(store.readini_file("mine"), store.readini_file("Default Macro"));
    EXPECT_EQ(names->currentText(), QStringLiteral("mine"));  // the imported macro is the current one
    EXPECT_EQ(page->current_name(), QStringLiteral("mine"));
    // An empty answer stands for a cancelled dialog and must leave the library as it is.
    dialog.openAnswer.clear();
    const QStringList before = library_files();
    press("IMPORT");
    EXPECT_EQ(library_files(), before);
}

TEST_F(LibraryTest, DefaultDelayFieldRoundsToTen)
{
    // Values round to the nearest ten with halves going up, so 25 gives 30 and 23 gives 20.
    // Anything above zero gives at least 10, which is why 3 does not become 0, while 0 itself
    // stays.
    const struct {
        const char *typed;
        int shown;
    } cases[] = {{"25", 30}, {"23", 20}, {"7", 10}, {"3", 10}, {"0", 0}, {"9995", 10000}};
    make_page();
    QVector<int> reported;
    // Connecting after construction keeps signals sent while the page loads out of the list.
    QObject::connect(library, &macro_file_view::macro_file_del_time, [&reported](int ms) { reported.append(ms); });
    auto *delay = library->findChild<QLineEdit *>(QStringLiteral("BaseLineEdit_2"));
    for (const auto &c : cases) {
        delay->setText(QString::fromLatin1(c.typed));
        library->macro_time_edit_edit_function();
        EXPECT_EQ(delay->text(), QString::number(c.shown)) << c.typed;
        EXPECT_EQ(reported.last(), c.shown) << c.typed;
    }
}

TEST_F(LibraryTest, DelayOptionsAreOneChoice)
{
    make_page();
    QVector<int> modes;
    QObject::connect(library, &macro_file_view::macro_file_time_type, [&modes](int m) { modes.append(m); });
    const QList<QPushButton *> options = library->findChildren<QPushButton *>(QStringLiteral("SelectButton"));
    ASSERT_EQ(options.size(), 3);
    auto *delay = library->findChild<QLineEdit *>(QStringLiteral("BaseLineEdit_2"));
    // The index of a button is also the mode it reports. Mode 0 comes last because a new macro
    // already starts with it, so every step is a real change. Only mode 1 uses the typed delay and
    // enables its field.
    for (int i : {1, 2, 0}) {
        options[i]->released();
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(options[j]->isChecked(), j == i) << i;
        EXPECT_EQ(delay->isEnabled(), i == 1) << i;
    }
    // Exactly three entries mean that clearing the other buttons reports nothing by itself.
    EXPECT_EQ(modes, (QVector<int>{1, 2, 0}));
}

} // namespace

// The macro editor page in a temporary profile root: what it loads at
// construction, the switch between recorder and text editor, the delay options
// it writes, and a recorded macro read back through the store.
#include <QApplication>
#include <QComboBox>
#include <memory>

#include "keys/assign/macro_control_view.h"
#include "keys/assign/macro_file_view.h"
#include "keys/assign/macro_record_view.h"
#include "keys/assign/macro_text_view.h"
#include "macro_editor_fixture.h"

namespace {

// Like the library tests, each test starts with make_page(), which fills the pointers into the
// page's widget tree.
class PageTest : public MacroLibraryRoot
{
protected:
    FakeFileDialog dialog;
    std::unique_ptr<macro_control_view> page;
    macro_file_view *library = nullptr;
    macro_record_view *recorder = nullptr;
    macro_text_view *text = nullptr;
    QTreeWidget *tree = nullptr;
    QComboBox *names = nullptr;

    void make_page()
    {
        page = std::make_unique<macro_control_view>(kv::Session{}, nullptr, &dialog);
        library = page->findChild<macro_file_view *>();
        recorder = page->findChild<macro_record_view *>();
        text = page->findChild<macro_text_view *>();
        tree = recorder->findChild<QTreeWidget *>();
        names = library->findChild<QComboBox *>();
        // isVisible() is false for every child of a window that is not shown, so the visibility
        // checks need this.
        page->show();
    }
    void select(const QString &name) { names->setCurrentIndex(names->findText(name)); }
    QWidget *cover() const
    {
        // The cover is recognised by its exact geometry among the direct children. If the layout
        // moves it, the result is null, which the construction test checks.
        for (QWidget *w : library->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->geometry() == QRect(10, 167, 385, 80))
                return w;
        }
        return nullptr;
    }
    // Each tap gives two events, a press and a release. A new recording replaces the earlier one:
    // two taps make four rows, and one tap afterwards leaves two.
    void record(const std::vector<std::pair<int, QString>> &keys)
    {
        recorder->macro_r_record_function();
        for (const auto &key : keys)
            tap(recorder, key.first, key.second);
        recorder->macro_r_stop_function();
    }
};

TEST_F(PageTest, ConstructionCreatesAndLoadsDefaultMacro)
{
    make_page();
    // The library folder starts empty, so both files come from building the page.
    EXPECT_EQ(library_files(), (QStringList{"Default Macro.ini", "Default Text.ini"}));
    EXPECT_EQ(page->current_name(), QStringLiteral("Default Macro"));
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_FALSE(text->isVisible());
    ASSERT_NE(cover(), nullptr);
    EXPECT_FALSE(cover()->isVisible());
    EXPECT_EQ(page->geometry().size(), QSize(960, 620));
    EXPECT_EQ(library->geometry(), QRect(55, 50, 400, 260));
    EXPECT_EQ(recorder->geometry(), QRect(480, 30, 450, 480));
    EXPECT_EQ(text->geometry(), QRect(480, 30, 400, 480));
}

TEST_F(PageTest, ATextMacroSwitchesTheViewsAndCoversTheDelayOptions)
{
    make_page();
    select("Default Text");
    EXPECT_FALSE(recorder->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(cover()->isVisible());
    select("Default Macro");
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(cover()->isVisible());
}

TEST_F(PageTest, DelayOptionsAreWrittenAtOnceAndShownInEveryRow)
{
    make_page();
    record({{Qt::Key_A, "a"}, {Qt::Key_B, "b"}});
    ASSERT_EQ(tree->topLevelItemCount(), 4);

    // Choosing an option writes its type to the file without a separate save and changes the delay
    // column of all rows. The recorded pauses themselves are kept.
    library->macro_time_lgn_btn_function();   // NO DELAY TIME
    EXPECT_EQ(store.read_macro_file_del_type("Default Macro"), QStringLiteral("2"));
    EXPECT_EQ(column(tree, 2), (QStringList{"0", "0", "0", "0"}));
    record({{Qt::Key_A, "a"}});
    EXPECT_EQ(store.read_macro_file_del_time("Default Macro"), QStringLiteral("0"));

    library->macro_time_edit_btn_function();  // DEFAULT DELAY TIME
    auto *delay = library->findChild<QLineEdit *>(QStringLiteral("BaseLineEdit_2"));
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->isEnabled());
    // 35 lies halfway between two tens and is rounded up to 40.
    delay->setText("35");
    library->macro_time_edit_edit_function();
    EXPECT_EQ(delay->text(), QStringLiteral("40"));
    EXPECT_EQ(store.read_macro_file_del_time("Default Macro"), QStringLiteral("40"));
    EXPECT_EQ(column(tree, 2), (QStringList{"40", "40"}));

    library->macro_time_auto_btn_function();  // back to the recorded pauses
    EXPECT_EQ(store.read_macro_file_del_type("Default Macro"), QStringLiteral("0"));
    // The taps follow each other directly, yet the pause after the press is 50. The last event has
    // nothing after it and keeps 0. Both values survived the two other options, which changed only
    // what was shown.
    EXPECT_EQ(column(tree, 2), (QStringList{"50", "0"}));
}

TEST_F(PageTest, StoredBytesDecodeToTheRecordedEvents)
{
    make_page();
    record({{Qt::Key_A, "a"}, {Qt::Key_Escape, QString()}});
    const QStringList bytes = store.read_macro_file_cmd_str("Default Macro").split(',');
    const int count = store.read_macro_file_macro_key_count("Default Macro").toInt();
    // Four numbers are stored per event, so two taps give 4 events and 16 numbers. The assertions
    // keep the indexes below in range.
    ASSERT_EQ(count, 4);
    ASSERT_EQ(bytes.size(), 4 * count);
    struct Event {
        int kind, pause, code;
        bool operator==(const Event &o) const { return kind == o.kind && pause == o.pause && code == o.code; }
    };
    std::vector<Event> events;
    // An event is stored as kind, pause high byte, pause low byte and code. The first one,
    // 60,0,50,4, decodes to kind 0x3C, pause 0 * 256 + 50 and code 4. Kind 0x5C, or 92, is the
    // release.
    for (int i = 0; i < count; ++i)
        events.push_back({bytes[4 * i].toInt(), bytes[4 * i + 1].toInt() * 256 + bytes[4 * i + 2].toInt(),
                          bytes[4 * i + 3].toInt()});
    EXPECT_TRUE((events == std::vector<Event>{{0x3C, 50, 4}, {0x5C, 50, 4}, {0x3C, 50, 41}, {0x5C, 0, 41}}));
    EXPECT_EQ(store.read_macro_key_dle_time("Default Macro"), QStringLiteral("50,50,50,0"));
}

TEST_F(PageTest, CommaKeySurvivesTheStoreAndDeletesItsOwnPartner)
{
    make_page();
    // The stored lists are separated by commas, so a key whose own text is a comma could shift all
    // later entries when they are read back.
    record({{Qt::Key_A, "a"}, {Qt::Key_Comma, ","}, {Qt::Key_B, "b"}});
    ASSERT_EQ(column(tree, 0), (QStringList{"a", "a", ",", ",", "b", "b"}));
    // Leaving the macro and returning makes the editor load it from the file instead of keeping
    // the rows in memory.
    select("Default Text");
    select("Default Macro");   // loaded again from its file
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", ",", ",", "b", "b"}));
    EXPECT_EQ(column(tree, 1), (QStringList{"down", "up", "down", "up", "down", "up"}));

    // Row 3 is the release that belongs to the press in row 2. Both must go, and the rows of a and
    // b must stay with their pauses: 50 after the first three events and 0 after the last.
    tree->setCurrentItem(tree->topLevelItem(3));   // the comma's "up"
    recorder->compute_keycount();
    recorder->macro_r_del_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", "b", "b"}));
    EXPECT_EQ(store.read_macro_file_cmd_str("Default Macro"), QStringLiteral("60,0,50,4,92,0,50,4,60,0,50,5,92,0,0,5"));
}

TEST_F(PageTest, TextMacroSavedWithSignedCodes)
{
    // The file has to exist before the page is built, so that "Text 1" is in its list.
    store.new_text_ini_file(1);
    make_page();
    select("Text 1");
    // The last line edit takes the text and the first shows the start key, so both lookups depend
    // on the order in which the fields were created.
    auto *field = text->findChildren<QLineEdit *>().last();
    field->setText("ab");
    text->findChildren<QLineEdit *>().first()->setFocus();
    // The start field is opened for input first; the Shift release that follows is then taken as
    // its key.
    text->macro_text_start_key_edit_function(true);
    send_key(text, QEvent::KeyRelease, Qt::Key_Shift);
    text->macro_text_save_function();
    // The codes 4 and 5 belong to a and b, and 2 is their count. Shift has code 0xE1, or 225,
    // which as a signed byte is 225 - 256 = -31.
    EXPECT_EQ(store.readini_file("Text 1"), (QStringList{"ab", "4,5", "2", "Shift", "", "1", "-31", "0"}));
    select("Default Macro");
    select("Text 1");
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    EXPECT_EQ(text->findChildren<QLineEdit *>().first()->text(), QStringLiteral("Shift"));
}

TEST_F(PageTest, RecordingStartedWhileTheNameFieldHasTheFocusRuns)
{
    make_page();
    // A field has the focus only in an active window, so without this the assertion on hasFocus()
    // could not hold.
    QApplication::setActiveWindow(page.get());
    auto *field = library->findChild<QLineEdit *>(QStringLiteral("BaseLineEdit"));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // Losing the focus makes a line edit report finished editing. The rename handler may therefore
    // run in the middle of the start, and the recording must go on regardless.
    recorder->macro_r_record_function();   // disables the focused field
    EXPECT_TRUE(recorder->is_recording());
    tap(recorder, Qt::Key_A, "a");
    recorder->macro_r_stop_function();
    EXPECT_FALSE(recorder->is_recording());
    EXPECT_EQ(store.read_macro_file_macro_key_count("Default Macro"), QStringLiteral("2"));
    EXPECT_EQ(column(tree, 2), (QStringList{"50", "0"}));
}

TEST_F(PageTest, RecordingDisablesTheLibraryControls)
{
    make_page();
    recorder->macro_r_record_function();
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(with_text(library, "NEW MACRO")->isEnabled());
    // NEW TEXT stays usable during a recording. The controls therefore have to be switched one by
    // one, because disabling the library widget would disable all its children.
    EXPECT_TRUE(with_text(library, "NEW TEXT")->isEnabled());
    recorder->macro_r_stop_function();
    EXPECT_TRUE(names->isEnabled());
    EXPECT_TRUE(with_text(library, "EXPORT")->isEnabled());
}

} // namespace

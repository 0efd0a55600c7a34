// The recorder driven by synthesised key events, the test ticking its delay
// timer: events and pauses, stop, insert, delete, pause editing, the modes and
// the 100-event buffer.
#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>
#include <vector>

#include "keys/assign/macro_record_view.h"
#include "macro_editor_fixture.h"

namespace {

using Macro = QMap<QString, QMap<QString, QString>>;

// Each test calls the view's slots directly and feeds it key events. What it then checks is the
// tree's rows and the macros and file-enable flags the view emitted, which SetUp collects in
// stored and fileEnable. Time passes only when ticks calls the timer slot, so pauses are exact.
// The recorder has to be started before keys are sent, and the macro appears in stored once
// recording ends or a row is edited or deleted.
class RecorderTest : public ::testing::Test
{
protected:
    macro_record_view view{kv::Session{}};
    // Initialised from view, so view has to stay declared above it; members are built in
    // declaration order.
    QTreeWidget *tree = view.findChild<QTreeWidget *>();
    QVector<Macro> stored;
    QVector<bool> fileEnable;

    void SetUp() override
    {
        // Connected only after the view has been constructed, so whatever it may emit while being
        // built is not in the lists and the first entry belongs to the test.
        QObject::connect(&view, &macro_record_view::marco_r_write_marco_file,
                         [this](const Macro &macro) { stored.append(macro); });
        QObject::connect(&view, &macro_record_view::macro_r_set_file_enable, [this](bool on) { fileEnable.append(on); });
    }
    // Reads from the newest macro only. With nothing stored, or with the key absent, it gives an
    // empty string, so a missing macro shows up as a failed comparison and not as a crash.
    QString last(const char *key) const { return stored.isEmpty() ? QString() : stored.last()["macro"][key]; }
    // The stored command is a comma-separated list with four numbers per event: 60 for down or 92
    // for up, the pause's high byte, its low byte, and the key code. Skipping empty parts makes an
    // empty macro give no numbers instead of a single 0.
    std::vector<int> bytes() const
    {
        std::vector<int> out;
        for (const QString &b : last("macro_cmd_str").split(',', Qt::SkipEmptyParts))
            out.push_back(b.toInt());
        return out;
    }
    // One call stands for 50 ms. An event's pause comes out as one step more than the ticks that
    // follow it: no tick gives 50, one gives 100, three give 200.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            view.key_down_timer_function();
    }
    void press(int key, const QString &text = {}) { send_key(&view, QEvent::KeyPress, key, text); }
    void release(int key, const QString &text = {}) { send_key(&view, QEvent::KeyRelease, key, text); }
    // The sample most tests start from. One tick while a is held gives 100, three ticks after its
    // release give 200, none while b is held gives 50, and the last event has nothing after it, so
    // 0. The result is four rows: a down, a up, b down, b up.
    void record_ab()
    {
        view.macro_r_record_function();
        press(Qt::Key_A, "a");
        ticks(1);
        release(Qt::Key_A, "a");
        ticks(3);
        press(Qt::Key_B, "b");
        release(Qt::Key_B, "b");
        view.macro_r_stop_function();
    }
    // The row is made current before compute_keycount runs, so the view counts with the new
    // selection. A row past the end gives a null item, which clears the current row instead of
    // failing.
    void select_row(int r)
    {
        tree->setCurrentItem(tree->topLevelItem(r));
        view.compute_keycount();
    }
};

TEST_F(RecorderTest, TwoKeysGiveFourEventsEndingInAReleaseWithoutPause)
{
    record_ab();
    // The file list is switched off when recording starts and back on when it stops, once each.
    EXPECT_EQ(fileEnable, (QVector<bool>{false, true}));
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", "b", "b"}));
    EXPECT_EQ(column(tree, 1), (QStringList{"down", "up", "down", "up"}));
    EXPECT_EQ(column(tree, 2), (QStringList{"100", "200", "50", "0"}));
    // Read in fours: 60, 0, 100, 4 is a down with a pause of 0 * 256 + 100, and 92, 0, 0, 5 is b
    // up with no pause.
    EXPECT_EQ(bytes(), (std::vector<int>{60, 0, 100, 4, 92, 0, 200, 4, 60, 0, 50, 5, 92, 0, 0, 5}));
    EXPECT_EQ(last("macro_key"), QStringLiteral("a,a,b,b"));
    EXPECT_EQ(last("macro_key_state"), QStringLiteral("down,up,down,up"));
    EXPECT_EQ(last("macro_key_delaytime"), QStringLiteral("100,200,50,0"));
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("4"));
    EXPECT_EQ(last("macro_del_type"), QStringLiteral("0"));
    EXPECT_EQ(last("macro_user_del_time"), QStringLiteral("10"));
}

// A key is named and coded by the key itself, whatever the modifiers held
// with it make of its text.
TEST_F(RecorderTest, AKeysNameAndCodeComeFromTheKeyNotFromTheModifiers)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        const char *name;
        int code;
    } rows[] = {
        {Qt::Key_C, Qt::ControlModifier, "\x03", "c", 6},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", "1", 30},
        {Qt::Key_A, Qt::ShiftModifier, "A", "a", 4},
        {Qt::Key_Question, Qt::ShiftModifier, "?", "/", 0x54},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Tab", 43},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*", "*", 0x55},
        {Qt::Key_Plus, Qt::ShiftModifier, "+", "=", 0x2E},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A record without a preceding insert starts from an empty list, so each row of the table
        // is checked against its own two events only.
        view.macro_r_record_function();
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Built by hand so that the event carries the row's modifiers together with the text
            // they produce, such as the control character that Ctrl+C gives.
            QKeyEvent event(type, row.key, row.modifiers, QString::fromLatin1(row.text));
            QCoreApplication::sendEvent(&view, &event);
        }
        view.macro_r_stop_function();
        EXPECT_EQ(column(tree, 0), (QStringList{row.name, row.name}));
        EXPECT_EQ(last("macro_key"), QStringLiteral("%1,%1").arg(QLatin1String(row.name)));
        EXPECT_EQ(bytes(), (std::vector<int>{60, 0, 50, row.code, 92, 0, 0, row.code}));  // one tick held
    }
}

// In a shown window Tab would move the focus on from RECORD and so end the
// recording; while recording it is a key like any other.
TEST_F(RecorderTest, TabIsRecordedAndTheRecordingGoesOn)
{
    view.show();
    QApplication::setActiveWindow(&view);
    view.macro_r_record_function();
    ASSERT_TRUE(view.is_recording());
    tap(&view, Qt::Key_Tab, "\t");
    // Shift+Tab arrives as a key of its own, Backtab, and has to end up under the same name as
    // Tab.
    tap(&view, Qt::Key_Backtab);
    tap(&view, Qt::Key_B, "b");
    EXPECT_TRUE(view.is_recording());
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"Tab", "Tab", "Tab", "Tab", "b", "b"}));
    EXPECT_EQ(column(tree, 1), (QStringList{"down", "up", "down", "up", "down", "up"}));
    // The code is the fourth number of each event, so indexes 3 and 7 are the down and the up of
    // the first tap.
    EXPECT_EQ(bytes()[3], 43);
    EXPECT_EQ(bytes()[7], 43);
    view.hide();
}

TEST_F(RecorderTest, HeldKeyIsOnePressWithTheHoldTimeAndLongPausesAreCapped)
{
    view.macro_r_record_function();
    press(Qt::Key_A, "a");
    // Auto-repeat sends further presses without a release. They must add no rows, and the hold
    // time must still run from the first press: five ticks give 300.
    for (int i = 0; i < 5; ++i)
        send_key(&view, QEvent::KeyPress, Qt::Key_A, "a", /*autoRepeat=*/true);
    ticks(5);
    release(Qt::Key_A, "a");
    // 260 ticks would make 13050, which is cut to the 12000 limit.
    ticks(13000 / 50);   // 13 s
    press(Qt::Key_B, "b");
    release(Qt::Key_B, "b");
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 1), (QStringList{"down", "up", "down", "up"}));
    EXPECT_EQ(last("macro_key_delaytime"), QStringLiteral("300,12000,50,0"));
}

TEST_F(RecorderTest, StopWithAKeyHeldEndsInARelease)
{
    view.macro_r_record_function();
    press(Qt::Key_A, "a");
    ticks(2);
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 1), (QStringList{"down"}));
    EXPECT_EQ(column(tree, 2), (QStringList{"0"}));
    // The tree still says down, but the stored event carries 92, the release number, so playback
    // does not end on a pressed key. The two ticks before the stop are dropped, since a last event
    // has pause 0.
    EXPECT_EQ(bytes(), (std::vector<int>{92, 0, 0, 4}));
}

TEST_F(RecorderTest, LeavingTheApplicationEndsTheRecording)
{
    view.macro_r_record_function();
    press(Qt::Key_A, "a");
    // Emits the application's own signal by name, so no real window has to lose focus. The direct
    // connection runs the handler before the next line, which already expects the recording to be
    // over.
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    EXPECT_FALSE(view.is_recording());
    EXPECT_EQ(fileEnable, (QVector<bool>{false, true}));
    EXPECT_EQ(bytes(), (std::vector<int>{92, 0, 0, 4}));
    press(Qt::Key_B, "b");   // no longer recorded
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(RecorderTest, RecordThenStopStoresAnEmptyMacro)
{
    record_ab();
    // Starting again discards the four events at once; stopping without a key then stores a macro
    // with count 0 and an empty command instead of keeping the old one.
    view.macro_r_record_function();
    view.macro_r_stop_function();
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("0"));
    EXPECT_EQ(last("macro_cmd_str"), QString());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(RecorderTest, AReleaseBeforeAnyPressIsIgnored)
{
    view.macro_r_record_function();
    // The key may have gone down before recording began. Its release has no matching press, so it
    // leaves no row and the macro still starts with a down.
    release(Qt::Key_Shift);
    press(Qt::Key_A, "a");
    release(Qt::Key_A, "a");
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a"}));
    EXPECT_EQ(bytes(), (std::vector<int>{60, 0, 50, 4, 92, 0, 0, 4}));
}

TEST_F(RecorderTest, DefaultDelayModeShowsTheDelayButKeepsThePauses)
{
    // Both settings are made before recording. They change what the tree shows and are stored
    // beside the macro, while the measured pauses stay in macro_key_delaytime, so the mode can be
    // changed later without losing them. The last row shows 0 in this mode too.
    view.macro_record_set_deltime_type(1);
    view.macro_record_set_deltime_use_time(40);
    record_ab();
    EXPECT_EQ(column(tree, 2), (QStringList{"40", "40", "40", "0"}));
    EXPECT_EQ(last("macro_key_delaytime"), QStringLiteral("100,200,50,0"));
    EXPECT_EQ(last("macro_del_type"), QStringLiteral("1"));
    EXPECT_EQ(last("macro_user_del_time"), QStringLiteral("40"));
}

TEST_F(RecorderTest, EditedPausesAreCappedAndRoundedToTen)
{
    const struct {
        const char *typed;
        int stored;
    } cases[] = {{"12345", 12000}, {"1234", 1230}, {"1235", 1240}, {"abc", 0}, {"-20", 0}};
    // Pauses go into steps of ten, with a half rounded up: 1234 gives 1230 and 1235 gives 1240.
    // Text that is no number and negative values become 0, and anything above the limit becomes
    // 12000.
    record_ab();
    for (const auto &c : cases) {
        select_row(1);
        view.macro_r_edit_function();
        auto *editor = qobject_cast<QLineEdit *>(tree->itemWidget(tree->topLevelItem(1), 2));
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->setText(QString::fromLatin1(c.typed));
        // Moving to another row is what commits the text; until then the editor widget still sits
        // in the cell.
        tree->setCurrentItem(tree->topLevelItem(3));   // the selection changes
        EXPECT_EQ(tree->topLevelItem(1)->text(2), QString::number(c.stored)) << c.typed;
        EXPECT_EQ(last("macro_key_delaytime"), QStringLiteral("100,%1,50,0").arg(c.stored)) << c.typed;
        // Row 1 is the second group of four, so its pause is in numbers 5 and 6. For 12000 they
        // are 46 and 224, as 46 * 256 + 224 = 12000.
        EXPECT_EQ(bytes()[5] * 256 + bytes()[6], c.stored) << c.typed;
    }
}

TEST_F(RecorderTest, DeletingAnUpRowTakesItsDownRowAbove)
{
    record_ab();
    select_row(3);   // b up
    view.macro_r_del_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a"}));
    // a up is now the last event but keeps its 200; deleting does not reset the pause of the row
    // that becomes last.
    EXPECT_EQ(bytes(), (std::vector<int>{60, 0, 100, 4, 92, 0, 200, 4}));
    select_row(0);   // a down: its partner below
    view.macro_r_del_function();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("0"));
}

TEST_F(RecorderTest, InsertAfterARowPutsTheNewEventsThere)
{
    record_ab();
    select_row(1);
    // With neither box clicked, new events go after the current row. Here that is between a up and
    // b down, and the rows around them keep their pauses, as does the inserted release its 0.
    view.macro_r_insert_function();
    view.macro_r_record_function();
    press(Qt::Key_C, "c");
    release(Qt::Key_C, "c");
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", "c", "c", "b", "b"}));
    EXPECT_EQ(column(tree, 1), (QStringList{"down", "up", "down", "up", "down", "up"}));
    EXPECT_EQ(bytes(), (std::vector<int>{60, 0, 100, 4, 92, 0, 200, 4, 60, 0, 50, 6, 92, 0, 0, 6, 60, 0, 50, 5, 92,
                                         0, 0, 5}));
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("6"));
}

TEST_F(RecorderTest, InsertBeforeARowPutsTheNewEventsAboveIt)
{
    record_ab();
    select_row(2);
    view.macro_r_insert_function();
    auto *before = with_text<QCheckBox>(&view, "BEFORE");
    ASSERT_FALSE(before->isHidden());
    // BEFORE and AFTER exclude each other: ticking one has to untick the other, or the insert
    // position would be ambiguous.
    before->click();
    EXPECT_TRUE(before->isChecked());
    EXPECT_FALSE(with_text<QCheckBox>(&view, "AFTER")->isChecked());
    view.macro_r_record_function();
    tap(&view, Qt::Key_Escape);
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", "Esc", "Esc", "b", "b"}));
    // Index 11 is the code of the third event, the first one inserted.
    EXPECT_EQ(bytes()[11], 41);
}

TEST_F(RecorderTest, InsertWithoutACurrentRowGoesAfterTheLastRow)
{
    record_ab();
    select_row(1);
    view.macro_r_insert_function();
    // Cleared after insert mode was entered, which shows that the row chosen at that moment is not
    // kept: c lands at the end and not behind row 1.
    tree->setCurrentItem(nullptr);
    view.macro_r_record_function();
    press(Qt::Key_C, "c");
    release(Qt::Key_C, "c");
    view.macro_r_stop_function();
    EXPECT_EQ(column(tree, 0), (QStringList{"a", "a", "b", "b", "c", "c"}));
    EXPECT_EQ(bytes().size(), 24u);
    EXPECT_EQ(bytes()[23], 6);
}

TEST_F(RecorderTest, TheHundredAndFirstEventEndsTheRecording)
{
    view.macro_r_record_function();
    // Sixty taps make 120 events. The press of the 51st tap is the 101st event and ends the
    // recording; the taps after it change nothing, so the file list is enabled only once.
    for (int i = 0; i < 60; ++i)
        tap(&view, Qt::Key_A, "a");
    EXPECT_FALSE(view.is_recording());
    EXPECT_EQ(fileEnable, (QVector<bool>{false, true}));
    EXPECT_EQ(tree->topLevelItemCount(), 100);
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("100"));
    EXPECT_EQ(bytes().size(), 400u);
    // The hundredth event starts at index 99 * 4 = 396. It is a release, and the low byte of its
    // pause, at 398, is 0.
    EXPECT_EQ(bytes()[396], 92);
    EXPECT_EQ(bytes()[398], 0);

}

TEST_F(RecorderTest, InsertRecordingStopsAtTheBufferLimit)
{
    view.macro_r_record_function();
    // 49 taps leave 98 rows, room for exactly two more. The limit counts old and inserted events
    // together, so the tap of b still fits and the press of c does not.
    for (int i = 0; i < 49; ++i)
        tap(&view, Qt::Key_A, "a");
    view.macro_r_stop_function();
    ASSERT_EQ(tree->topLevelItemCount(), 98);
    select_row(0);
    view.macro_r_insert_function();
    view.macro_r_record_function();
    tap(&view, Qt::Key_B, "b");
    press(Qt::Key_C, "c");   // the 101st event
    EXPECT_FALSE(view.is_recording());
    EXPECT_EQ(tree->topLevelItemCount(), 100);
    EXPECT_EQ(last("macro_key_count"), QStringLiteral("100"));
    EXPECT_EQ(column(tree, 0).mid(0, 4), (QStringList{"a", "b", "b", "a"}));
}

} // namespace

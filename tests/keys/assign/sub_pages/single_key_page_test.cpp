// Single Key sub-page: the key released while a key is awaited, with the
// native key codes of the Linux desktop, and the keyboard grab.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "keys/assign/home_signle_view.h"
#include "keys/assign/macro_text_lineedit.h"
#include "sub_page_probe.h"

namespace {

// Sends key, focus and application-state events straight to the Single Key page and its field, and
// checks the reported code and name, the field texts and the keyboard grab. Focus entering the
// assign field empties it and makes the page await a key; releasing a known key fills the field,
// reports it and ends the wait. The grab needs two things at once, a key being awaited and an
// active application, so the tests change them in different orders. No window has to be shown.
struct SingleKeyPage : ::testing::Test {
    home_signle_view page{kv::Session{}};
    macro_text_lineedit *assign = nth_child<macro_text_lineedit>(&page, 0);
    Reports<char> codes{&page, &home_signle_view::home_signle_cmd};
    Reports<QString> names{&page, &home_signle_view::home_signle_text};

    // Delivers the event directly, so the field need not be able to take real focus.
    void focus_assign()
    {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(assign, &in);
    }
    // Goes to the page, not the field, as the page does the capturing. scanCode is the X11 key
    // code, which tells apart keys that share a Qt key.
    void release(int key, quint32 scanCode, const QString &text = QString())
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, scanCode, 0, 0, text);
        QCoreApplication::sendEvent(&page, &event);
    }
    // Emits the application's signal by hand; the real application state does not change, so the
    // page has to follow the signal.
    void set_active(bool active)
    {
        emit qApp->applicationStateChanged(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    }
};

TEST_F(SingleKeyPage, CapturesKeysByLinuxKeyCodes)
{
    struct Case {
        int key;
        quint32 scanCode;
        const char *text;
        unsigned char code;
        const char *name;
    };
    // Qt::Key_1 with key code 87 is the keypad's 1, with 10 the one in the number row. A Shift
    // with key code 0 has no known side and gets the left key's code under the plain name "Shift".
    // Letters keep the case of the typed text in their name, not in their code.
    const Case cases[] = {
        {Qt::Key_1, 87, "1", 0x59, "num_1"},       {Qt::Key_1, 10, "1", 0x1E, "1"},
        {Qt::Key_0, 90, "0", 0x62, "num_0"},       {Qt::Key_0, 19, "0", 0x27, "0"},
        {Qt::Key_9, 81, "9", 0x61, "num_9"},       {Qt::Key_9, 18, "9", 0x26, "9"},
        {Qt::Key_Control, 105, "", 0xE4, "R Ctrl"}, {Qt::Key_Control, 37, "", 0xE0, "L Ctrl"},
        {Qt::Key_Shift, 50, "", 0xE1, "L Shift"},   {Qt::Key_Shift, 62, "", 0xE5, "R Shift"},
        {Qt::Key_Alt, 64, "", 0xE2, "L Alt"},       {Qt::Key_Alt, 108, "", 0xE6, "R Alt"},
        {Qt::Key_Shift, 0, "", 0xE1, "Shift"},      {Qt::Key_AltGr, 108, "", 0xE6, "R Alt"},
        {Qt::Key_Super_L, 133, "", 0xE3, "Win"},    {Qt::Key_Super_R, 134, "", 0xE3, "Win"},
        {Qt::Key_Meta, 133, "", 0xE3, "Win"},       {Qt::Key_A, 38, "a", 0x04, "a"},
        {Qt::Key_Z, 52, "Z", 0x1D, "Z"},            {Qt::Key_F12, 96, "", 0x45, "F12"},
        {Qt::Key_Enter, 104, "\r", 0x58, "Enter"},  {Qt::Key_Return, 36, "\r", 0x28, "Enter"},
        {Qt::Key_Backslash, 51, "\\", 0x31, "\\"},  {Qt::Key_Print, 107, "", 0x46, "PrtScr"},
    };
    for (const Case &c : cases) {
        // A capture ends the wait, so each case has to start it again.
        focus_assign();
        codes.values.clear();
        names.values.clear();
        release(c.key, c.scanCode, QString::fromLatin1(c.text));
        ASSERT_EQ(codes.values.size(), 1) << c.name;
        // The signal carries a char, which may be signed: 0xE4 would then compare as -28 without
        // the cast.
        EXPECT_EQ(static_cast<unsigned char>(codes.last()), c.code) << c.name;
        EXPECT_EQ(names.values, QVector<QString>{c.name});
        EXPECT_EQ(assign->text(), c.name);
        EXPECT_FALSE(page.awaiting_key());
    }
}

TEST_F(SingleKeyPage, KeysOutsideTheTableKeepItWaiting)
{
    focus_assign();
    release(Qt::Key_F13, 191);
    // Key code 10 is the 1 key, yet "!" is not taken for it: the Qt key must be in the table too.
    release(Qt::Key_Exclam, 10, "!");
    release(Qt::Key_QuoteDbl, 48, "\"");
    release(Qt::Key_unknown, 0);
    EXPECT_TRUE(codes.values.isEmpty());
    EXPECT_TRUE(names.values.isEmpty());
    EXPECT_TRUE(page.awaiting_key());
    // The wait is still usable after the ignored keys, and only this one is reported.
    release(Qt::Key_B, 56, "b");
    EXPECT_EQ(codes.values, QVector<char>{0x05});
}

TEST_F(SingleKeyPage, FocusIntoAssignEmptiesItAndFieldsFollowThePage)
{
    release(Qt::Key_Tab, 23);
    EXPECT_EQ(assign->text(), "Tab");
    focus_assign();
    EXPECT_TRUE(assign->text().isEmpty());

    QLabel *current = nth_child<QLabel>(&page, 1);
    page.set_oldkey_text("Esc");
    EXPECT_EQ(current->text(), "Esc");
    release(Qt::Key_Space, 65, " ");
    // Copies the captured name into the current-key label, replacing "Esc".
    page.home_signle_change_set_text();
    EXPECT_EQ(current->text(), "Space");
    page.home_signle_oldkey_set_text_clear();
    page.home_signle_newkey_set_text_clear();
    EXPECT_TRUE(current->text().isEmpty());
    EXPECT_TRUE(assign->text().isEmpty());
}

TEST_F(SingleKeyPage, GrabIsHeldOnlyWhileTheApplicationIsActive)
{
    // Sets a known starting state, since a test program need not be the active application.
    set_active(true);
    focus_assign();
    EXPECT_EQ(QWidget::keyboardGrabber(), &page);
    // Going inactive gives up the grab but not the wait, so becoming active takes the grab again.
    set_active(false);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(page.awaiting_key());
    set_active(true);
    EXPECT_EQ(QWidget::keyboardGrabber(), &page);

    // Losing the focus keeps the grab; the captured key ends it.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(assign, &out);
    EXPECT_EQ(QWidget::keyboardGrabber(), &page);
    release(Qt::Key_Q, 24, "q");
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    // With the key captured nothing is awaited, so becoming active again must not take the
    // keyboard.
    set_active(false);
    set_active(true);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    // A focus change while the program is inactive waits for it to be active.
    set_active(false);
    focus_assign();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    set_active(true);
    EXPECT_EQ(QWidget::keyboardGrabber(), &page);
    // Ends the wait and with it the grab before the page is destroyed.
    release(Qt::Key_W, 25, "w");
}

TEST(MacroTextLineedit, LooksAndReportsFocus)
{
    macro_text_lineedit field;
    EXPECT_EQ(field.objectName(), "labelFanName");
    EXPECT_EQ(field.alignment(), Qt::AlignCenter);
    EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
    Reports<bool> focus{&field, &macro_text_lineedit::focussed};
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
    // One report for each focus event: true on entering, false on leaving.
    EXPECT_EQ(focus.values, (QVector<bool>{true, false}));
}

} // namespace

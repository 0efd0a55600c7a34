// The text macro editor: text to key codes, start and end keys by its own key
// table, CLEAR, loading and the 90-character field.
#include <vector>

#include "keys/assign/macro_text_validator.h"
#include "keys/assign/macro_text_view.h"

#include <QLabel>
#include "macro_editor_fixture.h"

namespace {

// What the view last handed over for saving. SetUp fills it from the save signal, so a test has to
// call macro_text_save_function before it reads a field here.
struct Saved {
    QString text;
    std::vector<int> codes;
    QString startName, endName;
    // A save yields 0 to 255, so -1 tells that no save has arrived, while 0 means that no key is
    // set.
    int startCode = -1, endCode = -1;
};

// Tests put text in through the line edit, capture keys with a waiting call followed by a key
// release, and then save. The result comes back through the save signal into saved, so what is
// checked is what would reach the file and not only what the fields show.
class TextEditorTest : public ::testing::Test
{
protected:
    macro_text_view view{kv::Session{}};
    // The fields are told apart by position alone: start, end, text. Creating the line edits of
    // the view in another order would silently swap them here.
    QList<QLineEdit *> fields = view.findChildren<QLineEdit *>();
    QLineEdit *start = fields.at(0);
    QLineEdit *end = fields.at(1);
    QLineEdit *text = fields.at(2);
    Saved saved;

    void SetUp() override
    {
        QObject::connect(&view, &macro_text_view::macro_text_save_text_file,
                         [this](const QString &t, unsigned char *codes, int count, const QString &s, const QString &e,
                                char sc, char ec) {
                             // The codes are copied while the signal is being delivered, so the
                             // test does not depend on how long the array lives. The two key codes
                             // go through unsigned char because 225 would arrive as -31 where char
                             // is signed.
                             saved = {t, std::vector<int>(codes, codes + count), s, e,
                                      static_cast<unsigned char>(sc), static_cast<unsigned char>(ec)};
                         });
    }
    // The field has to be set waiting first; it is the release of the key, not the press, that
    // fills it.
    void capture_start(int key, const QString &typed = {})
    {
        view.macro_text_start_key_edit_function(true);
        send_key(start, QEvent::KeyRelease, key, typed);
    }
    void capture_end(int key, const QString &typed = {})
    {
        view.macro_text_end_key_edit_function(true);
        send_key(end, QEvent::KeyRelease, key, typed);
    }
};

TEST_F(TextEditorTest, TextBecomesTheCodesOfItsCharacters)
{
    text->setText("abc12;/");
    view.macro_text_save_function();
    EXPECT_EQ(saved.text, QStringLiteral("abc12;/"));
    // One code per character, in order. The slash is 0x54 here, whereas a key field gives 56 for
    // it: text and key fields use different tables.
    EXPECT_EQ(saved.codes, (std::vector<int>{4, 5, 6, 30, 31, 0x33, 0x54}));
}

// The field takes only what the key table can type: what it shows is what
// SAVE stores, character for character.
TEST_F(TextEditorTest, TheFieldKeepsOnlyCharactersThatTheTableCanType)
{
    const struct { const char *entered; const char *shown; } rows[] = {
        {"Hello World 123", "elloorld123"},  // capitals and spaces have no code
        {"a-b.c", "a-b.c"},
        {"\xc3\xa9t\xc3\xa9!", "t"},           // accented letters, "!"
        {"   ", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.entered);
        // Typing adds to what is there, so the text of the previous row has to go first.
        view.macro_text_clear_function();
        // Typed one by one into the focussed field ...
        text->setFocus();
        // The events have key 0 and carry the character only as text, which is the part a line
        // edit inserts.
        for (const QChar ch : QString::fromUtf8(row.entered))
            tap(text, 0, QString(ch));
        EXPECT_EQ(text->text(), QString::fromUtf8(row.shown));
        // ... or pasted whole, or loaded from a file.
        text->clear();
        text->insert(QString::fromUtf8(row.entered));
        EXPECT_EQ(text->text(), QString::fromUtf8(row.shown));
        // Loading replaces the whole content, so the field need not be cleared after the paste.
        view.laod_macro_text_file(QString::fromUtf8(row.entered), "0", "0", "null", "null");
        EXPECT_EQ(text->text(), QString::fromUtf8(row.shown));

        view.macro_text_save_function();
        EXPECT_EQ(saved.text, QString::fromUtf8(row.shown));
        EXPECT_EQ(saved.codes.size(), size_t(QString::fromUtf8(row.shown).size()));
    }
}

// Beside the field a line says which characters it keeps, so a dropped
// capital or space is no surprise: every printable character the table types
// is named there (letters and digits as ranges), and the examples it gives of
// dropped ones are dropped.
TEST_F(TextEditorTest, ALineBesideTheFieldSaysWhichCharactersAreKept)
{
    QLabel *hint = nullptr;
    // The label is found by its wording, so the word dropped has to stay in the hint and appear in
    // no other label of the view.
    for (QLabel *label : view.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("dropped")))
            hint = label;
    ASSERT_NE(hint, nullptr);
    // The test never shows the view, and a child of an unshown window does not count as visible,
    // so isHidden is asked here.
    EXPECT_FALSE(hint->isHidden());
    EXPECT_FALSE(hint->geometry().intersects(text->geometry()));
    // Geometry is relative to the parent, so these comparisons hold as long as the label and the
    // field sit directly in the view.
    EXPECT_TRUE(QRect(QPoint(0, 0), view.size()).contains(hint->geometry())) << hint->geometry().y();
    const QString said = hint->text();
    EXPECT_TRUE(said.contains(QStringLiteral("a\u2013z")) && said.contains(QStringLiteral("0\u20139"))) << said.toStdString();
    // Runs over printable ASCII without the space. A sign counts as named only with a space before
    // it, so one that merely touches another word does not pass.
    for (ushort c = 0x21; c <= 0x7E; ++c) {
        const QChar ch(c);
        if (macro_text_validator::typeable(ch) && !ch.isLetterOrNumber()) {
            EXPECT_TRUE(said.contains(QStringLiteral(" ") + ch)) << char(c);
        }
    }
    for (const QChar dropped : {QChar('A'), QChar(' ')}) {
        text->setText(QString(dropped));
        EXPECT_TRUE(text->text().isEmpty());
    }
    EXPECT_TRUE(said.contains(QStringLiteral("capital")) && said.contains(QStringLiteral("space")));
}

TEST_F(TextEditorTest, APasteInTheMiddleKeepsTheCursorAfterWhatItAdded)
{
    text->setText("ad");
    text->setCursorPosition(1);
    // Nothing is inserted, and the cursor has to stay at 1, because the next paste starts from
    // there.
    text->insert("B C");  // no character of it has a code
    EXPECT_EQ(text->text(), QStringLiteral("ad"));
    text->insert("b c");
    EXPECT_EQ(text->text(), QStringLiteral("abcd"));
    // Two characters were kept, so 1 + 2 = 3. Counting the dropped space as well would put the
    // cursor at the end, 4.
    EXPECT_EQ(text->cursorPosition(), 3);
}

TEST_F(TextEditorTest, KeyFieldsTakeTheirKeysFromTheTable)
{
    const struct {
        int key;
        const char *typed;
        const char *name;
        int code;
    } cases[] = {{Qt::Key_Shift, "", "Shift", 225}, {Qt::Key_Equal, "=", "=", 46}, {Qt::Key_Apostrophe, "'", "'", 52},
                 {Qt::Key_Minus, "-", "-", 45},      {Qt::Key_Period, ".", ".", 55}, {Qt::Key_Slash, "/", "/", 56},
                 {Qt::Key_Print, "", "PrtScr", 70},  {Qt::Key_Enter, "", "Enter", 88}, {Qt::Key_F12, "", "F12", 69},
                 {Qt::Key_Q, "Q", "Q", 20},          {Qt::Key_0, "0", "0", 39}};
    // The same key goes into both fields, so the two must agree on name and code. Codes above 127,
    // such as 225 for Shift, also show that the sign is handled on the way out.
    for (const auto &c : cases) {
        capture_start(c.key, QString::fromLatin1(c.typed));
        capture_end(c.key, QString::fromLatin1(c.typed));
        view.macro_text_save_function();
        EXPECT_EQ(saved.startName, QString::fromLatin1(c.name)) << c.name;
        EXPECT_EQ(saved.startCode, c.code) << c.name;
        EXPECT_EQ(saved.endName, QString::fromLatin1(c.name)) << c.name;
        EXPECT_EQ(saved.endCode, c.code) << c.name;
    }
}

TEST_F(TextEditorTest, AKeyOutsideTheTableKeepsWaiting)
{
    view.macro_text_start_key_edit_function(true);
    send_key(start, QEvent::KeyRelease, Qt::Key_F13);
    view.macro_text_save_function();
    // A key without an entry leaves code 0 and an empty name, and neither it nor the save ends the
    // waiting: the Tab below is taken without a new call.
    EXPECT_EQ(saved.startCode, 0);
    EXPECT_EQ(saved.startName, QString());
    send_key(start, QEvent::KeyRelease, Qt::Key_Tab);   // still waiting
    view.macro_text_save_function();
    EXPECT_EQ(saved.startName, QStringLiteral("Tab"));
    EXPECT_EQ(saved.startCode, 43);
    // Without a field waiting a key changes nothing.
    send_key(text, QEvent::KeyRelease, Qt::Key_Escape);
    view.macro_text_save_function();
    EXPECT_EQ(saved.startName, QStringLiteral("Tab"));
    EXPECT_EQ(saved.endName, QString());
}

TEST_F(TextEditorTest, ClearThenSaveStoresNothing)
{
    text->setText("abc");
    // Both keys are set to nonzero codes first, so the zeros below can only come from the clear.
    capture_start(Qt::Key_Shift);
    capture_end(Qt::Key_Alt);
    view.macro_text_clear_function();
    view.macro_text_save_function();
    EXPECT_EQ(saved.text, QString());
    EXPECT_TRUE(saved.codes.empty());
    EXPECT_EQ(saved.startName, QString());
    EXPECT_EQ(saved.endName, QString());
    EXPECT_EQ(saved.startCode, 0);
    EXPECT_EQ(saved.endCode, 0);
}

TEST_F(TextEditorTest, LoadingTakesLowEightBitsAndNullNamesEmpty)
{
    // Codes may be stored signed or unsigned: -31 becomes 256 - 31 = 225, and 226 stays as it is.
    // The word null stands for no name.
    view.laod_macro_text_file("hi", "-31", "226", "null", "null");
    view.macro_text_save_function();
    EXPECT_EQ(saved.text, QStringLiteral("hi"));
    EXPECT_EQ(saved.startName, QString());
    EXPECT_EQ(saved.endName, QString());
    EXPECT_EQ(saved.startCode, 225);
    EXPECT_EQ(saved.endCode, 226);
    // Name and code are loaded independently; a name is shown even when its code is 0.
    view.laod_macro_text_file("", "0", "0", "Shift", "Alt");
    EXPECT_EQ(start->text(), QStringLiteral("Shift"));
    EXPECT_EQ(end->text(), QStringLiteral("Alt"));
}

TEST_F(TextEditorTest, AtMostNinetyCharacters)
{
    text->setFocus();
    // Loading obeys the same limit as typing: of 120 characters the first 90 stay, and the save
    // sends 90 codes.
    view.laod_macro_text_file(QString(120, 'a'), "0", "0", "", "");
    EXPECT_EQ(text->text().size(), 90);
    view.macro_text_save_function();
    EXPECT_EQ(saved.codes.size(), 90u);
}

} // namespace

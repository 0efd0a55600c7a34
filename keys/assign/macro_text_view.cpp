/*
 * Captures a start and an end key and encodes a line of text as key codes. Focus entering a key
 * field arms capture for that field; the next release of a known key fills in its name and code
 * and disarms it. Saving encodes the text afresh and emits it with both keys, while loading clears
 * everything before filling in the stored values. The two key codes are 0 until a key is taken or
 * loaded.
 */
#include "keys/assign/macro_text_view.h"

#include "core/profile_layouts.h"
#include "keys/assign/macro_text_lineedit.h"
#include "keys/assign/macro_text_validator.h"
#include "keys/assign/sub_page_style.h"
#include "keys/tables/key_table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// The name is what the field shows and the code is what the macro carries. The codes follow the
// USB HID keyboard usages, as do the digit and letter ranges in captured_key().
struct NamedKey {
    int qtKey;
    const char *name;
    quint8 code;
};

// The size must follow the rows: an extra row fails to compile, and a missing one leaves an entry
// with key 0 and code 0. Return and keypad Enter share a name but have codes 40 and 88, so a name
// does not identify a code. Qt reports left and right Shift as the same key, so either gives 225.
constexpr std::array<NamedKey, 48> kNamedKeys{{
    {Qt::Key_Space, "Space", 44},      {Qt::Key_Apostrophe, "'", 52},  {Qt::Key_Asterisk, "*", 85},
    {Qt::Key_Comma, ",", 54},          {Qt::Key_Minus, "-", 45},       {Qt::Key_Period, ".", 55},
    {Qt::Key_Slash, "/", 56},          {Qt::Key_Semicolon, ";", 51},   {Qt::Key_Equal, "=", 46},
    {Qt::Key_BracketLeft, "[", 47},    {Qt::Key_Backslash, "\\", 49},  {Qt::Key_BracketRight, "]", 48},
    {Qt::Key_QuoteLeft, "`", 53},      {Qt::Key_Escape, "Esc", 41},    {Qt::Key_Tab, "Tab", 43},
    {Qt::Key_Backspace, "Backspace", 42}, {Qt::Key_Return, "Enter", 40}, {Qt::Key_Enter, "Enter", 88},
    {Qt::Key_Insert, "Insert", 73},    {Qt::Key_Delete, "Delete", 76}, {Qt::Key_Pause, "Pause", 72},
    {Qt::Key_Print, "PrtScr", 70},     {Qt::Key_Home, "Home", 74},     {Qt::Key_End, "End", 77},
    {Qt::Key_Left, "Left", 80},        {Qt::Key_Up, "Up", 82},         {Qt::Key_Right, "Right", 79},
    {Qt::Key_Down, "Down", 81},        {Qt::Key_PageUp, "PageUp", 75}, {Qt::Key_PageDown, "PageDown", 78},
    {Qt::Key_Shift, "Shift", 225},     {Qt::Key_Control, "Ctrl", 224}, {Qt::Key_Alt, "Alt", 226},
    {Qt::Key_CapsLock, "Caps", 57},    {Qt::Key_NumLock, "Num", 83},   {Qt::Key_ScrollLock, "Scroll", 71},
    {Qt::Key_F1, "F1", 58},            {Qt::Key_F2, "F2", 59},         {Qt::Key_F3, "F3", 60},
    {Qt::Key_F4, "F4", 61},            {Qt::Key_F5, "F5", 62},         {Qt::Key_F6, "F6", 63}, {Qt::Key_F7, "F7", 64}, {Qt::Key_F8, "F8", 65}, {Qt::Key_F9, "F9", 66},
    {Qt::Key_F10, "F10", 67}, {Qt::Key_F11, "F11", 68}, {Qt::Key_F12, "F12", 69},
}};

} // namespace

macro_text_view::macro_text_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(400, 480);
    // A QWidget subclass does not paint a style sheet background without this attribute. The class
    // selector below keeps the black from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("macro_text_view { background-color: black; }"));
    const QString white = kv_assign::label_style(m_session);
    start_label = kv_assign::make_label(this, tr("Start Key"), QRect(45, 30, 70, 13), white);
    end_label = kv_assign::make_label(this, tr("End Key"), QRect(45, 63, 70, 13), white);
    start_edit = new macro_text_lineedit(this);
    start_edit->setGeometry(105, 25, 120, 24);
    end_edit = new macro_text_lineedit(this);
    end_edit->setGeometry(105, 58, 120, 24);
    connect(start_edit, &macro_text_lineedit::focussed, this, &macro_text_view::macro_text_start_key_edit_function);
    connect(end_edit, &macro_text_lineedit::focussed, this, &macro_text_view::macro_text_end_key_edit_function);
    save_btn = new QPushButton(tr("SAVE"), this);
    save_btn->setGeometry(245, 25, 70, 24);
    clear_btn = new QPushButton(tr("CLEAR"), this);
    clear_btn->setGeometry(325, 25, 70, 24);
    for (QPushButton *button : {save_btn, clear_btn}) {
        button->setStyleSheet(kv_assign::button_style(m_session));
        // Keeps a click on either button from taking the keyboard focus away from the field being
        // edited.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(save_btn, &QPushButton::released, this, &macro_text_view::macro_text_save_function);
    connect(clear_btn, &QPushButton::released, this, &macro_text_view::macro_text_clear_function);
    text_edit = new QLineEdit(this);
    text_edit->setGeometry(43, 96, 353, 340);
    // One code per character means 90 characters always fit the 100-entry codes array.
    text_edit->setMaxLength(kMaxText);
    // Only what the key table can type enters the field, so SAVE types what it shows.
    text_edit->setValidator(new macro_text_validator(text_edit));
    text_edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: black; color: white; font-family: \"%1\"; "
                                            "border: 1px solid #404040; }")
                                 .arg(m_session.font_family()));
    kept_hint = kv_assign::make_label(this, QString(), QRect(43, 442, 353, 36), white);
    kept_hint->setWordWrap(true);
    kept_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kept_hint->setText(kept_hint_text());
}

QString macro_text_view::kept_hint_text()
{
    return tr("Kept as typed: %1. Any other character (a capital, a space) is dropped.")
        .arg(macro_text_validator::kept_characters());
}

void macro_text_view::change_language()
{
    start_label->setText(tr("Start key"));
    end_label->setText(tr("End key"));
    save_btn->setText(tr("SAVE"));
    clear_btn->setText(tr("CLEAR"));
    kept_hint->setText(kept_hint_text());
}

// Turns a Qt key into a name and a code. Digits and letters take their name from the event text,
// the others from the table. A key found nowhere returns a default CapturedKey, whose code is
// kNoCode.
macro_text_view::CapturedKey macro_text_view::captured_key(int qtKey, const QString &text)
{
    // Zero is handled apart because its code follows that of 9: keys 1 to 9 give 30 to 38, and 0
    // gives 39.
    if (qtKey == Qt::Key_0)
        return {text, 39};
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9)
        return {text, static_cast<quint8>(30 + qtKey - Qt::Key_1)};
    // Codes run without gaps from 4 for A to 29 for Z, so C gives 4 + 2 = 6.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return {text, static_cast<quint8>(4 + qtKey - Qt::Key_A)};
    const auto found = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                    [qtKey](const NamedKey &key) { return key.qtKey == qtKey; });
    if (found != kNamedKeys.end())
        return {QString::fromLatin1(found->name), found->code};
    return {};
}

// A line edit leaves key releases unhandled, so Qt passes them up to this parent widget. By then
// the press may have typed its character into the field, and the setText() in take_key() replaces
// it with the key's name.
void macro_text_view::keyReleaseEvent(QKeyEvent *event)
{
    take_key(event);
    QWidget::keyReleaseEvent(event);
}

void macro_text_view::take_key(QKeyEvent *event)
{
    const CapturedKey key = captured_key(event->key(), event->text());
    // An unknown key leaves capture armed, so the user can simply press another.
    if (key.code == kNoCode)
        return;
    last_key = key;
    if (capture == Capture::Start) {
        start_edit->setText(key.name);
        start_code = key.code;
        // Giving up the focus ends the capture visibly and lets the next click on the field arm it
        // again.
        start_edit->clearFocus();
    } else if (capture == Capture::End) {
        end_edit->setText(key.name);
        end_code = key.code;
        end_edit->clearFocus();
    }
    capture = Capture::None;
}

void macro_text_view::macro_text_start_key_edit_function(bool gained)
{
    // take_key() causes a focus loss itself through clearFocus(), so only a gain may arm capture
    // and empty the field.
    if (!gained)
        return;
    capture = Capture::Start;
    start_edit->clear();
}

void macro_text_view::macro_text_end_key_edit_function(bool gained)
{
    if (!gained)
        return;
    capture = Capture::End;
    end_edit->clear();
}

// Encodes from the text field each time, so codes left by an earlier save do not matter beyond
// code_count.
void macro_text_view::macro_text_save_function()
{
    code_count = 0;
    const QString text = text_edit->text();
    for (int i = 0; i < text.size() && code_count < static_cast<int>(codes.size()); ++i) {
        const quint8 code = static_cast<quint8>(key_table::key_string_to_char(text.mid(i, 1)));
        // The cast to quint8 above matters: a signed char holding 0xFF would compare as -1 and
        // never equal kNoCode.
        if (code != kNoCode)
            codes[code_count++] = code;
    }
    // The pointer leads into this object's own array, so a receiver that keeps the codes must copy
    // them before the next save or clear.
    emit macro_text_save_text_file(text, codes.data(), code_count, start_edit->text(), end_edit->text(),
                                   static_cast<char>(start_code), static_cast<char>(end_code));
}

void macro_text_view::macro_text_clear_function()
{
    code_count = 0;
    codes[0] = 0;
    start_code = 0;
    end_code = 0;
    start_edit->clear();
    end_edit->clear();
    text_edit->clear();
}

void macro_text_view::laod_macro_text_file(const QString &text, const QString &startCode, const QString &endCode,
                                           const QString &startName, const QString &endName)
{
    // Must come first, since it zeroes both key codes and empties the fields. A name stored as
    // "null" then leaves its field blank.
    macro_text_clear_function();
    start_code = static_cast<quint8>(kv_profile::macro_key_code_value(startCode));
    end_code = static_cast<quint8>(kv_profile::macro_key_code_value(endCode));
    text_edit->setText(text);
    if (startName != QLatin1String("null"))
        start_edit->setText(startName);
    if (endName != QLatin1String("null"))
        end_edit->setText(endName);
}

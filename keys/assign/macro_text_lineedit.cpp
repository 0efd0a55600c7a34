/*
 * Reports focus changes of a line edit through one signal, after the base class has done its own
 * focus handling.
 */
#include "keys/assign/macro_text_lineedit.h"

macro_text_lineedit::macro_text_lineedit(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("labelFanName"));
    // The selector matches the object name set above, so both must change together.
    setStyleSheet(QStringLiteral(
        "QLineEdit#labelFanName {font-family: Arial; font-size:12px;color: gray; border: 0px solid red;}"));
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void macro_text_lineedit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focussed(true);
}

void macro_text_lineedit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    clearFocus();
    emit focussed(false);
}

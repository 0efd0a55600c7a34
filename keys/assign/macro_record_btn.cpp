/*
 * Passes the base class's focus handling on first, then reports the change as one signal with a
 * flag.
 */
#include "keys/assign/macro_record_btn.h"

macro_record_btn::macro_record_btn(QWidget *parent) : QPushButton(parent) {}

void macro_record_btn::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    emit focussed(true);
}

void macro_record_btn::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    emit focussed(false);
}

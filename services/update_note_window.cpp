/*
 * Lays out a fixed 300 by 300 window whose Close button only emits closeRequested, leaving the
 * closing to whatever is connected.
 */
#include "services/update_note_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

update_note_window::update_note_window(const QString &note, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(100, 100, 300, 300);
    auto *title = new QLabel(tr("Update Note:"), this);
    title->setGeometry(10, 5, 280, 15);
    m_text = new QPlainTextEdit(this);
    m_text->setGeometry(10, 20, 280, 240);
    m_text->setReadOnly(true);
    m_text->appendPlainText(note);
    m_close = new QPushButton(tr("Close"), this);
    // Created after the text box, it stacks above it where they overlap, y 250 to 260.
    m_close->setGeometry(135, 250, 30, 20);
    connect(m_close, &QPushButton::released, this, &update_note_window::closeRequested);
}

QString update_note_window::noteText() const
{
    return m_text->toPlainText();
}

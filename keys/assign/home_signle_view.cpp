/*
 * Turns the next usable key release into the new key of the page. Focus on the ASSIGN field starts
 * the wait, take_grab holds the keyboard while the wait and an active application coincide, and
 * keyReleaseEvent ends it by sending the code and then the name. The awaiting flag outlives a
 * change to another program, so the grab is given up and taken again without losing the wait.
 */
#include "keys/assign/home_signle_view.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "keys/assign/macro_text_lineedit.h"
#include "keys/assign/single_key_capture.h"
#include "keys/assign/sub_page_style.h"

home_signle_view::home_signle_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), label_style(kv_assign::label_style(m_session)), button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 340, 235);
    current_title = kv_assign::make_label(this, tr("CURRENT"), QRect(10, 40, 100, 11), label_style);
    current_field = kv_assign::make_label(this, QString(), QRect(10, 60, 176, 24), kv_assign::field_style(m_session));
    current_field->setAlignment(Qt::AlignCenter);
    assign_title = kv_assign::make_label(this, tr("ASSIGN"), QRect(10, 105, 100, 11), label_style);
    assign_field = new macro_text_lineedit(this);
    assign_field->setGeometry(10, 125, 176, 24);
    assign_field->setStyleSheet(kv_assign::field_style(m_session));
    kv_assign::fit_text(assign_field);
    connect(assign_field, &macro_text_lineedit::focussed, this, &home_signle_view::home_signle_newkey_function);

    // The signal reports changes only, so the state at construction is read here; without it the
    // first focus would take no grab.
    application_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &home_signle_view::application_state_changed);
}

home_signle_view::~home_signle_view()
{
    // The widget base tears the window and the fields down after this class
    // is gone: the field's focus loss and a change of the application state
    // must not reach it then.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(assign_field, nullptr, this, nullptr);
}

void home_signle_view::set_oldkey_text(const QString &text)
{
    current_field->setText(text);
}

void home_signle_view::home_signle_oldkey_set_text_clear()
{
    current_field->clear();
}

// Copies the ASSIGN text as it stands, so it has to run before home_signle_newkey_set_text_clear.
void home_signle_view::home_signle_change_set_text()
{
    current_field->setText(assign_field->text());
}

void home_signle_view::home_signle_newkey_set_text_clear()
{
    assign_field->clear();
}

void home_signle_view::change_language()
{
    current_title->setText(tr("CURRENT"));
    current_title->setStyleSheet(label_style);
    assign_title->setText(tr("ASSIGN"));
    assign_title->setStyleSheet(label_style);
}

void home_signle_view::home_signle_newkey_function(bool gained)
{
    awaiting = true;
    take_grab();
    if (gained)
        assign_field->clear();
}

void home_signle_view::take_grab()
{
    if (awaiting && application_active)
        grabKeyboard();
}

void home_signle_view::application_state_changed(Qt::ApplicationState state)
{
    // awaiting is left as it is: a wait cut short by leaving the program goes on through take_grab
    // on return.
    application_active = state == Qt::ApplicationActive;
    if (!application_active) {
        if (QWidget::keyboardGrabber() == this)
            releaseKeyboard();
        return;
    }
    take_grab();
}

void home_signle_view::keyReleaseEvent(QKeyEvent *event)
{
    const std::optional<kv_assign::CapturedKey> key =
        kv_assign::capture_key(event->key(), event->nativeScanCode(), event->text());
    if (!key) {
        qDebug() << "home_signle_view: key not captured" << event->key() << event->nativeScanCode();
        return; // still waiting
    }
    key_name = key->name;
    assign_field->setText(key_name);
    // Losing the focus can call home_signle_newkey_function with gained false, which sets awaiting
    // and takes the grab again. The release and the reset below must therefore come after this
    // line.
    assign_field->clearFocus();
    releaseKeyboard();
    awaiting = false;
    // Where char is signed, a code above 127 arrives negative, for example 224 as -32; a receiver
    // has to cast it to unsigned char.
    emit home_signle_cmd(static_cast<char>(key->code));
    emit home_signle_text(key_name);
}

/*
 * Collects what a key should start and reports the kind and the target through separate signals. A
 * kind change empties the field, switches between file button and typing, then reports the kind.
 * Non-empty field text is reported at each change, whether typed or set by code, and a chosen file
 * is reported once more with its full path.
 */
#include "keys/assign/home_launch_application_view.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "keys/assign/sub_page_style.h"
#include "platform/file_dialog.h"

// The dialog is kept as a reference, so one passed in must outlive this widget. The styles are
// built from m_session, which therefore has to stay declared before them.
home_launch_application_view::home_launch_application_view(const kv::Session &session, QWidget *parent, kv::FileDialog *dialog)
    : QWidget(parent), m_session(session),
      file_dialog(dialog != nullptr ? *dialog : kv::defaultFileDialog()),
      label_style(kv_assign::label_style(m_session)),
      button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 340, 235);
    title = kv_assign::make_label(this, tr("SELECT FUNCTION"), QRect(10, 40, 150, 11), label_style);
    kind_combo = kv_assign::make_combo(this, QRect(10, 60, 176, 24));
    // Filled before the signals are connected, so the initial selection reports nothing.
    insert_kinds();
    target_field = new QLineEdit(this);
    target_field->setGeometry(10, 115, 220, 24);
    target_field->setStyleSheet(kv_assign::field_style(m_session));
    kv_assign::fit_text(target_field);
    target_field->setAlignment(Qt::AlignCenter);
    target_field->setEnabled(false);
    select_button = new QPushButton(tr("SELECT FILE"), this);
    select_button->setGeometry(10, 173, 96, 22);
    select_button->setStyleSheet(button_style);
    kv_assign::fit_text(select_button);

    connect(kind_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_launch_application_view::home_application_macro_combox_function);
    connect(target_field, &QLineEdit::textChanged, this,
            &home_launch_application_view::home_application_macro_edit_enter_function);
    connect(select_button, &QPushButton::released, this,
            &home_launch_application_view::home_application_macro_select_btn_function);
}

void home_launch_application_view::insert_kinds()
{
    kind_combo->addItems({tr("Applecation"), tr("Web")});
}

void home_launch_application_view::show_program_kind()
{
    target_field->setEnabled(false);
    select_button->show();
}

void home_launch_application_view::home_application_macro_combox_function(int kind)
{
    // This fires textChanged too, but the edit handler drops empty text, so clearing reports no
    // target.
    target_field->clear();
    if (kind == kProgram) {
        show_program_kind();
    } else if (kind == kWebPage) {
        target_field->setEnabled(true);
        select_button->hide();
    }
    emit home_launch_application_combox(kind);
}

void home_launch_application_view::home_application_macro_edit_enter_function()
{
    if (!target_field->text().isEmpty())
        emit home_launch_application_file_string(target_field->text());
}

void home_launch_application_view::home_application_macro_select_btn_function()
{
    const QString path = file_dialog.openProgramFile(this, tr("Open File"));
    if (path.isEmpty())
        return; // cancelled
    // Setting the text makes the edit handler report the bare name, so the full path must follow:
    // for /opt/tools/run, "run" goes out first and the whole path last.
    target_field->setText(QFileInfo(path).fileName());
    emit home_launch_application_file_string(path);
}

// Repeats the work of the kind handler, since setCurrentIndex() signals nothing when the program
// kind is already current.
void home_launch_application_view::home_application_set_def()
{
    kind_combo->setCurrentIndex(kProgram);
    target_field->clear();
    show_program_kind();
    emit home_launch_application_combox(kProgram);
}

void home_launch_application_view::change_language()
{
    title->setText(tr("Select"));
    title->setStyleSheet(label_style);
    // Emptying and refilling runs the kind handler, which clears the target and ends on the
    // program kind.
    kind_combo->clear();
    insert_kinds();
    select_button->setText(tr("File"));
}

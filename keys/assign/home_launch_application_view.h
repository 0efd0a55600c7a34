#pragma once
// Launch Application sub-page: a program file or a web address that a key
// starts.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class FileDialog;
}

class home_launch_application_view : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kProgram = 0;
    static constexpr int kWebPage = 1;

    // dialog: where SELECT FILE asks; the Qt dialogs when none is given.
    home_launch_application_view(const kv::Session &session, QWidget *parent = nullptr, kv::FileDialog *dialog = nullptr);

    void home_application_set_def();
    void change_language();

signals:
    void home_launch_application_file_string(const QString &target);
    void home_launch_application_combox(int kind);

public slots:
    void home_application_macro_combox_function(int kind);
    void home_application_macro_select_btn_function();
    void home_application_macro_edit_enter_function();

private:
    kv::Session m_session;
    void insert_kinds();
    void show_program_kind();

    kv::FileDialog &file_dialog;
    QString label_style;
    QString button_style;
    QLabel *title = nullptr;
    QComboBox *kind_combo = nullptr;
    QLineEdit *target_field = nullptr;
    QPushButton *select_button = nullptr;
};

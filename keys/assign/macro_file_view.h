#pragma once
// The macro library view of the macro editor: the list of macros with its name
// field, the buttons that create, delete, copy, import and export macros, and
// the three delay options of the current macro.
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class FileDialog;
}

class macro_file_view : public QWidget
{
    Q_OBJECT
public:
    macro_file_view(const kv::Session &session, QWidget *parent = nullptr, kv::FileDialog *dialog = nullptr);

    void macro_name_combo_clear();
    void macro_name_combo_insert(int position, const QString &name);
    // Shows (true) or hides the cover over the delay options.
    void set_macro_file_view(bool covered);
    // The delay options of a loaded macro: mode 0, 1 or 2 (any other checks none).
    void set_macro_delay_options(int mode, const QString &defaultDelay);
    // The library controls as one group (off while a recording runs).
    void set_library_enabled(bool on);
    void macro_name_combo_read_data();
    void change_language();

signals:
    void macro_file_combo_read_data();
    void macro_file_combo_read_macro_file(const QString &name);
    void macro_file_time_type(int mode);
    void macro_file_del_time(int milliseconds);

public slots:
    void macro_name_combo_function(int index);
    void macro_name_edit_function();
    void macro_name_btn_new_function();
    void macro_name_btn_new_text_function();
    void macro_name_btn_del_function();
    void macro_name_btn_copy_function();
    void macro_name_btn_import_function();
    void macro_name_btn_export_function();
    void macro_time_auto_btn_function();
    void macro_time_edit_btn_function();
    void macro_time_edit_edit_function();
    void macro_time_lgn_btn_function();

private:
    kv::Session m_session;
    enum class Kind { Recorded, Text };
    QPushButton *make_button(const QRect &rect, void (macro_file_view::*slot)());
    QPushButton *make_option(const QRect &rect, void (macro_file_view::*slot)());
    void create_new(Kind kind);
    void choose_option(QPushButton *chosen, int mode);
    void make_current(const QString &name);
    QString current_name() const;

    kv::FileDialog &file_dialog;
    QComboBox *name_combo;
    QLineEdit *name_edit;
    QLineEdit *delay_edit;
    QWidget *cover;
    QPushButton *new_btn, *del_btn, *copy_btn, *new_text_btn, *import_btn, *export_btn;
    QPushButton *auto_btn, *edit_btn, *lgn_btn;
    QLabel *select_label, *name_label, *auto_label, *edit_label, *ms_label, *lgn_label;
};

/*
 * Macro name and repeat option are signalled when they change, while the count is signalled on
 * request.
 */
#pragma once
// Macro sub-page: which macro of the library a key plays and how it repeats.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;
class QLineEdit;

class home_macro_view : public QWidget
{
    Q_OBJECT
public:
    // Position of "Multiple Times" in the list that insert_repeat_options() builds; reordering
    // that list changes this value and the option numbers the signal carries.
    static constexpr int kMultipleTimes = 1;

    home_macro_view(const kv::Session &session, QWidget *parent = nullptr);

    void home_macro_set_def();
    void read_mult_time_count();
    void home_macro_repeat_combo_insert();
    void change_language();

    // The macro library's folder under the data root.
    static QString macro_folder();

signals:
    void home_macro_macro_combo_count(const QString &macroName);
    void home_macro_repeat_combo_count(int option);
    // Shares its name with the method that triggers it, so a connect by member pointer needs
    // QOverload<int>.
    void read_mult_time_count(int count);

public slots:
    void home_macro_macro_combo_function(int index);
    void home_macro_repeat_combo_function(int index);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    kv::Session m_session;
    void insert_repeat_options();

    QString label_style;
    QString button_style;
    QLabel *macro_title = nullptr;
    QComboBox *macro_combo = nullptr;
    QLabel *repeat_title = nullptr;
    QComboBox *repeat_combo = nullptr;
    QLineEdit *count_field = nullptr;
};

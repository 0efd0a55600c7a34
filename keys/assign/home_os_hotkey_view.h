/*
 * The mouse assignment page passes a stored code in through set_os_code and keeps the code that
 * home_os_combo_count reports until APPLY needs it; the group and item combos stay private, so an
 * owner deals in codes and not in combo positions.
 */
#pragma once
// Key Function sub-page: a Windows shortcut (codes 200..217) or a common
// shortcut (300..319), chosen by group and item.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;

class home_os_hotkey_view : public QWidget
{
    Q_OBJECT
public:
    home_os_hotkey_view(const kv::Session &session, QWidget *parent = nullptr);

    void home_os_hotkey_set_def();
    void set_os_code(int code);
    void change_language();

signals:
    void home_os_combo_count(int code);

public slots:
    void home_os_main_select_function(int group);
    void home_os_sub_select_function(int index);

private:
    kv::Session m_session;
    void insert_groups();

    QString label_style;
    QString button_style;
    QLabel *select_title = nullptr;
    QComboBox *group_combo = nullptr;
    QLabel *function_title = nullptr;
    QComboBox *shortcut_combo = nullptr;
};

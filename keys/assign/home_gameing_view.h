#pragma once
// Gaming Profile sub-page: a game title and one of its functions, reported as
// one game code, (title index + 1) * 100 + function index.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;

class home_gameing_view : public QWidget
{
    Q_OBJECT
public:
    home_gameing_view(const kv::Session &session, QWidget *parent = nullptr);

    void home_gameing_set_def();
    void set_gameing_code(int code);
    void change_language();

signals:
    void home_gameing_combo_count(int code);

public slots:
    void home_gameing_main_select_function(int title);
    void home_gameing_sub_select_function(int index);

private:
    kv::Session m_session;
    void init_view();

    QString label_style;
    QLabel *title_label = nullptr;
    QComboBox *title_combo = nullptr;
    QLabel *function_label = nullptr;
    QComboBox *function_combo = nullptr;
};

/*
 * Reports a choice through one signal and has no setter for a stored code.
 */
#pragma once
// Mouse function sub-page of the mouse pages: reported as code 700..708.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;

class home_mouse_view : public QWidget
{
    Q_OBJECT
public:
    home_mouse_view(const kv::Session &session, QWidget *parent = nullptr);

signals:
    // Emitted when the combo index changes, so picking the current item again emits nothing.
    void home_mouse_combo_count(int code);

public slots:
    void home_mouse_main_select_function(int index);

private:
    kv::Session m_session;
    QString label_style;
    QString button_style;
    QLabel *title = nullptr;
    QComboBox *mouse_combo = nullptr;
};

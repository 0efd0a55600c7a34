/*
 * Positions go in and codes come out: the setter counts from 0, the signal from 1.
 */
#pragma once
// Media sub-page: the media function of a key, reported as code 1..7.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QComboBox;
class QLabel;

class home_media_view : public QWidget
{
    Q_OBJECT
public:
    home_media_view(const kv::Session &session, QWidget *parent = nullptr);

    void home_media_set_def();
    // Takes the combo position, not the code: 3 selects "Next Track", whose code is 4.
    void set_media_index(int index);
    void change_language();

signals:
    void home_media_combo_count(int code);

public slots:
    void home_media_main_select_function(int index);

private:
    kv::Session m_session;
    void insert_items();

    QString label_style;
    QString button_style;
    QLabel *title = nullptr;
    QComboBox *media_combo = nullptr;
};

#pragma once
// Single Key sub-page: shows the key a key or button sends now (CURRENT) and
// captures the next key the user releases as its new key (ASSIGN).
//
// While a key is awaited the sub-page holds the keyboard grab, but only while
// the program is the active application: under X11 a grab takes the keys of
// every program on the desktop.
#include <QString>
#include <QWidget>

#include "core/session.h"

class QLabel;
class macro_text_lineedit;

class home_signle_view : public QWidget
{
    Q_OBJECT
public:
    home_signle_view(const kv::Session &session, QWidget *parent = nullptr);
    ~home_signle_view() override;

    void set_oldkey_text(const QString &text);
    void home_signle_oldkey_set_text_clear();
    void home_signle_change_set_text();
    void home_signle_newkey_set_text_clear();
    void change_language();

    // A released key is awaited.
    bool awaiting_key() const { return awaiting; }

signals:
    void home_signle_cmd(char keyCode);
    void home_signle_text(const QString &name);

public slots:
    void home_signle_newkey_function(bool gained);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    kv::Session m_session;
    void application_state_changed(Qt::ApplicationState state);
    void take_grab();

    QString key_name;
    QString label_style;
    QString button_style;
    QLabel *current_title = nullptr;
    QLabel *current_field = nullptr;
    QLabel *assign_title = nullptr;
    macro_text_lineedit *assign_field = nullptr;
    bool awaiting = false;
    bool application_active = false;
};

/*
 * Declares a child widget that holds no update state of its own: its button's release becomes one
 * signal, and what follows is left to the listener.
 */
#pragma once
// The firmware-update page's prompt: a warning and the INSTALL button.
#include "core/session.h"

#include <QWidget>

class QPushButton;

class main_fw_update_show_view : public QWidget
{
    Q_OBJECT
public:
    main_fw_update_show_view(const kv::Session &session, QWidget *parent = nullptr);
    QPushButton *install_button() const { return m_install; }

signals:
    void fw_show_btn_signal();

public slots:
    void fw_show_btn_function();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kv::Session m_session;
    QPushButton *m_install;
};

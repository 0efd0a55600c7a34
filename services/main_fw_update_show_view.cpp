/*
 * Lays out a fixed warning panel and passes the release of INSTALL on as fw_show_btn_signal(). It
 * neither hides itself nor starts an update; the page does both when the signal arrives.
 */
#include "services/main_fw_update_show_view.h"


#include <QLabel>
#include <QPainter>
#include <QPushButton>

main_fw_update_show_view::main_fw_update_show_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(423, 188);
    auto *title = new QLabel(tr("FIRMWARE UPDATE"), this);
    title->setGeometry(127, 27, 175, 20);
    title->setStyleSheet(QStringLiteral("color:red; font:16px;  font-family:") + m_session.font_family());

    auto *warning = new QLabel(tr("During the firmware update, do not unplug the device, turn off the computer, or "
                                  "terminate software to avoid failure."),
                               this);
    warning->setGeometry(38, 66, 347, 55);
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warning->setStyleSheet(QStringLiteral("color:rgb(91, 91, 91); font:14px;  font-family:") + m_session.font_family());

    m_install = new QPushButton(tr("INSTALL"), this);
    m_install->setGeometry(164, 142, 96, 23);
    const QString picture = m_session.app_dir() + QStringLiteral("Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png");
    // Both values go into one arg() call, which fills the repeated places in a single pass, so a
    // percent sign in the folder's path is not taken for a place to fill.
    m_install->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1); color:white; font-family:%2;}"
                                            "QPushButton:pressed{border-image:url(%1); color:red; font-family:%2;}")
                                 .arg(picture, m_session.font_family()));
    connect(m_install, &QPushButton::released, this, &main_fw_update_show_view::fw_show_btn_function);
}

void main_fw_update_show_view::fw_show_btn_function()
{
    emit fw_show_btn_signal();
}

void main_fw_update_show_view::paintEvent(QPaintEvent *)
{
    // A plain widget paints no background here, so without this fill the rows beneath the prompt
    // would show through its text.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 15, 15));
}

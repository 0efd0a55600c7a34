#include "pictures/calder_wireless_label.h"

#include <QLabel>

CalderWirelessLabel::CalderWirelessLabel(QWidget *parent) : QWidget(parent), m_icon(new QLabel(this))
{
    // The widget is the icon's hover area: it sits where the icon shows, at
    // (925, 30) of the panel, so that the pointer can reach it.
    setGeometry(925, 30, 15, 15);
    m_icon->setObjectName(QStringLiteral("info_icon"));
    m_icon->setAlignment(Qt::AlignRight);
    m_icon->setGeometry(0, 0, 15, 15);
}

void CalderWirelessLabel::enterEvent(QEvent *event)
{
    emit emitInfoState(true);
    QWidget::enterEvent(event);
}

void CalderWirelessLabel::leaveEvent(QEvent *event)
{
    emit emitInfoState(false);
    QWidget::leaveEvent(event);
}

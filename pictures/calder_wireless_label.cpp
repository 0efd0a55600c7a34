#include "pictures/calder_wireless_label.h"

#include <QLabel>

CalderWirelessLabel::CalderWirelessLabel(QWidget *parent) : QWidget(parent), icon_label(new QLabel(this))
{
    icon_label->setAlignment(Qt::AlignRight);
    icon_label->setGeometry(925, 30, 15, 15);
    icon_label->setObjectName(QStringLiteral("info_icon"));
}

void CalderWirelessLabel::enterEvent(QEvent *) { emit emitInfoState(true); }

void CalderWirelessLabel::leaveEvent(QEvent *) { emit emitInfoState(false); }

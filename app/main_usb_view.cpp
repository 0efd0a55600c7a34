/*
 * Builds a black page with a picture and a prompt, setting the shared text style before
 * init_view() because both labels use it.
 */
#include "app/main_usb_view.h"

#include "core/session.h"

#include <QLabel>

main_usb_view::main_usb_view(const kv::Session &session, QWidget *parent) : QWidget(parent)
{
    text_style = QStringLiteral("color:white;  font-family:") + session.font_family();
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Without this a plain child widget would not paint the black from its palette.
    setAutoFillBackground(true);
    setGeometry(0, 0, 1200, 620);
    show();
    init_view(session.app_dir());
}

void main_usb_view::init_view(const QString &appDir)
{
    picture_label = new QLabel(this);
    picture_label->setObjectName(QStringLiteral("MainUsbViewPicture"));
    picture_label->setGeometry(450, 250, 82, 94);
    // The two parts are joined without a separator, so appDir has to end with one. Filling both in
    // one arg() call keeps a "%2" inside the directory name from being replaced.
    picture_label->setStyleSheet(QStringLiteral("border-image: url(\"%1%2\");").arg(appDir, QLatin1String(kPicture))
                                 + text_style);

    text_label = new QLabel(tr("Please plug in Corvalen device to get started"), this);
    text_label->setObjectName(QStringLiteral("MainUsbViewText"));
    text_label->setGeometry(550, 250, 400, 75);
    text_label->setStyleSheet(text_style);
    // The page shows itself before its labels exist.
    picture_label->show();
    text_label->show();
}

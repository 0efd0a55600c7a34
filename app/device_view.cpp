/*
 * Turns a device type into a picture through the style sheet's border image and reports that type
 * as soon as the tile is pressed.
 */
#include "app/device_view.h"

#include "app/device_pictures.h"

#include <QDebug>
#include <QMouseEvent>

device_view::device_view(const QString &programDir, QWidget *parent) : QPushButton(parent), program_dir(programDir)
{
    setGeometry(0, 0, 75, 75);
    QPalette transparent = palette();
    // Qt keeps a separate colour for the active, inactive and disabled states, so each group has
    // to be made transparent.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        transparent.setColor(static_cast<QPalette::ColorGroup>(group), QPalette::Window, QColor(0, 0, 0, 0));
    setPalette(transparent);
    // The pop-up list keeps the keyboard focus while its tiles are pressed.
    setFocusPolicy(Qt::NoFocus);
}

void device_view::set_device_picture(int type)
{
    qDebug() << "set_device_picture()" << type;
    number = type;
    QString name;
    if (kv_tiles::picture_name_for(type, &name))
        picture = name;
    const QString file = program_dir + QLatin1String(kv_tiles::kDevicePictureFolder) + picture + QStringLiteral(".png");
    setStyleSheet(QStringLiteral("border-image: url(\"%1\");").arg(file));
}

void device_view::mousePressEvent(QMouseEvent *event)
{
    qDebug() << "device_view_mousePressEvent : " << number;
    // Accepting the event keeps the press from travelling on to the parent widget.
    event->accept();
    emit device_view_check(number);
}

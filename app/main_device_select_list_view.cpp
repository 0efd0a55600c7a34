#include "app/main_device_select_list_view.h"

#include "app/device_pictures.h"
#include "app/device_view.h"

#include <QDebug>

main_device_select_list_view::main_device_select_list_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(103, 80);
    // The style sheet gives the pop-up its background, over whatever page lies below.
    setAttribute(Qt::WA_StyledBackground, true);
}

void main_device_select_list_view::set_device_list(const QList<int> &types)
{
    qDebug() << "main_device_select_list_view_set_device_list()";
    device_flags.fill(false);
    for (const int type : types) {
        qDebug() << "main_device_select_list_view_set_device_list()" << type;
        if (!kv_catalogue::is_device_type(type)) {
            qWarning() << "main_device_select_list_view_set_device_list() no such device type:" << type;
            continue;
        }
        device_flags[type] = true;
    }
    if (types.size() > 1)
        init_view();
}

void main_device_select_list_view::init_view()
{
    qDebug() << "main_device_select_list_view_init_view()";
    for (device_view *tile : qAsConst(device_views)) {
        tile->hide();
        tile->close();
        // A tile may be rebuilt away from inside its own press signal.
        tile->deleteLater();
    }
    device_views.clear();

    for (const int type : kv_tiles::kTileOrder) {
        if (!device_flags[type])
            continue;
        auto *tile = new device_view(m_session.app_dir(), this);
        tile->set_device_picture(type);
        const int i = device_views.size();
        tile->setGeometry(80 * (i % 4) + 5, 2, 75, 75);
        connect(tile, &device_view::device_view_check, this, &main_device_select_list_view::device_view_check_fanction);
        tile->show();
        device_views.append(tile);
    }
    setGeometry(0, 0, 80 * device_views.size() + 10, 80);
    update();
}

void main_device_select_list_view::device_view_check_fanction(int type)
{
    // The pick closes the pop-up: a tile click need not take the focus away
    // from it (it does not under every window manager).
    hide();
    clearFocus();
    emit main_device_select_device_view_check(type);
}

void main_device_select_list_view::focusInEvent(QFocusEvent *event)
{
    qDebug() << "focusInEvent";
    QWidget::focusInEvent(event);
}

void main_device_select_list_view::focusOutEvent(QFocusEvent *event)
{
    qDebug() << "focusOutEvent";
    QWidget::focusOutEvent(event);
    hide();
    clearFocus();
}

/*
 * Works out a centred top-left corner and moves the window there, with the arithmetic kept apart
 * from the screen lookup.
 */
#include "app/window_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centred_position(const QSize &window, const QRect &available)
{
    const int x = available.left() + (available.width() - window.width()) / 2;
    const int y = available.top() + (available.height() - window.height()) / 2;
    // A window 1200 wide in an area 1000 wide that starts at 0 gives x = -100, which is raised to
    // 0.
    return {std::max(available.left(), x), std::max(available.top(), y)};
}

void place_on_pointer_screen(QWidget &window)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(centred_position(window.size(), screen->availableGeometry()));
}

#include "pictures/keyboard_draw_rect.h"

#include <QPainter>

#include "pictures/pictures_log.h"

keyboard_draw_rect::keyboard_draw_rect(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(255, 255, 255, 0));
    setPalette(pal);
    setGeometry(0, 0, 800, 290);
}

void keyboard_draw_rect::change_draw_rect(int x, int y, int width, int height)
{
    qCDebug(lcPicturesPointer) << "change_draw_rect()";
    band_x = x;
    band_y = y;
    band_w = width;
    band_h = height;
    update();
}

void keyboard_draw_rect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QBrush(Qt::white), 2.0, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(band_x, band_y, band_w, band_h));
}

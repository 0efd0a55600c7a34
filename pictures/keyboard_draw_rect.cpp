/*
 * Keeps the last rectangle given to change_draw_rect and outlines it at the next paint, while
 * mouse events pass through to the widget beneath.
 */
#include "pictures/keyboard_draw_rect.h"

#include <QDebug>
#include <QPainter>

keyboard_draw_rect::keyboard_draw_rect(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255, 0));
    setPalette(p);
    setGeometry(0, 0, 800, 290);
}

void keyboard_draw_rect::change_draw_rect(int x, int y, int width, int height)
{
    qDebug() << "change_draw_rect()";
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    update();
}

void keyboard_draw_rect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(Qt::white), 2.0, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // The size may be negative: a press at x 100 dragged to 60 stores width -40, which
    // normalized() turns into a positive one.
    painter.drawRect(QRect(m_x, m_y, m_width, m_height).normalized());
}

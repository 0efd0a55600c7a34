#include "pictures/keyboard_key_view.h"

#include <QPainter>

keyboard_key_view::keyboard_key_view(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void keyboard_key_view::set_rgb(int red, int green, int blue)
{
    if (red == m_red && green == m_green && blue == m_blue)
        return;
    m_red = red;
    m_green = green;
    m_blue = blue;
    update();
}

void keyboard_key_view::set_size(int width, int height)
{
    m_width = width;
    m_height = height;
    update();
}

void keyboard_key_view::set_key_info(const QString &name, char code, int number)
{
    m_name = name;
    m_code = code;
    m_number = number;
}

void keyboard_key_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255), 255)));
    painter.drawRect(m_x, m_y, m_width, m_height);
}

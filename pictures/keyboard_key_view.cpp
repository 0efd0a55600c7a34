/*
 * Holds one key's colour and drawn size and sends each change to whoever paints it: the attached
 * surface, told by index, or else the widget's own repaint.
 */
#include "pictures/keyboard_key_view.h"

#include <QPainter>

#include "pictures/key_surface.h"

keyboard_key_view::keyboard_key_view(QWidget *parent) : QWidget(parent) {}

void keyboard_key_view::set_rgb(int red, int green, int blue)
{
    // A frame that repeats a key's colour ends here and asks for no repaint.
    if (red == r && green == g && blue == b)
        return;
    r = red;
    g = green;
    b = blue;
    if (m_surface)
        m_surface->key_recoloured(m_surfaceIndex);
    else
        kv::pictures::repaint_in_batch(this, m_batch);
}

// The index must be the key's place in the surface's stacking, as it is all the surface is told of
// a change.
void keyboard_key_view::attach_surface(kv::pictures::KeySurface *surface, int index)
{
    m_surface = surface;
    m_surfaceIndex = index;
}

void keyboard_key_view::set_size(int width, int height)
{
    if (width == draw_w && height == draw_h)
        return;
    draw_w = width;
    draw_h = height;
    if (m_surface)
        m_surface->key_changed(m_surfaceIndex);
    else
        update();
}

void keyboard_key_view::set_key_info(const QString &name, char code, int number)
{
    key_name = name;
    key_code = code;
    key_number = number;
}

void keyboard_key_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(r, g, b, 255));
    painter.drawRect(draw_x, draw_y, draw_w, draw_h);
}

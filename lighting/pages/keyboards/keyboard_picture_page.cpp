/*
 * Hands the page's light calls straight to the keyboard picture, which it keeps as a child widget
 * at a fixed 920 x 292.
 */
#include "lighting/pages/keyboards/keyboard_picture_page.h"

#include "pictures/keyboard_views.h"

namespace kv::pages {

// The base class is built from picture->device_type(), so the picture must be non-null and
// complete before the page exists.
keyboard_picture_page::keyboard_picture_page(keyboard_picture *picture, QWidget *parent)
    : light_effect_page(picture->device_type(), parent), m_picture(picture)
{
    m_picture->setParent(this);
    m_picture->setGeometry(0, 0, 920, 292);
}

void keyboard_picture_page::keyboard_view_light_change_signle_color(int led, int r, int g, int b)
{
    m_picture->change_signle_color(led, r, g, b);
}

void keyboard_picture_page::keyboard_view_light_change_all_color(int r, int g, int b, int alpha)
{
    m_picture->change_all_color(r, g, b, alpha);
}

void keyboard_picture_page::keyboard_view_light_change_outside_color(int r, int g, int b, int)
{
    m_picture->paint_edge(r, g, b);
}

void keyboard_picture_page::keyboard_view_light_can_touch(bool on) { m_picture->set_light_can_touch(on); }

} // namespace kv::pages

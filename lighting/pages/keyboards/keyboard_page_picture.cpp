/*
 * Passes traffic both ways between an effect page and the keyboard picture inside it. Colour and
 * touch calls go down to m_picture; its four signals go up to the EffectPagePicture members of the
 * same names. The picture becomes a child widget, so it is deleted with this one.
 */
#include "lighting/pages/keyboards/keyboard_page_picture.h"

#include "pictures/keyboard_picture.h"

namespace kv::pages {

keyboard_page_picture::keyboard_page_picture(keyboard_picture *picture, QWidget *page)
    : EffectPagePicture(page), m_picture(picture)
{
    // The pages place their picture at 920 x 292; a later resize follows.
    m_picture->setParent(this);
    m_picture->setGeometry(0, 0, 920, 292);
    connect(m_picture, &keyboard_picture::keyboard_signals, this, &EffectPagePicture::keyboard_signals);
    connect(m_picture, &keyboard_picture::keyboard_customized_left, this, &EffectPagePicture::keyboard_customized_left);
    connect(m_picture, &keyboard_picture::keyboard_customized_right, this,
            &EffectPagePicture::keyboard_customized_right);
    connect(m_picture, &keyboard_picture::keyboard_static_touch_signal, this,
            &EffectPagePicture::keyboard_static_touch_signal);
}

void keyboard_page_picture::resizeEvent(QResizeEvent *event)
{
    // rect() is in this widget's own coordinates, so the picture stays at 0, 0 and fills the
    // widget wherever the page puts it.
    m_picture->setGeometry(rect());
    EffectPagePicture::resizeEvent(event);
}

void keyboard_page_picture::set_light_can_touch(bool on) { m_picture->set_light_can_touch(on); }

void keyboard_page_picture::change_all_color(int r, int g, int b, int a) { m_picture->change_all_color(r, g, b, a); }

// The fourth value, alpha, is dropped: paint_edge takes three colour parts.
void keyboard_page_picture::change_outside_color(int r, int g, int b, int) { m_picture->paint_edge(r, g, b); }

void keyboard_page_picture::change_signle_color(int n, int r, int g, int b)
{
    m_picture->change_signle_color(n, r, g, b);
}

void keyboard_page_picture::set_customized_color(int r, int g, int b) { m_picture->set_customized_color(r, g, b); }

} // namespace kv::pages

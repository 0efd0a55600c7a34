#include "lighting/pages/devices/device_page_picture.h"

#include "pictures/devices/device_picture.h"

namespace kv::pages {

device_page_picture::device_page_picture(device_picture *picture, QWidget *page)
    : EffectPagePicture(page), m_picture(picture)
{
    // The pages place their picture at 920 x 292.
    m_picture->setParent(this);
    m_picture->move(0, 0);
    connect(m_picture, &device_picture::keyboard_signals, this, &EffectPagePicture::keyboard_signals);
    connect(m_picture, &device_picture::keyboard_customized_left, this, &EffectPagePicture::keyboard_customized_left);
    connect(m_picture, &device_picture::keyboard_customized_right, this, &EffectPagePicture::keyboard_customized_right);
}

void device_page_picture::set_light_can_touch(bool on) { m_picture->set_light_can_touch(on); }

void device_page_picture::change_all_color(int r, int g, int b, int a) { m_picture->change_all_color(r, g, b, a); }

// A device without an edge: its picture has no edge to paint.
void device_page_picture::change_outside_color(int, int, int, int) {}

void device_page_picture::change_signle_color(int n, int r, int g, int b) { m_picture->change_signle_color(n, r, g, b); }

void device_page_picture::set_customized_color(int r, int g, int b) { m_picture->set_customized_color(r, g, b); }

} // namespace kv::pages

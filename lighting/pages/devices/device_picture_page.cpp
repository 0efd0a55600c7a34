/*
 * Shows a device's picture as its effect page by handing colour and touch calls straight to the
 * one child picture, with no colour state kept in the page.
 */
#include "lighting/pages/devices/device_picture_page.h"

#include "pictures/devices/desk_view.h"

namespace kv::pages {

// The base class is initialised first and takes its device type from the picture, so the pointer
// must not be null.
device_picture_page::device_picture_page(device_picture *picture, QWidget *parent)
    : light_effect_page(picture->device_type(), parent), m_picture(picture)
{
    m_picture->setParent(this);
    m_picture->setGeometry(0, 0, 800, 290);
}

void device_picture_page::keyboard_view_light_change_signle_color(int led, int r, int g, int b)
{
    m_picture->change_signle_color(led, r, g, b);
}

void device_picture_page::keyboard_view_light_change_all_color(int r, int g, int b, int alpha)
{
    m_picture->change_all_color(r, g, b, alpha);
}

void device_picture_page::keyboard_view_light_can_touch(bool on) { m_picture->set_light_can_touch(on); }

void device_picture_page::set_disk_view(bool first)
{
    // Only the premium desk has a second drawing.
    if (auto *desk = qobject_cast<kvrdisk_view *>(m_picture))
        desk->set_disk_view(first);
}

} // namespace kv::pages

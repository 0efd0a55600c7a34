#pragma once
// The effect page of a device that is not a keyboard until its own page class
// lands: the device's clickable picture at the top, repainted with the colours
// the lighting page hands to its page.
#include "lighting/pages/light_effect_page.h"

class device_picture;

namespace kv::pages {

class device_picture_page : public light_effect_page {
    Q_OBJECT
public:
    // Takes the picture as its child; the page's device type is the picture's.
    device_picture_page(device_picture *picture, QWidget *parent);

    device_picture *picture() const { return m_picture; }

    void keyboard_view_light_change_signle_color(int led, int r, int g, int b) override;
    void keyboard_view_light_change_all_color(int r, int g, int b, int alpha) override;
    void keyboard_view_light_can_touch(bool on) override;
    void set_disk_view(bool first) override;

private:
    device_picture *m_picture;
};

// The page of the device that View pictures (a class of pictures/devices/).
template <class View>
light_effect_page *make_device_picture_page(QWidget *parent)
{
    return new device_picture_page(new View, parent);
}

} // namespace kv::pages

#pragma once
// A device picture of pictures/devices/ as the picture of a device's effect
// page: the page's colour and touch calls reach the picture, its picks reach
// the page.
#include "lighting/pages/effect_view/effect_page_picture.h"

class device_picture;

namespace kv::pages {

class device_page_picture : public EffectPagePicture {
    Q_OBJECT
public:
    // Takes the picture as its child.
    device_page_picture(device_picture *picture, QWidget *page);

    device_picture *picture() const { return m_picture; }

    void set_light_can_touch(bool on) override;
    void change_all_color(int r, int g, int b, int a) override;
    void change_outside_color(int r, int g, int b, int a) override;
    void change_signle_color(int n, int r, int g, int b) override;
    void set_customized_color(int r, int g, int b) override;

private:
    device_picture *m_picture;
};

template <class View>
EffectPagePicture *make_device_page_picture(QWidget *page)
{
    return new device_page_picture(new View, page);
}

} // namespace kv::pages

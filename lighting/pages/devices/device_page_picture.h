#pragma once
// A device picture of pictures/ as the picture of a device's effect page: the
// page's colour and touch calls reach the picture, its picks reach the page.
// The adapter is as tall as its picture, at least the pages' 292 rows.
#include "lighting/pages/effect_view/effect_page_picture.h"

#include <algorithm>

#include "pictures/WirraPro_view.h"
#include "pictures/devices/device_picture.h"
#include "pictures/mouse/mouse_picture.h"

namespace kv::pages {

// Any picture class with the device pictures' operations and signals.
template <class View>
class picture_page_adapter : public EffectPagePicture {
public:
    // Takes the picture as its child.
    picture_page_adapter(View *picture, QWidget *page) : EffectPagePicture(page), m_picture(picture)
    {
        m_picture->setParent(this);
        m_picture->move(0, 0);
        connect(m_picture, &View::keyboard_signals, this, &EffectPagePicture::keyboard_signals);
        connect(m_picture, &View::keyboard_customized_left, this, &EffectPagePicture::keyboard_customized_left);
        connect(m_picture, &View::keyboard_customized_right, this, &EffectPagePicture::keyboard_customized_right);
    }

    View *picture() const { return m_picture; }
    int drawing_height() const override { return std::max(EffectPagePicture::drawing_height(), m_picture->height()); }

    void set_light_can_touch(bool on) override { m_picture->set_light_can_touch(on); }
    void change_all_color(int r, int g, int b, int a) override { m_picture->change_all_color(r, g, b, a); }
    // A device without an edge: its picture has no edge to paint.
    void change_outside_color(int, int, int, int) override {}
    void change_signle_color(int n, int r, int g, int b) override { m_picture->change_signle_color(n, r, g, b); }
    void set_customized_color(int r, int g, int b) override { m_picture->set_customized_color(r, g, b); }

private:
    View *m_picture;
};

class device_page_picture : public picture_page_adapter<device_picture> {
    Q_OBJECT
public:
    using picture_page_adapter::picture_page_adapter;
};

// The Wirra headset's picture, which is not one of the device pictures.
class wirrapro_page_picture : public picture_page_adapter<WirraPro_view> {
    Q_OBJECT
public:
    using picture_page_adapter::picture_page_adapter;
};

// The series and co-branded mice's pictures.
class mouse_page_picture : public picture_page_adapter<mouse_picture> {
    Q_OBJECT
public:
    using picture_page_adapter::picture_page_adapter;
};

template <class View, class Adapter = device_page_picture>
EffectPagePicture *make_device_page_picture(const kv::Session &session, QWidget *page)
{
    return new Adapter(new View(session), page);
}

} // namespace kv::pages

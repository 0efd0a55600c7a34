#pragma once
// A keyboard picture of pictures/ as the device picture of a keyboard's
// effect page: the page's colour and touch calls reach the picture, the
// picture's picks reach the page.
#include "core/session.h"
#include "lighting/pages/effect_view/effect_page_picture.h"

class keyboard_picture;

namespace kv::pages {

class keyboard_page_picture : public EffectPagePicture {
    Q_OBJECT
public:
    // Takes the picture as its child.
    keyboard_page_picture(keyboard_picture *picture, QWidget *page);

    keyboard_picture *picture() const { return m_picture; }

    void set_light_can_touch(bool on) override;
    void change_all_color(int r, int g, int b, int a) override;
    void change_outside_color(int r, int g, int b, int a) override;
    void change_signle_color(int n, int r, int g, int b) override;
    void set_customized_color(int r, int g, int b) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    keyboard_picture *m_picture;
};

// The picture maker of a keyboard page whose picture is View (a class of
// pictures/keyboard_views.h).
template <class View>
EffectPagePicture *make_keyboard_page_picture(const kv::Session &session, QWidget *page)
{
    return new keyboard_page_picture(new View(session), page);
}

} // namespace kv::pages

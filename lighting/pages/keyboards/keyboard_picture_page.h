#pragma once
// The effect page of a keyboard until its own page class lands: the keyboard's
// clickable picture at the top, repainted with the colours the lighting page
// hands to its page.
#include "lighting/pages/light_effect_page.h"

class keyboard_picture;

namespace kv::pages {

class keyboard_picture_page : public light_effect_page {
    Q_OBJECT
public:
    // Takes the picture as its child; the page's device type is the picture's.
    keyboard_picture_page(keyboard_picture *picture, QWidget *parent);

    keyboard_picture *picture() const { return m_picture; }

    void keyboard_view_light_change_signle_color(int led, int r, int g, int b) override;
    void keyboard_view_light_change_all_color(int r, int g, int b, int alpha) override;
    void keyboard_view_light_change_outside_color(int r, int g, int b, int alpha) override;
    void keyboard_view_light_can_touch(bool on) override;

private:
    keyboard_picture *m_picture;
};

// The page of the keyboard that View pictures (a class of pictures/keyboard_views.h).
template <class View>
light_effect_page *make_keyboard_picture_page(QWidget *parent)
{
    return new keyboard_picture_page(new View, parent);
}

} // namespace kv::pages

#pragma once
// What an effect page needs of its device picture. The pictures live in
// pictures/ and know nothing of the pages; a page reaches its picture through
// a small adapter on this interface, made by the page's descriptor.
#include <QWidget>

namespace kv {
class Session;
}

namespace kv::pages {

class EffectPagePicture : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void set_light_can_touch(bool on) = 0;
    virtual void change_all_color(int r, int g, int b, int a) = 0;
    virtual void change_outside_color(int r, int g, int b, int a) = 0;
    virtual void change_signle_color(int n, int r, int g, int b) = 0;
    virtual void set_customized_color(int r, int g, int b) = 0;
    // The rows the page gives the picture when its descriptor names no height.
    virtual int drawing_height() const { return 292; }

signals:
    void keyboard_signals(int mode);
    void keyboard_customized_left(int n);
    void keyboard_customized_right(int n);
    void keyboard_static_touch_signal();
};

// Makes a page's picture as the child of the page, for the window's session
// the page was made for (the pictures read its layout, language and folder).
using PictureMaker = EffectPagePicture *(*)(const kv::Session &session, QWidget *page);

} // namespace kv::pages

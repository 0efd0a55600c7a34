#pragma once
// Shared by the device pictures' tests: the zones a picture reports, in order,
// as +n for keyboard_customized_left and -n-1 for keyboard_customized_right;
// a press routed to the child under the point, as a real click would be.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <vector>

#include "pictures/devices/device_picture.h"

namespace kvtest {

struct Reports {
    std::vector<int> left;
    std::vector<int> right;
    std::vector<int> order;  // n for left, -n - 1 for right
    explicit Reports(device_picture &p)
    {
        QObject::connect(&p, &device_picture::keyboard_customized_left, [this](int n) {
            left.push_back(n);
            order.push_back(n);
        });
        QObject::connect(&p, &device_picture::keyboard_customized_right, [this](int n) {
            right.push_back(n);
            order.push_back(-n - 1);
        });
    }
    void clear()
    {
        left.clear();
        right.clear();
        order.clear();
    }
};

inline std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n)
        v.push_back(n);
    return v;
}

// Sends the press to the widget a click at `p` would reach.
inline void press_on_child(QWidget *picture, QPoint p, Qt::MouseButton b)
{
    QWidget *target = picture->childAt(p);
    if (!target)
        target = picture;
    const QPoint local = target == picture ? p : target->mapFrom(picture, p);
    QMouseEvent ev(QEvent::MouseButtonPress, local, target->mapToGlobal(local), b, b, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

inline QImage render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace kvtest

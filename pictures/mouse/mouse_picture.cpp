/*
 * Builds the zone widgets, the mouse art and the rubber band from a model's tables, then turns
 * mouse events into zone signals. A press runs the hit test, reports the zone and starts a drag;
 * moves redraw the band; the release reports the zones it caught. Presses count only while
 * light_can_touch is set.
 */
#include "pictures/mouse/mouse_picture.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"

using namespace kv::pictures;

namespace {
// Skin flag 2: the character-edition mouse skin.
constexpr int kMouseSkinFlag = 2;
}

mouse_picture::mouse_picture(const MousePictureModel &model, const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), m_model(model)
{
    setGeometry(0, 0, 800, std::max(290, int(model.labelH)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush());
    setPalette(pal);
    setMouseTracking(true);
    init_zones();
    init_draw_rect();
}

// Creation order sets the stacking: the label comes after the zones and so lies over them.
void mouse_picture::init_zones()
{
    const int count = m_model.zones.count;
    zones.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Rect &r = m_model.zones[i];
        auto *view = new keyboard_key_view(this);
        view->setGeometry(r.x, r.y + m_model.originY, r.w, r.h);
        view->set_size(r.w, r.h);
        // Both tables can be shorter than the zone list. In the 27-zone model, index 17 is the
        // first with kNoCode and index 26 is named "27".
        const char code = char(i < int(std::size(kZoneCodes)) ? kZoneCodes[i] : kNoCode);
        const QString name = i < int(std::size(kZoneNames)) ? QLatin1String(kZoneNames[i]) : QString::number(i + 1);
        view->set_key_info(name, code, i + 1);
        view->set_rgb(255, 0, 0);
        zones.push_back(view);
    }
    label = new QLabel(this);
    label->setGeometry(0, 0, 659, m_model.labelH);
    label->setMouseTracking(true);
    const bool skin = m_model.skinLabel && m_session.skin(kMouseSkinFlag);
    label->setObjectName(QLatin1String(skin ? m_model.skinLabel : m_model.label));
    // The object name selects the style sheet rule, so the style has to be applied afresh after
    // naming.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void mouse_picture::init_draw_rect()
{
    draw_rect = new keyboard_draw_rect(this);
    draw_rect->setGeometry(0, 0, 800, height());
    draw_rect->hide();
}

// Any number out of range gives null, which the callers test for.
keyboard_key_view *mouse_picture::zone_view(int zone) const
{
    return zone >= 0 && zone < zone_count() ? zones[std::size_t(zone)] : nullptr;
}

QString mouse_picture::keyboard_key_select(int x, int y)
{
    // The hit ranges use table rows, so the origin comes off first: with originY 5, picture row 10
    // is table row 5.
    current = find_zone(m_model, x, y - m_model.originY);
    keyboard_key_view *view = zone_view(current);
    return view ? view->get_key_name() : QStringLiteral("NULL");
}

void mouse_picture::change_all_color(int r, int g, int b, int)
{
    for (keyboard_key_view *view : zones)
        view->set_rgb(r, g, b);
}

void mouse_picture::change_signle_color(int zone, int r, int g, int b)
{
    keyboard_key_view *view = zone_view(zone);
    if (!view) {
        qWarning() << "mouse picture of type" << m_model.deviceType << ": no zone" << zone << ", colour dropped";
        return;
    }
    view->set_rgb(r, g, b);
}

void mouse_picture::set_light_can_touch(bool on)
{
    light_can_touch = on;
}

void mouse_picture::set_customized_color(int r, int g, int b)
{
    custom_r = r;
    custom_g = g;
    custom_b = b;
}

void mouse_picture::mousePressEvent(QMouseEvent *event)
{
    if (!light_can_touch)
        return;
    keyboard_key_select(event->x(), event->y());
    if (current != kNoKey) {
        if (event->button() == Qt::LeftButton)
            emit keyboard_customized_left(current);
        else if (event->button() == Qt::RightButton)
            emit keyboard_customized_right(current);
    }
    // A drag also starts where no zone was hit, so a band can begin on empty ground.
    dragging = true;
    start_x = event->x();
    start_y = event->y();
}

void mouse_picture::mouseMoveEvent(QMouseEvent *event)
{
    if (!light_can_touch || !dragging)
        return;
    draw_rect->show();
    draw_rect->raise();
    draw_rect->change_draw_rect(start_x, start_y, event->x() - start_x, event->y() - start_y);
}

void mouse_picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Hidden before the check, so a band does not stay on screen if touch was switched off during
    // the drag.
    draw_rect->hide();
    if (!light_can_touch || !dragging)
        return;
    dragging = false;
    const int x = event->x();
    const int y = event->y();
    for (int i = 0; i < m_model.zones.count; ++i) {
        const Rect &r = m_model.zones[i];
        const int top = r.y + m_model.originY;
        // Strict comparisons on the top-left corner: in the series model, a band from (230, 40) to
        // (300, 70) catches zones 0 and 1, at (234, 41) and (234, 64). A click without movement
        // catches none, and the pressed zone is not reported twice, since its corner is not past
        // the start point.
        if (start_x < r.x && r.x < x && start_y < top && top < y)
            emit keyboard_customized_left(i);
    }
}

mouse_view::mouse_view(const kv::Session &session, QWidget *parent) : mouse_picture(kSeriesMousePicture, session, parent) {}

Moravelmouse_view::Moravelmouse_view(const kv::Session &session, QWidget *parent) : mouse_picture(kMoravelMousePicture, session, parent) {}

/*
 * Shows two colourable zones with a picture label stacked over them and turns mouse input into
 * signals. Colour calls go straight to the zone widgets. A press runs the hit test, whose result
 * stays in the hit fields, and also starts a drag that moves stretch and the release ends. Presses
 * and drags are ignored until set_can_touch(true).
 */
#include "pictures/WirraPro_view.h"

#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/wirrapro_zones.h"


#include <QLabel>
#include <QMouseEvent>

namespace {

using kv::pictures::kWirraZones;
// What a miss leaves in the hit fields. The press handler compares with kNoNumber, so no zone in
// the table may carry the number 300.
constexpr int kNoCode = 255;
constexpr int kNoNumber = 300;
constexpr int kWidth = 800;
constexpr int kHeight = 290;

QRect widget_rect(const kv::pictures::Rect &r) { return QRect(r.x, r.y, r.w, r.h); }

} // namespace

WirraPro_view::WirraPro_view(const kv::Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    // No background of its own: the page's dark skin shows round the drawing.
    setAutoFillBackground(true);
    setGeometry(0, 0, kWidth, kHeight);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush());
    setPalette(p);
    // The zones and picture come first: later siblings stack higher, so the drag rectangle is
    // drawn over them.
    init_view(0, 0);
    m_balloon = new key_show_img(m_session.app_dir(), this);
    m_balloon->hide();
    m_rect = new keyboard_draw_rect(this);
    m_rect->setGeometry(0, 0, kWidth, kHeight);
    m_rect->hide();
    setMouseTracking(true);
}

void WirraPro_view::init_view(int x, int y)
{
    for (std::size_t i = 0; i < m_zones.size(); ++i) {
        m_zones[i] = new keyboard_key_view(this);
        const kv::pictures::Rect &r = kWirraZones[i].widget;
        m_zones[i]->setGeometry(widget_rect(r).translated(x, y));
        m_zones[i]->set_size(r.w, r.h);
    }
    m_picture = new QLabel(QString(), this);
    m_picture->setGeometry(x, y, kv::pictures::kWirraLabelW, kv::pictures::kWirraLabelH);
    m_picture->setMouseTracking(true);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setObjectName(QLatin1String(kv::pictures::kWirraLabel));
}

void WirraPro_view::change_all_color(int r, int g, int b, int)
{
    for (keyboard_key_view *zone : m_zones)
        zone->set_rgb(r, g, b);
    update();
}

void WirraPro_view::change_signle_color(int zone, int r, int g, int b)
{
    // Tested before the cast to an unsigned index, which would turn a negative number into a huge
    // one.
    if (zone < 0 || zone >= int(m_zones.size()))
        return;
    m_zones[std::size_t(zone)]->set_rgb(r, g, b);
    update();
}

void WirraPro_view::set_can_touch(bool on) { m_canTouch = on; }

void WirraPro_view::set_customized_color(int r, int g, int b)
{
    m_customRed = r;
    m_customGreen = g;
    m_customBlue = b;
}

// The first zone whose hit area holds the point wins. A miss overwrites the former hit, so a press
// beside the zones can't report an old one.
QString WirraPro_view::keyboard_key_select(int x, int y)
{
    for (const kv::pictures::WirraZone &z : kWirraZones) {
        if (z.hit.contains(x, y)) {
            m_hitCode = z.code;
            m_hitNumber = z.number;
            return QLatin1String(z.name);
        }
    }
    m_hitCode = kNoCode;
    m_hitNumber = kNoNumber;
    return QStringLiteral("NULL");
}

void WirraPro_view::mousePressEvent(QMouseEvent *event)
{
    if (!m_canTouch)
        return;
    keyboard_key_select(event->x(), event->y());
    if (m_hitNumber != kNoNumber) {
        if (event->button() == Qt::LeftButton)
            emit keyboard_customized_left(m_hitNumber);
        else if (event->button() == Qt::RightButton)
            emit keyboard_customized_right(m_hitNumber);
    }
    m_dragging = true;
    m_startX = event->x();
    m_startY = event->y();
}

void WirraPro_view::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves with no button down too; only those after a press may stretch
    // the rectangle.
    if (!m_canTouch || !m_dragging)
        return;
    m_rect->show();
    m_endX = event->x();
    m_endY = event->y();
    m_rect->change_draw_rect(m_startX, m_startY, m_endX - m_startX, m_endY - m_startY);
}

void WirraPro_view::mouseReleaseEvent(QMouseEvent *event)
{
    // Hidden whatever the mode, so touch switched off in mid-drag leaves no rectangle behind.
    m_rect->hide();
    if (m_canTouch && m_dragging && m_session.layout() == 0) {
        for (std::size_t i = 0; i < m_zones.size(); ++i) {
            const QPoint corner = m_zones[i]->geometry().topLeft();
            // Only the zone's top left corner counts, strictly between press and release. For a
            // corner at (100, 50), a drag from (90, 40) to (110, 60) reports the zone; the same
            // drag backwards, or a click without movement, doesn't.
            if (m_startX < corner.x() && m_startY < corner.y() && corner.y() < event->y() && corner.x() < event->x())
                emit keyboard_customized_left(static_cast<int>(i));
        }
    }
    m_dragging = false;
}

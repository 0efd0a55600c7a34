/*
 * Builds a device's picture from its map and handles colours and the pointer for it. The
 * constructor creates the zones, then the label, then the rubber band, and that order is also
 * their stacking. A press stores the hit zone, reports it and arms the band; moves stretch the
 * band, and the release reports the zones inside it. Results leave as signals, and colours come
 * back through change_all_color and change_signle_color. The light_touch flag gates the pointer
 * reports but not the colours.
 */
#include "pictures/devices/device_picture.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "pictures/devices/bungee_led_view.h"
#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/pictures_log.h"
#include "pictures/polygon_zone_view.h"

using namespace kv::pictures;

// An empty window brush leaves the automatic fill with nothing to paint. init_view must come
// before init_draw_rect, or the band would lie under the zones and the label. Overrides in a
// derived class are not yet in effect while this runs.
device_picture::device_picture(const DevicePictureMap &map, const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), m_map(map)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush());
    setPalette(pal);
    setGeometry(0, 0, 800, 290);
    init_view(0, 0);
    init_draw_rect();
    setMouseTracking(true);
}

device_picture::~device_picture() = default;

// The kind decides the class built here, and zone_colour and set_zone_rgb cast by the same kind,
// so the three switches must change together. Each widget gets the picture as parent, which
// deletes it.
QWidget *device_picture::make_zone(int n, const DeviceZone &z, int x0, int y0)
{
    const QRect rect(x0 + z.rect.x, y0 + z.rect.y, z.rect.w, z.rect.h);
    switch (m_map.kind) {
    case ZoneKind::Rect: {
        auto *view = new keyboard_key_view(this);
        view->setGeometry(rect);
        view->set_size(z.drawW, z.drawH);
        return view;
    }
    case ZoneKind::Polygon: {
        // Five corners make the three-zone pad's widget, seven the large pad's.
        polygon_zone_view *view = z.corners.count == 7 ? static_cast<polygon_zone_view *>(new keyboard_key_view_R540mousepad(this))
                                                       : new keyboard_key_view_ZaZivevUre(this);
        view->setGeometry(rect);
        QVector<QPoint> corners;
        for (const Corner &c : z.corners)
            corners.append(QPoint(c.x, c.y));
        view->set_corners(corners);
        return view;
    }
    case ZoneKind::Bungee:
        // The ring's ten segments start at 288 degrees and turn clockwise; the
        // logo's three rectangles lie on one place.
        if (n <= 9)
            return new keyboard_key_view_moravelBungee(rect.x(), rect.y(), rect.width(), rect.height(), 1, n, 10, n,
                                                       288, this);
        // A count of -10 gives these a positive span of 36, but LEDs above 9 are painted as
        // rectangles and use neither angle.
        return new keyboard_key_view_moravelBungee(rect.x(), rect.y(), rect.width(), rect.height(), 1, n, -10, n, 72,
                                                   this);
    }
    return nullptr;
}

// The offsets move the widgets and the label but not the hit rows, which hit_zone compares with
// raw positions; a table picture therefore needs both to be 0, as the constructor passes.
void device_picture::init_view(int x0, int y0)
{
    if (m_map.initLog)
        qCDebug(lcPicturesColour) << "init_view";
    zones.reserve(std::size_t(m_map.zones.count));
    for (int n = 0; n < m_map.zones.count; ++n) {
        zones.push_back(make_zone(n, m_map.zones[n], x0, y0));
        // A rectangle on the place of an earlier one (the motorised desk's
        // last ten) takes its colours unseen: the first one shows the place,
        // as the colours of every zone and the clicks reach that one.
        if (m_map.kind == ZoneKind::Rect && place_taken(n))
            zones.back()->hide();
    }
    // Created after the zones, the label lies above them and its drawing covers their edges.
    label = new QLabel(this);
    label->setGeometry(x0, y0, m_map.labelW, m_map.labelH);
    label->setMouseTracking(true);
    set_label_name(m_map.label, m_map.restyleLabel);
    // Goes to every zone, including those outside allColour, which would otherwise keep their
    // widget's own colour.
    for (int n = 0; n < zone_count(); ++n)
        set_zone_rgb(n, m_map.start.r, m_map.start.g, m_map.start.b);
}

// Compares widget rectangles only, not drawn sizes. On the 30-zone desk, zone 20 matches zone 19
// and is hidden. The caller asks this for Rect pictures alone, because the bungee's ten segments
// share one square and must all show.
bool device_picture::place_taken(int n) const
{
    const DeviceZone &z = m_map.zones[n];
    for (int k = 0; k < n; ++k) {
        const DeviceZone &o = m_map.zones[k];
        if (o.rect.x == z.rect.x && o.rect.y == z.rect.y && o.rect.w == z.rect.w && o.rect.h == z.rect.h)
            return true;
    }
    return false;
}

void device_picture::init_draw_rect()
{
    show_img = new key_show_img(m_session.app_dir(), this);
    show_img->hide();
    draw_rect = new keyboard_draw_rect(this);
    // The band covers the picture from its origin, so pointer positions can be passed to it
    // unchanged.
    draw_rect->setGeometry(0, 0, 800, 290);
    draw_rect->hide();
}

void device_picture::set_label_name(const char *name, bool restyle)
{
    label->setObjectName(QString::fromLatin1(name));
    if (restyle) {
        // Qt does not apply style rules again when only the object name changes; unpolishing and
        // polishing makes rules for the new name take effect.
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

QWidget *device_picture::zone(int n) const
{
    // Out-of-range numbers give null, which the colour functions rely on to ignore them.
    return n >= 0 && n < zone_count() ? zones[std::size_t(n)] : nullptr;
}

QColor device_picture::zone_colour(int n) const
{
    QWidget *w = zone(n);
    if (!w)
        return QColor();
    switch (m_map.kind) {
    case ZoneKind::Rect: {
        auto *v = static_cast<keyboard_key_view *>(w);
        return QColor(v->red(), v->green(), v->blue());
    }
    case ZoneKind::Polygon: {
        auto *v = static_cast<polygon_zone_view *>(w);
        return QColor(v->red(), v->green(), v->blue());
    }
    case ZoneKind::Bungee:
        return static_cast<keyboard_key_view_moravelBungee *>(w)->colour();
    }
    return QColor();
}

void device_picture::set_zone_rgb(int n, int r, int g, int b)
{
    QWidget *w = zone(n);
    if (!w)
        return;
    switch (m_map.kind) {
    case ZoneKind::Rect:
        static_cast<keyboard_key_view *>(w)->set_rgb(r, g, b);
        break;
    case ZoneKind::Polygon:
        static_cast<polygon_zone_view *>(w)->set_rgb(r, g, b);
        break;
    case ZoneKind::Bungee:
        static_cast<keyboard_key_view_moravelBungee *>(w)->set_rgb(r, g, b);
        break;
    }
}

// ------------------------------------------------------------ colours

void device_picture::change_all_color(int r, int g, int b, int)
{
    qCDebug(lcPicturesColour).nospace() << m_map.allLog << " r " << r << " g " << g << " b " << b;
    // Sets the zones directly, without colour_zone, so on the bungee all three logo rectangles
    // change and not just the top one.
    for (int n = m_map.allColour.first; n <= m_map.allColour.last; ++n)
        set_zone_rgb(n, r, g, b);
    update();
}

// The plain mapping; a picture whose LEDs share a place overrides it to name the widget that is
// seen.
int device_picture::colour_zone(int n) const { return n; }

void device_picture::change_signle_color(int n, int r, int g, int b)
{
    if (m_map.singleLog)
        qCDebug(lcPicturesColour).nospace() << m_map.singleLog << n << " r " << r << " g " << g << " b " << b;
    // A zone the picture lacks is ignored: pages pass LED numbers of their own.
    const int z = colour_zone(n);
    if (!zone(z)) {
        qCDebug(lcPicturesColour) << "device picture of type" << m_map.deviceType << ": no zone" << n;
        return;
    }
    set_zone_rgb(z, r, g, b);
    update();
}

void device_picture::set_light_can_touch(bool on) { light_touch = on; }

// Only stores the values; no zone changes colour here.
void device_picture::set_customized_color(int r, int g, int b)
{
    custom_r = r;
    custom_g = g;
    custom_b = b;
}

// ------------------------------------------------------------ hit test

int device_picture::hit_zone(int x, int y) const
{
    switch (m_map.hitTest) {
    case HitTest::ZoneRects: {
        // The loop does not stop at the first match, so a later zone replaces an earlier one, in
        // keeping with later widgets lying on top. On the 30-zone desk (330, 15) gives 19, the
        // last zone of the range, and not a hidden one above it.
        int found = kNoKey;
        for (int n = m_map.hitZones.first; n <= m_map.hitZones.last; ++n) {
            const QWidget *w = zone(n);
            if (w && w->geometry().contains(x, y))
                found = n;
        }
        return found;
    }
    case HitTest::Table:
        for (const HitRow &row : m_map.hitRows) {
            if (row.range.contains(x, y))
                return row.zone;
        }
        return kNoKey;
    case HitTest::Own:
        return kNoKey;
    }
    return kNoKey;
}

QString device_picture::keyboard_key_select(int x, int y)
{
    // The result is kept in selected, which the press handler reads next; a miss stores kNoKey and
    // so clears the previous choice. The returned string is empty.
    selected = hit_zone(x, y);
    qCDebug(lcPicturesPointer) << "keyboard_key_select" << x << y << "zone" << selected;
    return QString();
}

// ------------------------------------------------------------ pointer

void device_picture::arm_band(QPoint at)
{
    pressed = true;
    press_point = at;
}

void device_picture::mousePressEvent(QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << "mousePressEvent()_by keyboard view";
    if (!light_touch)
        return;
    keyboard_key_select(event->pos().x(), event->pos().y());
    if (selected != kNoKey) {
        if (event->button() == Qt::LeftButton)
            emit keyboard_customized_left(selected);
        else if (event->button() == Qt::RightButton)
            emit keyboard_customized_right(selected);
    }
    // Armed whether or not a zone was hit, so a band can start on empty ground.
    arm_band(event->pos());
}

void device_picture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_map.moveLog)
        qCDebug(lcPicturesPointer) << m_map.moveLog;
    // Mouse tracking delivers moves with no button down, so pressed is what tells a drag from a
    // passing pointer.
    if (!light_touch || !pressed)
        return;
    draw_rect->show();
    current_point = event->pos();
    // Not normalised: a drag up or to the left has a negative size.
    draw_rect->change_draw_rect(press_point.x(), press_point.y(), current_point.x() - press_point.x(),
                                current_point.y() - press_point.y());
}

void device_picture::mouseReleaseEvent(QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << m_map.releaseLog;
    // Hidden before the checks below, so the band also disappears when touch was switched off
    // during the drag.
    if (!draw_rect->isHidden())
        draw_rect->hide();
    if (!light_touch || !pressed)
        return;
    band_release(event->pos().x(), event->pos().y());
    pressed = false;
}

void device_picture::band_release(int rx, int ry)
{
    // A zone counts when its top left corner lies strictly between press and release, however far
    // it extends. On the stand of type 16, dragging from (270, 10) to (290, 50) reports zones 0
    // and 1, at (286, 16) and (279, 48), though zone 0 reaches x = 304. A drag up or to the left,
    // or a plain click, reports none. The left signal is used whichever button was held, and
    // hidden zones count too, as they keep their geometry.
    for (int n = m_map.bandZones.first; n <= m_map.bandZones.last; ++n) {
        const QWidget *w = zone(n);
        if (!w)
            continue;
        const int zx = w->x();
        const int zy = w->y();
        if (press_point.x() < zx && zx < rx && press_point.y() < zy && zy < ry)
            emit keyboard_customized_left(n);
    }
}

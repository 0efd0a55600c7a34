// The device outlines: a shaded body around the zones of the descriptor, with
// a transparent hole over each zone (its painted part) and a thin rim round
// it, and the device's name on the body.
#include "pictures/tools/device_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

#include "pictures/devices/device_maps.h"
#include "pictures/legend_font.h"

namespace kv::pictures {

namespace {

enum class Shape { RoundRect, Ellipse, Circle };

// How each device's body is drawn around its zones.
struct Body {
    const char *label;
    Shape shape;
    QRectF rect;
    const char *caption;
};

const Body kBodies[] = {
    {"DeviceImg_CalderHeadSetStand", Shape::RoundRect, QRectF(236, 8, 180, 282), "STAND"},
    {"DeviceImg_CalderHeadset", Shape::Ellipse, QRectF(250, 60, 158, 208), "HEADSET"},
    {"DeviceImg_TrsHeadSetStand", Shape::RoundRect, QRectF(210, 4, 254, 286), "STAND"},
    {"DeviceImg_CalderDesk", Shape::RoundRect, QRectF(138, 4, 374, 274), "DESK"},
    {"DeviceImg_CalderMouseWireless", Shape::Ellipse, QRectF(272, 18, 114, 262), "MOUSE"},
    {"DeviceImg_ZAZivevUre", Shape::RoundRect, QRectF(14, 0, 634, 292), "MOUSE PAD"},
    {"DeviceImg_R540", Shape::RoundRect, QRectF(14, 0, 642, 292), "MOUSE PAD"},
    {"DeviceImg_TrsMousePad", Shape::RoundRect, QRectF(140, 2, 386, 290), "MOUSE PAD"},
    {"DeviceImg_CalderMousePad", Shape::RoundRect, QRectF(138, 4, 374, 274), "MOUSE PAD"},
    {"DeviceImg_CalderBungee", Shape::Circle, QRectF(215, 30, 227, 227), "BUNGEE"},
    {"DeviceImg_TrsDesk", Shape::RoundRect, QRectF(2, 2, 654, 289), "DESK"},
};

const Body *body_of(const DevicePictureMap &map)
{
    for (const Body &b : kBodies) {
        if (std::strcmp(b.label, map.label) == 0)
            return &b;
    }
    return nullptr;
}

// The part of a zone its widget shows, in picture coordinates.
QPainterPath zone_path(const DevicePictureMap &map, int n)
{
    const DeviceZone &z = map.zones[n];
    const QRectF widget(z.rect.x, z.rect.y, z.rect.w, z.rect.h);
    QPainterPath path;
    if (map.kind == ZoneKind::Polygon) {
        QPainterPath shape(QPointF(0, 0));
        for (const Corner &c : z.corners)
            shape.lineTo(c.x, c.y);
        shape.closeSubpath();
        shape.translate(widget.topLeft());
        QPainterPath clip;
        clip.addRect(widget);
        return shape.intersected(clip);
    }
    if (map.kind == ZoneKind::Bungee && n > 9) {
        path.addRect(widget);
        return path;
    }
    if (map.kind == ZoneKind::Bungee)
        return path;  // the ring lies outside the round drawing
    path.addRect(QRectF(widget.x(), widget.y(), std::min<qreal>(widget.width(), z.drawW),
                        std::min<qreal>(widget.height(), z.drawH)));
    return path;
}

// Zones that lie on one place (the motorised desk's last eleven, the
// bungee's logo) get one hole and one rim between them.
bool place_drawn_before(const DevicePictureMap &map, int n)
{
    const QPainterPath path = zone_path(map, n);
    for (int k = 0; k < n; ++k) {
        if (zone_path(map, k) == path)
            return true;
    }
    return false;
}

QPainterPath body_path(const Body &body)
{
    QPainterPath path;
    if (body.shape == Shape::RoundRect)
        path.addRoundedRect(body.rect, 14, 14);
    else
        path.addEllipse(body.rect);
    return path;
}

} // namespace

const DevicePictureMap *device_map_labelled(const char *label)
{
    for (const DevicePictureMap *map : kDevicePictureMaps) {
        if (std::strcmp(map->label, label) == 0)
            return map;
    }
    return nullptr;
}

QImage draw_device(const DevicePictureMap &map, bool alternate)
{
    QImage image(658, 292, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Body *body = body_of(map);
    if (!body)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor top = alternate ? QColor(64, 70, 92) : QColor(48, 50, 56);
    const QColor bottom = alternate ? QColor(30, 34, 52) : QColor(20, 21, 24);
    QLinearGradient shade(body->rect.topLeft(), body->rect.bottomLeft());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.setPen(QPen(QColor(120, 124, 132), 2));
    p.setBrush(shade);
    p.drawPath(body_path(*body));
    if (body->shape == Shape::Circle) {
        // The bungee's arm and cable clip on the round body.
        p.setPen(QPen(QColor(150, 154, 162), 3));
        p.setBrush(QColor(36, 38, 44));
        p.drawRoundedRect(QRectF(308, 60, 41, 120), 18, 18);
        p.drawEllipse(QPointF(328.5, 70), 12, 12);
    }
    // Holes where the zones' colours show, then a rim round each.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int n = 0; n < map.zones.count; ++n)
        p.drawPath(zone_path(map, n));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    for (int n = 0; n < map.zones.count; ++n) {
        if (!place_drawn_before(map, n))
            p.drawPath(zone_path(map, n));
    }
    // The device's name, with a dark rim to stay legible over any colour,
    // where no zone lies at the body's centre.
    for (int n = 0; n < map.zones.count; ++n) {
        if (zone_path(map, n).contains(body->rect.center()))
            return image;
    }
    QFont font(QString::fromLatin1(kLegendFamily));
    font.setPixelSize(body->rect.width() < 170 ? 11 : 16);
    font.setBold(true);
    QPainterPath text;
    const QString caption = QString::fromLatin1(body->caption);
    const QFontMetricsF metrics(font);
    const QPointF centre = body->rect.center();
    text.addText(QPointF(centre.x() - metrics.horizontalAdvance(caption) / 2, centre.y() + metrics.ascent() / 2 - 2),
                 font, caption);
    p.setPen(QPen(QColor(0, 0, 0, 200), 2.2));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 232, 236));
    p.drawPath(text);
    return image;
}

} // namespace kv::pictures

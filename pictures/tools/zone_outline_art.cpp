// The outlines drawn round zone tables: each body is the rounded hull of its
// zones, grown by a margin, so every zone lies inside it. On the lighting
// pictures each zone is a transparent hole with a thin rim (the zone widgets'
// colours show through); on the mouse pages' pictures the zones are drawn lit.
#include "pictures/tools/zone_outline_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QVector>

#include <algorithm>

#include "pictures/mouse/mouse_zone_maps.h"
#include "pictures/wirrapro_zones.h"

namespace kv::pictures {

namespace {

struct Look {
    QColor top, bottom, rim, lit;
};
const Look kBaseLook{QColor(50, 52, 58), QColor(20, 21, 24), QColor(124, 128, 136), QColor(224, 38, 43)};
const Look kSorraLook{QColor(62, 44, 86), QColor(28, 18, 42), QColor(176, 122, 222), QColor(176, 75, 224)};

// One body of a drawing: the hull of zones first..last grown by the margins.
struct Body {
    int first;
    int last;
    qreal marginX;
    qreal marginY;
};

struct MouseArt {
    const char *name;
    const MousePictureModel *model;
    int width;
    int height;
    qreal dx;          // zone table to drawing
    qreal dy;
    Body bodies[2];
    int bodyCount;
    bool page;         // the mouse pages' picture: the zones lit, no holes
    const Look *look;
};

// The series mouse is one body round its 18 zones. The co-branded mouse is
// drawn from below (the LED ring of its bottom side) and from above (wheel and
// logo); its page picture shows it from above, under the page's markers.
const MouseArt kMouseArt[] = {
    {"DeviceImg_TrsMouse", &kSeriesMousePicture, 659, 292, 0, 0, {{0, 17, 12, 14}}, 1, false, &kBaseLook},
    {"DeviceImg_TrsMouse_Sorra", &kSeriesMousePicture, 659, 292, 0, 0, {{0, 17, 12, 14}}, 1, false, &kSorraLook},
    {"DeviceImg_MoravelMouse", &kMoravelMousePicture, 659, kMoravelMousePicture.labelH, 0, kMoravelMousePicture.originY,
     {{0, 24, 10, 4}, {25, 26, 60, 28}}, 2, false, &kBaseLook},
    {"style_device", &kSeriesMousePicture, 940, 292, 126, 0, {{0, 17, 12, 14}}, 1, true, &kBaseLook},
    {"style_device_sorra", &kSeriesMousePicture, 940, 292, 126, 0, {{0, 17, 12, 14}}, 1, true, &kSorraLook},
    {"style_device_Caldermouse", &kMoravelMousePicture, 940, 292, 226, 0, {{25, 26, 60, 28}}, 1, true, &kBaseLook},
};

QRectF rect_of(const Rect &r, qreal dx, qreal dy) { return QRectF(r.x + dx, r.y + dy, r.w, r.h); }

qreal cross(const QPointF &o, const QPointF &a, const QPointF &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The convex hull of the points (monotone chain), counter-clockwise.
QPolygonF hull_of(QVector<QPointF> points)
{
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    QVector<QPointF> hull(2 * points.size());
    int k = 0;
    for (const QPointF &p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (int i = points.size() - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(std::max(0, k - 1));
    return QPolygonF(hull);
}

// The rounded hull of the rectangles grown by the margins: corners of radius
// `round`, and every rectangle at least the margins inside it.
QPainterPath rounded_hull(const QVector<QRectF> &rects, qreal marginX, qreal marginY, qreal round)
{
    QVector<QPointF> corners;
    for (const QRectF &r : rects) {
        const QRectF grown = r.adjusted(-(marginX - round), -(marginY - round), marginX - round, marginY - round);
        corners << grown.topLeft() << grown.topRight() << grown.bottomLeft() << grown.bottomRight();
    }
    QPainterPath core;
    core.addPolygon(hull_of(corners));
    core.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(2 * round);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(core).united(core).simplified();
}

// A rectangle with rounded front (top) and back (bottom) corners.
QPainterPath mouse_shell(const QRectF &r, qreal front, qreal back)
{
    QPainterPath path(QPointF(r.left() + front, r.top()));
    path.lineTo(r.right() - front, r.top());
    path.arcTo(QRectF(r.right() - 2 * front, r.top(), 2 * front, 2 * front), 90, -90);
    path.lineTo(r.right(), r.bottom() - back);
    path.arcTo(QRectF(r.right() - 2 * back, r.bottom() - 2 * back, 2 * back, 2 * back), 0, -90);
    path.lineTo(r.left() + back, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * back, 2 * back, 2 * back), 270, -90);
    path.lineTo(r.left(), r.top() + front);
    path.arcTo(QRectF(r.left(), r.top(), 2 * front, 2 * front), 180, -90);
    path.closeSubpath();
    return path;
}

// A mouse's body round its zones: the shell over the zones' bounds grown by
// the margins, joined with their rounded hull so that no zone pokes out of a
// rounded corner.
QPainterPath mouse_body(const QVector<QRectF> &zones, qreal marginX, qreal marginY)
{
    QRectF bounds;
    for (const QRectF &z : zones)
        bounds = bounds.united(z);
    const QRectF grown = bounds.adjusted(-marginX, -marginY, marginX, marginY);
    const qreal w = grown.width();
    const QPainterPath shell = mouse_shell(grown, 0.12 * w, std::min(0.35 * w, grown.height() / 3));
    return shell.united(rounded_hull(zones, marginX, marginY, std::min<qreal>(10, marginX))).simplified();
}

void fill_body(QPainter &p, const QPainterPath &body, const Look &look)
{
    const QRectF box = body.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, look.top);
    shade.setColorAt(1, look.bottom);
    p.setPen(QPen(look.rim, 2));
    p.setBrush(shade);
    p.drawPath(body);
}

// Transparent holes over the zones, each with a thin rim.
void cut_zones(QPainter &p, const QVector<QRectF> &zones)
{
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF &z : zones)
        p.drawRoundedRect(z, 2, 2);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 80), 1));
    for (const QRectF &z : zones)
        p.drawRoundedRect(z.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void light_zones(QPainter &p, const QVector<QRectF> &zones, const Look &look)
{
    p.setPen(QPen(look.lit.lighter(130), 1));
    QColor fill = look.lit;
    fill.setAlpha(220);
    p.setBrush(fill);
    for (const QRectF &z : zones)
        p.drawRoundedRect(z.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

// The seam between the two buttons, from the body's top to its wheel.
void draw_seam(QPainter &p, const QPainterPath &body, const QRectF &wheel, const Look &look)
{
    const QRectF box = body.boundingRect();
    const qreal x = wheel.center().x();
    p.setPen(QPen(look.rim.darker(160), 1.5));
    p.drawLine(QPointF(x, box.top() + 2), QPointF(x, wheel.top() - 3));
    p.drawLine(QPointF(x, wheel.bottom() + 3), QPointF(x, wheel.bottom() + 14));
}

QImage draw_mouse(const MouseArt &art)
{
    QImage image(art.width, art.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Slice<Rect> &table = art.model->zones;
    QVector<QRectF> shown;
    for (int b = 0; b < art.bodyCount; ++b) {
        const Body &body = art.bodies[b];
        QVector<QRectF> zones;
        for (int n = body.first; n <= body.last && n < table.count; ++n)
            zones << rect_of(table[n], art.dx, art.dy);
        const QPainterPath outline = mouse_body(zones, body.marginX, body.marginY);
        fill_body(p, outline, *art.look);
        // The wheel is the zone just above the logo, the last but one.
        const int wheel = table.count - 2;
        if (body.first <= wheel && wheel <= body.last)
            draw_seam(p, outline, rect_of(table[wheel], art.dx, art.dy), *art.look);
        shown += zones;
    }
    if (art.page)
        light_zones(p, shown, *art.look);
    else
        cut_zones(p, shown);
    return image;
}

// The headset: two ear cups round its zones, the band over them and the
// microphone arm on the left cup.
QImage draw_wirrapro()
{
    QImage image(kWirraLabelW, kWirraLabelH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QVector<QRectF> zones;
    for (const WirraZone &z : kWirraZones)
        zones << rect_of(z.widget, 0, 0);
    const QRectF left = zones.first().adjusted(-34, -62, 34, 62);
    const QRectF right = zones.last().adjusted(-34, -62, 34, 62);
    // The band: from the top of one cup over to the other.
    QPainterPath band(QPointF(left.center().x(), left.top() + 8));
    band.cubicTo(QPointF(left.center().x(), 4), QPointF(right.center().x(), 4),
                 QPointF(right.center().x(), right.top() + 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBaseLook.rim, 22, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(band);
    p.setPen(QPen(kBaseLook.top, 18, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(band);
    // The microphone arm below the left cup.
    QPainterPath arm(QPointF(left.left() + 22, left.bottom() - 18));
    arm.cubicTo(QPointF(left.left() - 6, left.bottom() + 14), QPointF(left.center().x(), left.bottom() + 26),
                QPointF(left.right() + 6, left.bottom() + 20));
    p.setPen(QPen(kBaseLook.rim, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    p.setPen(QPen(kBaseLook.bottom, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    for (const QRectF &cup : {left, right}) {
        QPainterPath body;
        body.addRoundedRect(cup, 44, 48);
        fill_body(p, body, kBaseLook);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBaseLook.rim.darker(150), 1.5));
        p.drawRoundedRect(cup.adjusted(12, 12, -12, -12), 34, 38);
    }
    cut_zones(p, zones);
    return image;
}

} // namespace

bool draw_zone_outline_art(const QString &name, QImage *out)
{
    if (name == QLatin1String(kWirraLabel)) {
        *out = draw_wirrapro();
        return true;
    }
    for (const MouseArt &art : kMouseArt) {
        if (name == QLatin1String(art.name)) {
            *out = draw_mouse(art);
            return true;
        }
    }
    return false;
}

} // namespace kv::pictures

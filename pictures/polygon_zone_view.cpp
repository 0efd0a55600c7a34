/*
 * Holds a zone's colour and corner list and paints both. The two pad classes only pack their fixed
 * number of points into set_corners(). Colour changes go through the parent's shared batch, while
 * new corners call update() directly.
 */
#include "pictures/polygon_zone_view.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

polygon_zone_view::polygon_zone_view(QWidget *parent) : QWidget(parent) {}

void polygon_zone_view::set_rgb(int red, int green, int blue)
{
    // An unchanged colour returns before any repaint is requested, so a frame repeating it costs
    // nothing here.
    if (red == r && green == g && blue == b)
        return;
    r = red;
    g = green;
    b = blue;
    kv::pictures::repaint_in_batch(this, m_batch);
}

void polygon_zone_view::set_corners(const QVector<QPoint> &corners)
{
    qDebug() << "set_Polygon ";
    points = corners;
    update();
}

void polygon_zone_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(Qt::lightGray));
    painter.translate(0, 0);
    // The origin is an implied first corner: (10,0) and (10,5) make a triangle.
    QPainterPath path(QPointF(0, 0));
    for (const QPoint &p : points)
        path.lineTo(p);
    // The stroke leaves the edge from the last corner to the origin undrawn; only the fill closes
    // it.
    painter.drawPath(path);
    painter.fillPath(path, QBrush(QColor(r, g, b, 255)));
}

keyboard_key_view_ZaZivevUre::keyboard_key_view_ZaZivevUre(QWidget *parent) : polygon_zone_view(parent) {}

void keyboard_key_view_ZaZivevUre::set_Polygon(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint p5)
{
    set_corners({p1, p2, p3, p4, p5});
}

keyboard_key_view_R540mousepad::keyboard_key_view_R540mousepad(QWidget *parent) : polygon_zone_view(parent) {}

void keyboard_key_view_R540mousepad::set_Polygon(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint p5, QPoint p6,
                                                 QPoint p7)
{
    set_corners({p1, p2, p3, p4, p5, p6, p7});
}

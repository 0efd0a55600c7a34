/*
 * Draws one LED and turns a press on it into a signal. The constructor fixes the angles, and
 * segment_path builds from them one outline that serves as both the mask and the painted shape, so
 * a ring LED is clicked where it is seen. Numbers up to 9 take the ring path and higher ones a
 * plain rectangle; the constructor and paintEvent both make that test and must agree.
 */
#include "pictures/devices/bungee_led_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "pictures/pictures_log.h"

// The span comes from an integer division and start is computed from it, so span must stay
// declared before start. Ten segments give -36, which is clockwise in Qt's angles: LED 3 with base
// 288 starts at 288 - 108 = 180, straight left. A segment count of zero divides by 1 instead.
keyboard_key_view_moravelBungee::keyboard_key_view_moravelBungee(int x, int y, int width, int height, int extra,
                                                                 int position, int segments, int led, int baseAngle,
                                                                 QWidget *parent)
    : QWidget(parent), led_index(led), segment_count(segments), span(float(-360 / (segments ? segments : 1))),
      start(float(position) * span + float(baseAngle)), draw_w(width), draw_h(height), extra_arg(extra)
{
    setObjectName(QStringLiteral("widget_DeviceFanArc"));
    setGeometry(x, y, width, height);
    setStyleSheet(QStringLiteral("background-color:black;"));
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    setMouseTracking(true);
    if (led_index <= 9)
        setMask(QRegion(segment_path().toFillPolygon().toPolygon()));
}

QPainterPath keyboard_key_view_moravelBungee::segment_path() const
{
    const QRectF outer(0, 0, draw_w, draw_h);
    // Taking 25 off each side turns a 275 square into a ring with radii 137.5 and 112.5.
    const QRectF inner(25, 25, draw_w - 50, draw_h - 50);
    QPainterPath path;
    path.arcMoveTo(outer, qreal(start));
    path.arcTo(outer, qreal(start), qreal(span));
    const int end = int(start + span) % 360;
    // The scratch path yields the point at a given angle without adding anything to the real
    // outline.
    QPainterPath probe;
    probe.arcMoveTo(inner, end);
    path.lineTo(probe.currentPosition());
    path.arcTo(inner, end, qreal(-span));
    probe.arcMoveTo(outer, qreal(start));
    path.lineTo(probe.currentPosition());
    path.closeSubpath();
    return path;
}

void keyboard_key_view_moravelBungee::set_rgb(int red, int green, int blue)
{
    if (red == r && green == g && blue == b)
        return;
    r = red;
    g = green;
    b = blue;
    update();
}

void keyboard_key_view_moravelBungee::mousePressEvent(QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << "Widget_DeviceFanArc::mousePressEvent: 123" << led_index;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit clickLed(this, event);
    // Accepting the press keeps it from travelling on to the parent picture.
    event->accept();
}

void keyboard_key_view_moravelBungee::paintEvent(QPaintEvent *)
{
    if (led_index > 9)
        paintRect();
    else
        paintCircle();
}

void keyboard_key_view_moravelBungee::paintCircle()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = segment_path();
    painter.fillPath(path, QColor(r, g, b, 255));
    // Half of the 7-wide pen falls outside the outline, where the mask cuts it off.
    painter.strokePath(path, QPen(QBrush(QColor(100, 100, 100)), 7, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void keyboard_key_view_moravelBungee::paintRect()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(r, g, b, 255));
    painter.drawRect(0, 0, draw_w, draw_h);
}

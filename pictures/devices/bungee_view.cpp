/*
 * Turns presses and drags on the ring into LED reports. An LED's clickLed leads to
 * DarrowMousePressEvent, which selects and reports the LED and sets the moving flag; while the
 * flag is set, moves go through led_at, and a release clears it. The handlers here replace the
 * base's, so its rubber band plays no part. Nothing is reported while light_can_touch is false.
 */
#include "pictures/devices/bungee_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <cmath>

#include "pictures/devices/bungee_led_view.h"
#include "pictures/devices/device_maps.h"
#include "pictures/pictures_log.h"

using namespace kv::pictures;

namespace {

constexpr double kCentreX = 328.5;
constexpr double kCentreY = 143.5;
// The LED under each 36-degree sector, counted clockwise from straight left.
constexpr int kSectorLeds[10] = {3, 4, 5, 6, 7, 8, 9, 0, 1, 2};
constexpr int kLogoLed = 12;
// Sector 7 spans 252 to 288 degrees clockwise from straight left, so straight down, at 270, is its
// middle.
constexpr int kBelowCentreSector = 7;

} // namespace

keyboard_moravelBungee_view::keyboard_moravelBungee_view(const kv::Session &session, QWidget *parent) : device_picture(kBungeePicture, session, parent)
{
    // The cast holds because this map's kind is Bungee, for which make_zone builds this one class.
    for (int n = 0; n < zone_count(); ++n)
        connect(static_cast<keyboard_key_view_moravelBungee *>(zone(n)), &keyboard_key_view_moravelBungee::clickLed,
                this, &keyboard_moravelBungee_view::DarrowMousePressEvent);
    QLabel *photo = picture_label();
    // The label lies above the LED widgets, so presses must pass through it to reach the logo. Its
    // mask, a circle of radius 113.5 on the ring's centre, keeps the drawing from covering the
    // ring.
    photo->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QPainterPath circle;
    circle.arcMoveTo(QRectF(215, 30, 227, 227), 0);
    circle.arcTo(QRectF(215, 30, 227, 227), 0, 360);
    photo->setMask(QRegion(circle.toFillPolygon().toPolygon()));
}

int keyboard_moravelBungee_view::colour_zone(int n) const
{
    // LEDs 10-12 share the logo rectangle, of which LED 12 lies on top.
    return n > 9 ? kLogoLed : n;
}

int keyboard_moravelBungee_view::keyboard_key_select(int led)
{
    set_selected(led >= 0 && led <= kLogoLed ? led : kNoKey);
    return selected_zone();
}

void keyboard_moravelBungee_view::DarrowMousePressEvent(keyboard_key_view_moravelBungee *led, QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << "darrow mousePressEvent go 2" << (led ? led->led() : -1);
    if (!light_can_touch() || !led)
        return;
    const int n = keyboard_key_select(led->led());
    if (n != kNoKey) {
        if (event->button() == Qt::LeftButton)
            emit keyboard_customized_left(n);
        else if (event->button() == Qt::RightButton)
            emit keyboard_customized_right(n);
    }
    // Either button starts a drag, but the drag itself reports through the left signal.
    keyboard_can_change_Moving_Color = true;
}

void keyboard_moravelBungee_view::mousePressEvent(QMouseEvent *event)
{
    // Presses outside every LED are not ours.
    event->ignore();
}

// At (203, 143) the angle is about 0.2 and the distance 125.5, so sector 0 gives LED 3. At (328,
// 240) they are about 270 and 96.5, which gives the logo.
int keyboard_moravelBungee_view::led_at(int x, int y)
{
    float angle = float(std::atan2(kCentreY - y, kCentreX - x)) * 180.0f / 3.1415926f;
    if (angle < 0)
        angle += 360.0f;
    const double distance = std::sqrt((x - kCentreX) * (x - kCentreX) + (y - kCentreY) * (y - kCentreY));
    // Adding 360 to a tiny negative angle can round to 360 itself; the cap at 9 keeps that inside
    // the table.
    const int sector = std::min(9, int(angle / 36.0f));
    qCDebug(lcPicturesPointer) << "calAngle is" << angle;
    if (distance > 115 && distance < 137)
        return kSectorLeds[sector];
    if (distance > 84 && distance < 107 && sector == kBelowCentreSector)
        return kLogoLed;
    return -1;
}

void keyboard_moravelBungee_view::mouseMoveEvent(QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << "keyboard_mouseMoveEvent"
                               << "keyboard_can_change_Moving_Color" << keyboard_can_change_Moving_Color;
    if (!light_can_touch() || !keyboard_can_change_Moving_Color)
        return;
    const int led = led_at(event->pos().x(), event->pos().y());
    if (led < 0)
        return;
    qCDebug(lcPicturesPointer) << "realArea" << led;
    emit keyboard_customized_left(led);
}

void keyboard_moravelBungee_view::mouseReleaseEvent(QMouseEvent *)
{
    qCDebug(lcPicturesPointer) << "mouseReleaseEvent()";
    if (light_can_touch())
        keyboard_can_change_Moving_Color = false;
}

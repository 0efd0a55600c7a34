// The device picture of the effect page: custom colours painted by click and
// band under the custom-lighting effects, and the lighting page's repaints.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/device_page_rules.h"

#include "lighting/pages/light_pages_log.h"

#include <QDebug>

#include <algorithm>

namespace kv::pages {

namespace {

bool key_area_custom(int mode)
{
    return mode == 0 || mode == 1 || mode == 2 || mode == 6;
}

// Each mode here is a key-area mode plus 13: 0, 1, 2 and 6 become 13, 14, 15 and 19.
bool edge_custom(int mode)
{
    return mode == 13 || mode == 14 || mode == 15 || mode == 19;
}

// The co-branded mouse's paired LEDs: 3, 7 and 18 paint their partner first;
// 22 paints itself first, then its partner 21.
int paired_first(int n)
{
    switch (n) {
    case 3:
        return 2;
    case 7:
        return 6;
    case 18:
        return 17;
    case 22:
        return 22;
    default:
        return -1;
    }
}

// Completes paired_first: LED 3 gives 2 then 3, LED 22 gives 22 then 21, and an unpaired LED such
// as 5 gives -1 then 5, so it is painted once.
int paired_second(int n)
{
    return n == 22 ? 21 : n;
}

} // namespace

// A descriptor without a picture maker leaves the page without a picture, which is why the methods
// below test m_picture. This must run before connect_effect_mode, which otherwise finds nothing to
// connect.
void light_effect_view::init_keyboard_view()
{
    if (!m_descriptor.picture)
        return;
    m_picture = m_descriptor.picture(m_session, this);
    if (const DevicePageRules *d = m_descriptor.device)
        m_picture->setGeometry(m_descriptor.pictureX, 0, d->pictureWidth, d->pictureHeight);
    else
        m_picture->setGeometry(m_descriptor.pictureX, 0, 920, m_picture->drawing_height());
}

// To be called once per picture: a second call would connect the same slots again, and each click
// would be reported twice.
void light_effect_view::connect_effect_mode()
{
    if (!m_picture)
        return;
    connect(m_picture, &EffectPagePicture::keyboard_signals, this, &light_effect_view::connect_keyboard_view_set_function);
    connect(m_picture, &EffectPagePicture::keyboard_customized_left, this,
            &light_effect_view::keyboard_customized_left_function);
    connect(m_picture, &EffectPagePicture::keyboard_customized_right, this,
            &light_effect_view::keyboard_customized_right_function);
    connect(m_picture, &EffectPagePicture::keyboard_static_touch_signal, this,
            &light_effect_view::keyboard_static_touch_signal_function);
}

bool light_effect_view::takes_custom_colour(int n) const
{
    // With paintRows set, the chosen list row decides and the effect mode plays no part. Otherwise
    // a key-area mode takes LEDs from 0 up to but not including keysBelow, and an edge mode takes
    // those strictly above edgeAbove.
    if (m_descriptor.paintRows) {
        const int *end = m_descriptor.paintRows + m_descriptor.paintRowCount;
        return n >= 0 && n < m_descriptor.keysBelow && std::find(m_descriptor.paintRows, end, m_listRow) != end;
    }
    return (key_area_custom(m_effectMode) && n >= 0 && n < m_descriptor.keysBelow) ||
           (edge_custom(m_effectMode) && n > m_descriptor.edgeAbove);
}

// The report goes out even when there is no picture to paint. It carries the LED number and not
// the colour; the choice of signal tells a left click from a right one.
void light_effect_view::paint_custom(int n, int r, int g, int b, bool left)
{
    if (m_picture)
        m_picture->change_signle_color(n, r, g, b);
    if (left)
        emit effect_keyboard_customized_left(n);
    else
        emit effect_keyboard_customized_right(n);
}

// Needs m_descriptor.device, which both click handlers test before they call.
void light_effect_view::paint_coupled(int n, int r, int g, int b, bool left)
{
    switch (m_descriptor.device->coupling) {
    case ZoneCoupling::None:
        paint_custom(n, r, g, b, left);
        return;
    // A click on any accepted zone paints both, 0 before 1, so n has no further use here.
    case ZoneCoupling::BothZones:
        paint_custom(0, r, g, b, left);
        paint_custom(1, r, g, b, left);
        return;
    case ZoneCoupling::EarCupPairs: {
        // Zones 0..14 and 15..29 are the two cups. The picture has zones
        // 0..15 and ignores a partner it lacks; both zones are reported.
        constexpr int kCupZones = 15;
        if (n < 0 || n >= 2 * kCupZones)
            return;
        qDebug() << (n < kCupZones ? "Left_CalderHeadset" : "Right_CalderHeadset") << n;
        // Zone 3 pairs with 18, and zone 20 with 5. The clicked zone is painted and reported
        // before its partner.
        const int partner = n < kCupZones ? n + kCupZones : n - kCupZones;
        if (m_picture) {
            m_picture->change_signle_color(n, r, g, b);
            m_picture->change_signle_color(partner, r, g, b);
        }
        for (int zone : {n, partner}) {
            if (left)
                emit effect_keyboard_customized_left(zone);
            else
                emit effect_keyboard_customized_right(zone);
        }
        return;
    }
    }
}

// The test is made on the LED that was clicked; a coupled or paired LED is painted along with it
// without a test of its own.
void light_effect_view::keyboard_customized_left_function(int n)
{
    if (!takes_custom_colour(n))
        return;
    const int r = m_picker->red();
    const int g = m_picker->green();
    const int b = m_picker->blue();
    if (m_descriptor.device) {
        paint_coupled(n, r, g, b, true);
        return;
    }
    // Pairing applies only while the session shows this page's own device type. A click on 3 then
    // paints and reports 2 before 3.
    if (m_descriptor.ledPairs && m_session.shown_type() == device_type()) {
        const int first = paired_first(n);
        if (first >= 0)
            paint_custom(first, r, g, b, true);
        n = paired_second(n);
    }
    paint_custom(n, r, g, b, true);
}

// Erases by painting black through the same coupling and pairing as the left click, so LEDs that
// are painted together are also cleared together.
void light_effect_view::keyboard_customized_right_function(int n)
{
    if (!takes_custom_colour(n))
        return;
    if (m_descriptor.device) {
        paint_coupled(n, 0, 0, 0, false);
        return;
    }
    if (m_descriptor.ledPairs && m_session.shown_type() == device_type()) {
        const int first = paired_first(n);
        if (first >= 0)
            paint_custom(first, 0, 0, 0, false);
        n = paired_second(n);
    }
    paint_custom(n, 0, 0, 0, false);
}

void light_effect_view::keyboard_static_touch_signal_function()
{
    emit effect_keyboard_static_touch_signal();
}

void light_effect_view::connect_keyboard_view_set_function(int mode)
{
    // Mode 1 hands the picker's present colour to the picture; other modes change nothing.
    if (mode == 1 && m_picture)
        m_picture->set_customized_color(m_picker->red(), m_picker->green(), m_picker->blue());
}

void light_effect_view::connect_keyboard_view_set_color_buf_function(int a, int b, int c, int d, int e)
{
    emit connect_effect_view_set_color_buf(a, b, c, d, e);
}

void light_effect_view::keyboard_view_light_can_touch(bool on)
{
    qDebug() << "keyboard_view_light_can_touch()" << on;
    if (m_picture)
        m_picture->set_light_can_touch(on);
}

void light_effect_view::keyboard_view_light_change_all_color(int r, int g, int b, int alpha)
{
    // A page with device rules logs its fixed text, or nothing if it has none, in place of the
    // colour values.
    if (m_descriptor.device) {
        if (m_descriptor.device->allColourLog)
            qDebug() << m_descriptor.device->allColourLog;
    } else {
        qDebug() << "keyboard_view_light_change_all_color()" << r << g << b;
    }
    // Pages without paintsWholePicture leave their picture as it is.
    if (m_picture && m_descriptor.paintsWholePicture)
        m_picture->change_all_color(r, g, b, alpha);
}

void light_effect_view::keyboard_view_light_change_outside_color(int r, int g, int b, int alpha)
{
    qDebug() << "keyboard_view_light_change_outside_color()" << r << g << b;
    if (m_picture)
        m_picture->change_outside_color(r, g, b, alpha);
}

// Changes the picture alone and, unlike paint_custom, emits no signal, so a repaint is not
// reported as if the user had clicked.
void light_effect_view::keyboard_view_light_change_signle_color(int led, int r, int g, int b)
{
    // These lines have a logging category of their own, so they can be switched off apart from the
    // page's other debug output.
    if (const DevicePageRules *d = m_descriptor.device; d && d->zoneColourLog) {
        if (d->zoneLogHasColour)
            qCDebug(lcLightPagesFrames) << d->zoneColourLog << led << r << g << b;
        else
            qCDebug(lcLightPagesFrames) << d->zoneColourLog;
    }
    if (m_picture)
        m_picture->change_signle_color(led, r, g, b);
}

} // namespace kv::pages

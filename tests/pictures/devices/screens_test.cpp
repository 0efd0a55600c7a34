// Every device picture under the program's style sheet and pictures, with
// colours in its zones: the drawing loads, and the zones show through it.
// KV_SCREENSHOT_DIR keeps a picture of each for a person to look at.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QResource>
#include <functional>
#include <memory>

#include "device_support.h"
#include "picture_fixture.h"
#include "pictures/devices/device_views.h"

namespace {

using namespace kvtest;

class DeviceScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ready()); }

    StyledWindow window{QSize(800, 292)};
};

QColor rainbow(int n) { return QColor::fromHsv((n * 37) % 360, 255, 255).toRgb(); }

template <class T>
std::function<device_picture *(QWidget *)> maker()
{
    return [](QWidget *parent) { return new T(kv::Session{}, parent); };
}

TEST_F(DeviceScreens, DrawingsLoadAndZonesShowThrough)
{
    const struct {
        const char *name;
        std::function<device_picture *(QWidget *)> make;
        QPoint body;  // a point of the drawing's body, on no zone
    } cases[] = {
        {"calder_headset_stand", maker<calder_headset_stand_view>(), {326, 100}},
        {"calder_headset", maker<Calder_headset_view>(), {330, 120}},
        {"trs_headset_stand", maker<headsetstand_view>(), {330, 120}},
        {"calder_desk", maker<keyboard_CalderDesk_view>(), {330, 200}},
        {"calder_mouse_wireless", maker<Keyboard_CalderMouseWireless_view>(), {330, 120}},
        {"zazivevure_pad", maker<keyboard_ZaZivevUre_view>(), {330, 200}},
        {"r540_pad", maker<keyboard_R540mousepad_view>(), {150, 150}},
        {"trs_mousepad", maker<keyboard_mousepad_view>(), {330, 200}},
        {"moravel_mousepad", maker<keyboard_moravelmousepad_view>(), {330, 200}},
        {"bungee", maker<keyboard_moravelBungee_view>(), {260, 143}},
        {"trs_desk", maker<kvrdisk_view>(), {330, 220}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<device_picture> p(c.make(&window));
        // A rainbow over the zones, so each shows apart from its neighbours.
        for (int n = 0; n < p->zone_count(); ++n) {
            const QColor c = rainbow(n);
            p->change_signle_color(n, c.red(), c.green(), c.blue());
        }
        window.show();
        const QImage image = window.grab().toImage();
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(dir + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".png"));
        const QColor body = image.pixelColor(c.body);
        EXPECT_NE(body, QColor(12, 12, 12)) << "the drawing did not load";
        EXPECT_LT(body.value(), 140) << "the body is dark";
        // A zone shows its own colour through the drawing: the logo of the
        // bungee, the first polygon, the middle rectangle of the others.
        const kv::pictures::ZoneKind kind = p->map().kind;
        const int n = kind == kv::pictures::ZoneKind::Bungee ? 12
                      : kind == kv::pictures::ZoneKind::Polygon ? 0
                                                                : p->zone_count() / 2;
        const QWidget *zone = p->zone(n);
        QPoint inside = zone->geometry().center();
        if (p->map().kind == kv::pictures::ZoneKind::Polygon)
            inside = zone->pos() + QPoint(zone->width() / 2, 20);
        if (p->map().kind == kv::pictures::ZoneKind::Rect)
            inside = zone->pos() + QPoint(2, 2);
        EXPECT_EQ(image.pixelColor(inside).rgb(), rainbow(n).rgb())
            << "zone " << n << " at " << inside.x() << ", " << inside.y();
        window.hide();
    }
}

} // namespace

// The drawings the build makes from the zone tables: every zone of the GT
// keyboard (its layouts), the mice and the WirraPro headset lies inside its
// drawing's outline, so the body shows just outside each corner of the zone
// wherever no other zone lies, and the zone itself is open for its colour.
// (The Tarsis and Calder keyboards' edge strips are their cases' rims.) And
// the device drawings give each rectangular zone one faint rim, also where
// several zones lie on one place.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <QImage>
#include <QRect>
#include <QVector>

#include "pictures/devices/device_maps.h"
#include "pictures/keyboard_models.h"
#include "pictures/mouse/mouse_zone_maps.h"
#include "pictures/wirrapro_zones.h"

using namespace kv::pictures;

namespace {

struct Drawing {
    const char *file;  // below the program's folder
    QVector<QRect> zones;  // in the drawing's coordinates
};

QVector<QRect> keyboard_zones(const KeyMap &map)
{
    QVector<QRect> out;
    for (const KeyWidget &w : map.widgets[0])
        out << QRect(w.rect.x, w.rect.y, std::min(w.rect.w, w.drawW), std::min(w.rect.h, w.drawH));
    return out;
}

QVector<QRect> mouse_zones(const MousePictureModel &model)
{
    QVector<QRect> out;
    for (const Rect &r : model.zones)
        out << QRect(r.x, r.y + model.originY, r.w, r.h);
    return out;
}

TEST(OutlineArt, EveryZoneLiesInsideItsOutline)
{
    QVector<QRect> wirra;
    for (const WirraZone &z : kWirraZones)
        wirra << QRect(z.widget.x, z.widget.y, z.widget.w, z.widget.h);
    const Drawing drawings[] = {
        {"Image/base/Device/181212_Tarsis_GT__KB.png", keyboard_zones(kTarsisGtUs)},
        {"Image/base/Device/181212_Tarsis_GT__KB_uk.png", keyboard_zones(kTarsisGtUk)},
        {"Image/base/Device/181212_Tarsis_GT__KB_jp.png", keyboard_zones(kTarsisGtJp)},
        {"Image/base/Device/181212_Tarsis_GT__KB_kr.png", keyboard_zones(kTarsisGtKr)},
        {"Image/base/Device/mouse_series_zones.png", mouse_zones(kSeriesMousePicture)},
        {"Image/base/Device/mouse_moravel_zones.png", mouse_zones(kMoravelMousePicture)},
        {"Image/base/Device/wirrapro_headset.png", wirra},
    };
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const Drawing &d : drawings) {
        SCOPED_TRACE(d.file);
        const QImage image(bin + QLatin1String(d.file));
        ASSERT_FALSE(image.isNull());
        const auto in_some_zone = [&d](const QPoint &p) {
            for (const QRect &z : d.zones)
                if (z.adjusted(-2, -2, 2, 2).contains(p))
                    return true;
            return false;
        };
        for (const QRect &z : d.zones) {
            // Inside its corner, clear of the rim and the legend.
            EXPECT_EQ(qAlpha(image.pixel(z.topLeft() + QPoint(3, 3))), 0)
                << "zone at " << z.x() << ", " << z.y() << " is not open";
            const QPoint corners[] = {z.topLeft() + QPoint(-4, -4), z.topRight() + QPoint(4, -4),
                                      z.bottomLeft() + QPoint(-4, 4), z.bottomRight() + QPoint(4, 4)};
            for (const QPoint &p : corners) {
                if (in_some_zone(p))
                    continue;
                ASSERT_TRUE(image.rect().contains(p)) << "zone at " << z.x() << ", " << z.y() << " reaches the edge";
                EXPECT_EQ(qAlpha(image.pixel(p)), 255)
                    << "zone at " << z.x() << ", " << z.y() << ": no body at " << p.x() << ", " << p.y();
            }
        }
    }
}

TEST(OutlineArt, EachRectangularZoneOfADeviceDrawingHasOneFaintRim)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const DevicePictureMap *map : kDevicePictureMaps) {
        SCOPED_TRACE(map->art);
        const QImage image(bin + QLatin1String(map->art));
        ASSERT_FALSE(image.isNull());
        QVector<QRect> drawn;   // the rectangular zones' drawn parts
        for (int n = 0; n < map->zones.count; ++n) {
            const DeviceZone &z = map->zones[n];
            if (map->kind == ZoneKind::Rect)
                drawn << QRect(z.rect.x, z.rect.y, std::min<int>(z.rect.w, z.drawW), std::min<int>(z.rect.h, z.drawH));
            else if (map->kind == ZoneKind::Bungee && n > 9)
                drawn << QRect(z.rect.x, z.rect.y, z.rect.w, z.rect.h);
        }
        // The rim's alpha at the middle of each zone's top row, where no
        // zone of another place has its rim too.
        QVector<int> rims;
        QVector<QPoint> at;
        for (const QRect &r : drawn) {
            const QPoint p(r.x() + r.width() / 2, r.y());
            const bool alone = std::none_of(drawn.begin(), drawn.end(), [&](const QRect &o) {
                return o != r && o.adjusted(-1, -1, 1, 1).contains(p);
            });
            if (alone) {
                rims << qAlpha(image.pixel(p));
                at << p;
            }
        }
        if (rims.isEmpty())
            continue;
        // One rim's alpha varies a little with where it falls on the pixel
        // grid; rims drawn over each other add up past twice the faintest.
        const int lone = *std::min_element(rims.begin(), rims.end());
        EXPECT_GT(lone, 0);
        for (int n = 0; n < rims.size(); ++n)
            EXPECT_LT(rims[n], 2 * lone) << "the rim at " << at[n].x() << ", " << at[n].y();
    }
}

} // namespace

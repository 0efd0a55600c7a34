/*
 * Converts a lighting record between typed fields, the texts read for its keys and the group map
 * made for writing. Parsing and building store numbers unchecked, so an out-of-range value stays
 * in the record until a caller asks inRange() or checked(). Writing goes through text(), which
 * does not check ranges either.
 */
#include "core/light_record.h"

#include <QDebug>

namespace kv_profile {

QString light_setting_section() { return QStringLiteral("Setting"); }
QString light_outside_section() { return QStringLiteral("outside"); }
QString light_region_section(int region) { return QStringLiteral("Region") + QString::number(region); }

LightRecord LightRecord::of(int effect, int mode, int mode2, int r, int g, int b, int speed, int bir, int pattern,
                            int sync)
{
    LightRecord rec;
    // Filled by position, so this order must stay that of LightField.
    rec.m_value = {effect, mode, mode2, r, g, b, speed, bir, pattern, sync};
    return rec;
}

LightRecord LightRecord::newProfile(int effect)
{
    return of(effect, 0, 0, 255, 0, 0, kMaxLightLevel, kMaxLightLevel, 0, 0);
}

LightRecord LightRecord::fromTexts(const QStringList &texts, int offset)
{
    LightRecord rec;
    for (int k = 0; k < kLightFieldCount; ++k) {
        const int i = offset + k;
        // A number too large for int also becomes 0. With offset 10, kRed (3) reads texts.at(13).
        rec.m_value[k] = i >= 0 && i < texts.size() ? texts.at(i).toInt(nullptr, 10) : 0;
    }
    return rec;
}

bool LightRecord::inRange(LightField f) const
{
    const int v = m_value[f];
    switch (f) {
    case kRed:
    case kGreen:
    case kBlue:
        return v >= 0 && v <= 255;
    case kSpeed:
    case kBir:
        return v >= 0 && v <= kMaxLightLevel;
    case kMode:
    case kMode2:
        return v >= 0 && v <= kMaxLightMode;
    case kPattern:
        // The upper bound is exclusive here, unlike the levels and modes.
        return v >= 0 && v < kMaxPatterns;
    // kEffect and kSync pass with any value.
    default:
        return true;
    }
}

int LightRecord::checked(LightField f, int fallback, int type) const
{
    if (inRange(f))
        return m_value[f];
    qWarning() << "light_apply.ini of device type" << type << "holds" << kLightKeys[f] << "=" << m_value[f]
               << "- out of range, dropped";
    return fallback;
}

QString LightRecord::text(LightField f) const
{
    // Any nonzero value, such as 2, is written as "1".
    if (f == kSync)
        return m_value[f] ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(m_value[f]);
}

QMap<QString, QMap<QString, QString>> LightRecord::groupMap() const
{
    QMap<QString, QString> light;
    for (int k = 0; k < kLightFieldCount; ++k)
        light.insert(QLatin1String(kLightKeys[k]), text(static_cast<LightField>(k)));
    QMap<QString, QMap<QString, QString>> map;
    map.insert(QStringLiteral("light"), light);
    return map;
}

} // namespace kv_profile

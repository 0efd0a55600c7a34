#pragma once
// One lighting setting record of light_apply.ini (a section Setting, outside
// or Region0..Region3) as typed values, with the range checks of its fields.
#include "core/profile_layouts.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace kv_profile {

// The fields, in the order of kLightKeys.
enum LightField : int { kEffect, kMode, kMode2, kRed, kGreen, kBlue, kSpeed, kBir, kPattern, kSync, kLightFieldCount };
static_assert(kLightFieldCount == static_cast<int>(kLightKeys.size()), "one field per key");

constexpr int kMaxLightLevel = 4;  // speed and brightness levels 0..4
constexpr int kMaxLightMode = 9;   // modes 0..9
constexpr int kNewProfileKeyEffect = 0;
constexpr int kNewProfileEdgeEffect = 13;

// Section names of light_apply.ini.
QString light_setting_section();
QString light_outside_section();
QString light_region_section(int region);

class LightRecord {
public:
    LightRecord() = default;
    static LightRecord of(int effect, int mode, int mode2, int r, int g, int b, int speed, int bir, int pattern,
                          int sync);
    // The lighting of a new profile: `effect` in static red at full speed and
    // brightness (the keys and mouse regions run effect 0, the edge 13).
    static LightRecord newProfile(int effect);
    // Ten texts from `offset` in key order; a missing or non-numeric text reads as 0.
    static LightRecord fromTexts(const QStringList &texts, int offset = 0);

    int raw(LightField f) const { return m_value[f]; }
    void set(LightField f, int value) { m_value[f] = value; }
    // A copy with one field set, to write a record field by field by name.
    LightRecord with(LightField f, int value) const
    {
        LightRecord r = *this;
        r.m_value[f] = value;
        return r;
    }
    bool inRange(LightField f) const;
    // The value when it is in range; otherwise logged (with the device type)
    // and `fallback` answered.
    int checked(LightField f, int fallback, int type) const;
    // field := checked(f, field): an out-of-range value leaves it as it was.
    void take(LightField f, int &field, int type) const { field = checked(f, field, type); }
    void takeColour(int &r, int &g, int &b, int type) const
    {
        take(kRed, r, type);
        take(kGreen, g, type);
        take(kBlue, b, type);
    }

    // The text the file holds for a field: decimal, the fan link as "1" or "0".
    QString text(LightField f) const;
    // The writers' group map: the one group "light" with the ten keys.
    QMap<QString, QMap<QString, QString>> groupMap() const;

    bool operator==(const LightRecord &o) const { return m_value == o.m_value; }

private:
    std::array<int, kLightFieldCount> m_value{};
};

} // namespace kv_profile

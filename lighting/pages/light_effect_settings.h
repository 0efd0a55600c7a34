#pragma once
// The lighting page's per-device effect settings and colour data, as values.
#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/light_cmd_port.h"

#include "lighting/effects/framework/effect_rows.h"

#include "core/light_record.h"
#include "core/profile_layouts.h"

#include <array>

namespace kv::pages {

using kv::effects::EffectZone;

// One effect's settings for one device type. Each effect uses the fields it
// has (static: mode, bir, sync, colour; wave: mode, speed, bir, sync, pattern;
// sound control and temperature: mode, sync, colours; and so on); the others
// keep their initial values.
struct EffectRecord {
    int mode = 0;
    int mode2 = 0;
    int bir = 4;    // brightness level 0..4
    int speed = 4;  // speed level 0..4
    bool sync = false;
    int pattern = 0;
    int r = 255;
    int g = 0;
    int b = 0;
    bool flag = false;  // the ripple record's spare flag
    ColourSet colours;  // sound control and temperature only
};

// The effect settings of every device type: per type one record per mode id
// (what the effect's panel last set for the type, which its next apply takes),
// and per zone the effect a key press runs (none until an effect that reacts
// to keys is applied). An index outside the types or the mode ids reaches a
// scratch record that nothing reads.
class EffectSettingsStore {
public:
    using EffectKind = kv::effects::EffectKind;
    using EffectZone = kv::effects::EffectZone;
    static constexpr int kModes = kv::effects::kModeIdCount;

    EffectRecord &at(int type, int modeId)
    {
        if (type < 0 || type >= kSettingTypes || modeId < 0 || modeId >= kModes) {
            m_scratch = EffectRecord{};
            return m_scratch;
        }
        return m_records[type][modeId];
    }
    const EffectRecord &at(int type, int modeId) const
    {
        static const EffectRecord kNone{};
        if (type < 0 || type >= kSettingTypes || modeId < 0 || modeId >= kModes)
            return kNone;
        return m_records[type][modeId];
    }
    // The record of an effect's zone (its row's mode id).
    EffectRecord &at(int type, EffectKind kind, EffectZone zone) { return at(type, mode_id_of(kind, zone)); }
    const EffectRecord &at(int type, EffectKind kind, EffectZone zone) const
    {
        return at(type, mode_id_of(kind, zone));
    }

    // The effect a key press runs in a zone of the type (false: none).
    bool armed(int type, EffectZone zone, EffectKind &kind) const
    {
        if (type < 0 || type >= kSettingTypes || !m_armed[type][zone_index(zone)].on)
            return false;
        kind = m_armed[type][zone_index(zone)].kind;
        return true;
    }
    bool is_armed(int type, EffectZone zone, EffectKind kind) const
    {
        EffectKind k{};
        return armed(type, zone, k) && k == kind;
    }
    void arm(int type, EffectZone zone, EffectKind kind)
    {
        if (type >= 0 && type < kSettingTypes)
            m_armed[type][zone_index(zone)] = {true, kind};
    }
    void disarm(int type, EffectZone zone)
    {
        if (type >= 0 && type < kSettingTypes)
            m_armed[type][zone_index(zone)] = {};
    }

    static constexpr int mode_id_of(EffectKind kind, EffectZone zone)
    {
        const kv::effects::EffectRow *row = kv::effects::effect_row(kind, zone);
        return row ? row->modeId : -1;
    }

private:
    struct Armed {
        bool on = false;
        EffectKind kind = EffectKind::Static;
    };
    static constexpr int zone_index(EffectZone zone) { return zone == EffectZone::Edge ? 1 : 0; }
    std::array<std::array<EffectRecord, kModes>, kSettingTypes> m_records{};
    std::array<std::array<Armed, 2>, kSettingTypes> m_armed{};
    EffectRecord m_scratch;
};

// The lighting colour of one device type.
struct LightColour {
    int r = 255;
    int g = 0;
    int b = 0;
};

constexpr int kMaxLevel = kv_profile::kMaxLightLevel;
using kv_profile::kMaxPatterns;  // saved colour patterns per device profile

inline ColourSet default_music_colours()
{
    ColourSet s;
    s.r = {255, 0, 0, 0, 255, 255};
    s.g = {0, 0, 255, 255, 255, 0};
    s.b = {255, 255, 255, 0, 0, 0};
    return s;
}

inline ColourSet default_cpu_colours()
{
    ColourSet s;
    s.r = {255, 255, 255, 255, 255, 255};
    return s;
}

// value x level x 25 / 100, multiplied first, truncated toward zero.
constexpr int scale_by_level(int value, int level) { return value * level * 25 / 100; }

} // namespace kv::pages

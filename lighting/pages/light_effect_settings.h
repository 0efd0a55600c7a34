#pragma once
// The lighting page's per-device effect settings and colour data, as values.
#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/light_cmd_port.h"

#include "core/light_record.h"
#include "core/profile_layouts.h"

#include <array>

namespace kv::pages {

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

using EffectTable = std::array<EffectRecord, kSettingTypes>;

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

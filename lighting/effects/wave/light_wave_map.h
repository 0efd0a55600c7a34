// The wave's LED groups: 21 groups per device, layout and direction, chosen by
// a map id (device type x 100 + layout x 10 + direction; the edge LEDs use
// device type x 100 + 90 + direction). Directions 0 and 1 share the
// horizontal table (group 0 the leftmost column), 2 and 3 the vertical one
// (group 0 the top row). Used groups come first; the rest are empty. An id
// without a table changes nothing; a fresh map has 21 empty groups.
#pragma once

#include "lighting/effects/maps/group_map.h"

namespace kv::effects {

constexpr int kWaveGroupCount = 21;

using WaveGroups = LedGroups;

// The 21 groups of an id, or none when the id has no table.
std::optional<WaveGroups> waveGroupsForMap(int mapId);

// Every id that has a table (for the table checks).
QVector<int> waveMapIds();

} // namespace kv::effects

class light_wave_map : public kv::effects::GroupMap {
public:
    light_wave_map();

    void set_wave_map(int mapId) { select(mapId); }
    // Group 0..20 (empty outside that range).
    QVector<int> get_map_group(int group) const { return this->group(group); }
};

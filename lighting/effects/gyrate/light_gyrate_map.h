// The spiral rainbow's LED groups: 23 groups per device, layout and zone,
// chosen by an LED map id (device type x 100 + layout x 10 + direction; the
// edge LEDs use device type x 100 + 90 + direction). The direction digit never
// changes the groups. A lookup replaces the slots its id defines and leaves
// the others; an id without groups changes nothing. A fresh map has 23 empty
// groups.
#pragma once

#include "lighting/effects/maps/group_map.h"

namespace kv::effects {

constexpr int kGyrateGroupCount = 23;

using GyrateGroups = LedGroups;

// The groups an id defines (fewer than 23 for the three-zone pads), or none.
std::optional<GyrateGroups> gyrateGroupsForMap(int mapId);

// Every id with direction digit 0 that has groups (for the table checks).
QVector<int> gyrateMapIds();

} // namespace kv::effects

class light_gyrate_map : public kv::effects::GroupMap {
public:
    light_gyrate_map();

    void set_gyrate_map(int mapId) { select(mapId); }
    // Group 0..22 (empty outside that range).
    QVector<int> get_map_group(int group) const { return this->group(group); }
};

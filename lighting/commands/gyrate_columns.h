#pragma once
// The spiral rainbow's LED groups as the column map of an external colour
// frame: the stands, pads, bungee and desks paint all 23 expanded columns,
// column c through group c.
#include "lighting/commands/wave_columns.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"

namespace kv::commands {

class GyrateColumnMap : public WaveColumnMap {
public:
    // A map id loaded before changes nothing: its groups are already there.
    void set_wave_map(int mapId) override
    {
        if (mapId == loaded_)
            return;
        map_.set_gyrate_map(mapId);
        loaded_ = mapId;
    }
    QVector<int> map_group(int column) const override { return map_.get_map_group(column); }
    int painted_columns() const override { return kExpandedColumns; }

private:
    light_gyrate_map map_;
    int loaded_ = -1;
};

} // namespace kv::commands

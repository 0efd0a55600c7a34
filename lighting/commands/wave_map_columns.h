#pragma once
// The wave's LED groups as the column map of an external colour frame: the
// keyboards and wired mice paint the 21 columns, column c through group c.
#include "lighting/commands/wave_columns.h"
#include "lighting/effects/wave/light_wave_map.h"

namespace kv::commands {

class WaveMapColumns : public WaveColumnMap {
public:
    void set_wave_map(int mapId) override { map_.set_wave_map(mapId); }
    QVector<int> map_group(int column) const override { return map_.get_map_group(column); }

private:
    light_wave_map map_;
};

} // namespace kv::commands

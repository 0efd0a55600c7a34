#pragma once
// The external colour frame: eleven colour columns from a colour-broadcast
// service, widened to the 21 columns of a wave map and painted into a frame.
#include <QVector>

#include <array>

namespace kv::commands {

constexpr int kBroadcastColumns = 11;
constexpr int kExpandedColumns = 23;
constexpr int kPaintedColumns = 21;

// One channel: even columns are the input columns, odd ones lie halfway
// between their neighbours, column 21 is input 10 and column 22 lies halfway
// from input 0 toward input 10. Missing input columns read as 0.
std::array<int, kExpandedColumns> expandWaveColumns(const QVector<int> &columns);

// Which frame slots each column of a wave map paints. The effect engine's wave
// map serves this; a command object without one paints nothing.
class WaveColumnMap {
public:
    virtual ~WaveColumnMap() = default;
    virtual void set_wave_map(int mapId) = 0;
    // The frame slots of column 0..20 of the loaded map.
    virtual QVector<int> map_group(int column) const = 0;
    // How many columns the map paints: the wave map's 21, or all 23 for a
    // map that groups every expanded column (the spiral rainbow's).
    virtual int painted_columns() const { return kPaintedColumns; }
};

} // namespace kv::commands

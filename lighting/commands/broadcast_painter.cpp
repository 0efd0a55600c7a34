/*
 * Turns three channels of broadcast colours into writes to the LED frame store. Each frame is
 * widened to the map's columns, the column map of the current layout is loaded, and the slots of
 * each column take that column's colour. One mutex covers replacing, loading and reading the map,
 * so a paint never meets a map that is being swapped.
 */
#include "lighting/commands/broadcast_painter.h"

#include "lighting/commands/command_log.h"
#include "lighting/commands/wave_map_columns.h"

#include <algorithm>

namespace kv::commands {

BroadcastPainter::BroadcastPainter(const CommandDescriptor &desc, LedFrameStore &frame,
                                   const DeviceContextCell &context)
    : m_desc(desc), m_frame(frame), m_context(context)
{
    if (m_desc.waveMapBase >= 0)
        m_map = std::make_unique<WaveMapColumns>();
}

void BroadcastPainter::set_wave_column_map(std::unique_ptr<WaveColumnMap> map)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map = std::move(map);
}

void BroadcastPainter::load_wave_map()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    load_locked();
}

void BroadcastPainter::load_locked()
{
    if (!m_map || m_desc.waveMapBase < 0)
        return;
    // With a base of 30 and layout 2 the map number is 30 + 10 * 2 = 50.
    const int layout = m_desc.waveMapFollowsLayout ? m_context.get().keyboardLayout : 0;
    m_map->set_wave_map(m_desc.waveMapBase + 10 * layout);
}

void BroadcastPainter::mode_wave_left(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue)
{
    if (m_desc.waveMapBase < 0)
        return;
    const auto r = expandWaveColumns(red);
    const auto g = expandWaveColumns(green);
    const auto b = expandWaveColumns(blue);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_map) {
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "has no wave map: broadcast frame dropped";
        return;
    }
    // Loaded for each frame, so a new layout or a swapped map counts from the next frame on. The
    // mutex is already held, and load_wave_map would lock it a second time.
    load_locked();
    // The map's own count is bounded here so that the column index stays below kExpandedColumns.
    const int columns = std::clamp(m_map->painted_columns(), 0, kExpandedColumns);
    for (int column = 0; column < columns; ++column) {
        for (int slot : m_map->map_group(column))
            m_frame.set(slot, r[column], g[column], b[column]);
    }
}

} // namespace kv::commands

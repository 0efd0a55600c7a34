#pragma once
// Paints the external colour frame of a colour-broadcast service into the LED
// frame: eleven columns per channel, widened to the wave map's columns and
// set slot by slot through the column map of the current layout (the wave's
// groups, or the model's own). Nothing is sent: the frame timer carries it.
//
// Threads: the map is swapped and read under one lock; any thread may paint.
#include "lighting/commands/command_descriptor.h"
#include "lighting/commands/device_context.h"
#include "lighting/commands/led_frame_store.h"
#include "lighting/commands/wave_columns.h"

#include <QVector>

#include <memory>
#include <mutex>

namespace kv::commands {

class BroadcastPainter {
public:
    // A model with an external colour frame (waveMapBase >= 0) starts with
    // the wave's groups. The descriptor, the frame and the context outlive
    // the painter.
    BroadcastPainter(const CommandDescriptor &desc, LedFrameStore &frame, const DeviceContextCell &context);
    BroadcastPainter(const BroadcastPainter &) = delete;
    BroadcastPainter &operator=(const BroadcastPainter &) = delete;

    // Paints one frame of broadcast colours (three channels of 11 columns);
    // sends nothing. Dropped, logged, on a model without a map.
    void mode_wave_left(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue);
    void set_wave_column_map(std::unique_ptr<WaveColumnMap> map);
    // Loads the external frame's map of the current layout into the column map.
    void load_wave_map();

private:
    void load_locked();

    const CommandDescriptor &m_desc;
    LedFrameStore &m_frame;
    const DeviceContextCell &m_context;
    std::unique_ptr<WaveColumnMap> m_map;
    std::mutex m_mutex;
};

} // namespace kv::commands

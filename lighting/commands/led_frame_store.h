#pragma once
// The LED frame of a command object: red, green and blue per slot, written by
// the colour slots and by whole computed frames on any thread and read by the
// sender as a snapshot, all under one mutex. A slot outside the frame is
// dropped.
#include "lighting/commands/frame_layout.h"

#include "lighting/effects/framework/effect_types.h"

#include <QMutex>

#include <vector>

namespace kv::commands {

// A copy of the whole frame, taken at one moment.
struct FrameSnapshot {
    std::vector<int> rgb;  // slot s at 3s, 3s+1, 3s+2

    int size() const { return static_cast<int>(rgb.size() / 3); }
    int red(int slot) const { return rgb[3 * slot]; }
    int green(int slot) const { return rgb[3 * slot + 1]; }
    int blue(int slot) const { return rgb[3 * slot + 2]; }
};

class LedFrameStore {
public:
    explicit LedFrameStore(int slotCount);

    int size() const { return m_slots; }
    // False (and nothing stored) for a slot outside the frame.
    bool set(int slot, int r, int g, int b);
    // Stores a whole computed frame under one lock; answers how many of its
    // LEDs lay outside the frame (dropped).
    int store(const QVector<kv::effects::LedColour> &leds);
    // Paints every slot of the range that lies inside the frame.
    void fill(const SlotRange &range, int r, int g, int b);
    void snapshot(FrameSnapshot &out) const;
    FrameSnapshot snapshot() const;

private:
    const int m_slots;
    mutable QMutex m_mutex;
    std::vector<int> m_rgb;
};

} // namespace kv::commands

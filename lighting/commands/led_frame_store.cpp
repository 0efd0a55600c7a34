/*
 * Guards one flat array of three ints per slot, so writers and snapshot readers never see a
 * half-written colour. The slot count is fixed at construction, which lets range checks run before
 * the lock is taken.
 */
#include "lighting/commands/led_frame_store.h"

#include <algorithm>

namespace kv::commands {

LedFrameStore::LedFrameStore(int slotCount)
    : m_slots(std::max(slotCount, 0)), m_rgb(static_cast<size_t>(m_slots) * 3, 0)
{
}

bool LedFrameStore::set(int slot, int r, int g, int b)
{
    if (slot < 0 || slot >= m_slots)
        return false;
    QMutexLocker lock(&m_mutex);
    int *p = m_rgb.data() + 3 * slot;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    return true;
}

int LedFrameStore::store(const QVector<kv::effects::LedColour> &leds)
{
    int dropped = 0;
    QMutexLocker lock(&m_mutex);
    for (const kv::effects::LedColour &c : leds) {
        if (c.led < 0 || c.led >= m_slots) {
            ++dropped;
            continue;
        }
        int *p = m_rgb.data() + 3 * c.led;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    return dropped;
}

void LedFrameStore::fill(const SlotRange &range, int r, int g, int b)
{
    const int first = std::max(range.first, 0);
    // Clamping to 100 slots turns -5..200 into 0..99; a range wholly outside leaves first above
    // last and paints nothing.
    const int last = std::min(range.last, m_slots - 1);
    QMutexLocker lock(&m_mutex);
    for (int slot = first; slot <= last; ++slot) {
        int *p = m_rgb.data() + 3 * slot;
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
}

void LedFrameStore::snapshot(FrameSnapshot &out) const
{
    QMutexLocker lock(&m_mutex);
    out.rgb = m_rgb;
}

FrameSnapshot LedFrameStore::snapshot() const
{
    // Takes no lock here, since the overload called next locks the same mutex.
    FrameSnapshot s;
    snapshot(s);
    return s;
}

} // namespace kv::commands

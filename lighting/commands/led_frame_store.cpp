#include "lighting/commands/led_frame_store.h"

#include <algorithm>

namespace kv::commands {

LedFrameStore::LedFrameStore(int slots) : m_slots(std::max(slots, 0)), m_rgb(static_cast<size_t>(m_slots) * 3, 0) {}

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

void LedFrameStore::fill(const SlotRange &range, int r, int g, int b)
{
    const int first = std::max(range.first, 0);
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
    FrameSnapshot s;
    snapshot(s);
    return s;
}

} // namespace kv::commands

/*
 * Sorts reported frames into those to paint now and those that can wait. arrive() gathers the
 * slots and compares their colours with the last painted ones; after true the caller must call
 * paint(), which empties the gathered list and records what was shown. After false, either the
 * next frame or the timer's callback leads to that paint.
 */
#include "lighting/pages/picture_pace.h"

#include <algorithm>
#include <cstdlib>

namespace kv::pages {

PicturePace::PicturePace(std::function<void()> due)
    : m_due(std::move(due)), m_painted(kSlots, 0), m_pending(kSlots, false)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(kWaitAtMostMs);
    QObject::connect(&m_wait, &QTimer::timeout, [this] {
        if (m_due)
            m_due();
    });
}

void PicturePace::reset()
{
    m_wait.stop();
    m_waiting = false;
    // A slot is pending exactly while it is in m_order, so clearing the listed ones clears them
    // all.
    for (int slot : m_order)
        m_pending[std::size_t(slot)] = false;
    m_order.clear();
    std::fill(m_painted.begin(), m_painted.end(), 0);
}

bool PicturePace::seen_apart(int slot, QRgb colour) const
{
    const QRgb shown = m_painted[std::size_t(slot)];
    // qRgb() sets alpha to 255, so even painted black differs from the cleared 0.
    if (qAlpha(shown) == 0)
        return true;
    // The limit itself still waits: from red 100, 116 may wait and 117 may not.
    return std::abs(qRed(shown) - qRed(colour)) > kUnseenStep || std::abs(qGreen(shown) - qGreen(colour)) > kUnseenStep ||
           std::abs(qBlue(shown) - qBlue(colour)) > kUnseenStep;
}

bool PicturePace::arrive(int type, const kv::effects::PictureFrame &frame)
{
    if (type != m_type) {
        reset();
        m_type = type;
    }
    bool apart = false;
    for (const kv::effects::PictureColour &c : frame.leds) {
        if (c.slot < 0 || c.slot >= kSlots)
            continue;
        if (!m_pending[std::size_t(c.slot)]) {
            m_pending[std::size_t(c.slot)] = true;
            m_order.push_back(c.slot);
        }
        apart = apart || seen_apart(c.slot, qRgb(c.r, c.g, c.b));
    }
    if (apart || m_waiting)
        return true;
    // Nothing a person would see apart: it waits for the next frame.
    m_waiting = true;
    m_wait.start();
    return false;
}

void PicturePace::paint(const std::function<QRgb(int)> &led)
{
    m_wait.stop();
    m_waiting = false;
    for (int slot : m_order) {
        m_pending[std::size_t(slot)] = false;
        m_painted[std::size_t(slot)] = led(slot);
    }
    m_order.clear();
}

} // namespace kv::pages

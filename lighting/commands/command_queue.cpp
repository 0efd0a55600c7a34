/*
 * Writes raw reports in the order they were asked for and holds them back while a pause runs. With
 * the timer idle, push and pause act at once; otherwise they append to one deque, which the
 * timeout drains up to the next pause entry.
 */
#include "lighting/commands/command_queue.h"

#include <QTimer>

namespace kv::commands {

CommandQueue::CommandQueue(Writer write, QObject *parent)
    : QObject(parent), m_write(std::move(write)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CommandQueue::end_pause);
}

bool CommandQueue::pausing() const { return m_timer->isActive(); }

void CommandQueue::push(const QByteArray &report)
{
    if (pausing())
        m_waiting.push_back({report, 0});
    else
        run({report, 0});
}

void CommandQueue::pause(int ms)
{
    if (ms <= 0)
        return;
    if (pausing())
        m_waiting.push_back({QByteArray(), ms});
    else
        run({QByteArray(), ms});
}

void CommandQueue::run(const Entry &entry)
{
    if (entry.pauseMs > 0)
        m_timer->start(entry.pauseMs);
    else
        m_write(entry.report);
}

void CommandQueue::end_pause()
{
    // Needed when the slot is called before the timeout: the loop below runs only once pausing()
    // is false.
    m_timer->stop();
    while (!pausing() && !m_waiting.empty()) {
        // A copy, because pop_front destroys the front entry.
        const Entry next = m_waiting.front();
        m_waiting.pop_front();
        run(next);
    }
}

} // namespace kv::commands

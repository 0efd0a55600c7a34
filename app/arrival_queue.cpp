/*
 * Runs posted callbacks in order from a single one-shot timer that is set for the front entry
 * alone, so a short wait posted behind a long one runs after it.
 */
#include "app/arrival_queue.h"

#include <QTimer>

arrival_queue::arrival_queue(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &arrival_queue::run_due);
}

void arrival_queue::post(int waitMs, std::function<void()> work)
{
    m_entries.push_back(Entry{QDeadlineTimer(qMax(0, waitMs), Qt::PreciseTimer), std::move(work)});
    if (!m_running)
        arm();
}

void arrival_queue::arm()
{
    if (m_entries.empty()) {
        m_timer->stop();
        return;
    }
    m_timer->start(static_cast<int>(qMax<qint64>(0, m_entries.front().due.remainingTime())));
}

void arrival_queue::run_due()
{
    // Work may post more work: run in order, one at a time.
    m_running = true;
    while (!m_entries.empty() && m_entries.front().due.hasExpired()) {
        // The callback is taken out and its entry popped before it runs, so a post() from inside
        // it just appends, and the arm() after the loop covers the new entry.
        std::function<void()> work = std::move(m_entries.front().work);
        m_entries.pop_front();
        work();
    }
    m_running = false;
    arm();
}

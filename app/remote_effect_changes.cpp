/*
 * Queues effect changes and hands them to the apply callback from a single-shot timer. change()
 * files one and schedule() arms the timer; apply_due() sends what is due, keeps the rest and arms
 * it again, while flush() ignores the spacing. Both end in apply(), which restarts the clock per
 * type that wait_of() reads.
 */
#include "app/remote_effect_changes.h"

#include "lighting/effects/framework/effect_rows.h"

#include <algorithm>
#include <limits>
#include <utility>

remote_effect_changes::remote_effect_changes(Apply apply, Period period, QObject *parent)
    : QObject(parent), m_apply(std::move(apply)), m_period(std::move(period))
{
    m_due.setSingleShot(true);
    m_due.setTimerType(Qt::PreciseTimer);
    connect(&m_due, &QTimer::timeout, this, &remote_effect_changes::apply_due);
}

void remote_effect_changes::change(int type, int id)
{
    const bool edge = kv::effects::is_edge_mode_id(id);
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).type == type && m_waiting.at(i).edge == edge) {
            // The replacement joins the end of the queue, so A, B, then a new A is applied as B,
            // A.
            m_waiting.remove(i);
            break;
        }
    }
    m_waiting.append({type, edge, id});
    schedule();
}

qint64 remote_effect_changes::wait_of(int type) const
{
    const int period = m_period ? m_period(type) : 0;
    const auto last = m_applied.constFind(type);
    if (period <= 0 || last == m_applied.cend())
        return 0;
    // With a period of 16 ms, 10 ms after the last apply gives 6; 20 ms after gives 0, not -4,
    // because apply_due() tests for exactly 0.
    return std::max<qint64>(0, period - last->elapsed());
}

void remote_effect_changes::schedule()
{
    if (m_waiting.isEmpty()) {
        m_due.stop();
        return;
    }
    // Starting from the largest int keeps the cast below in range.
    qint64 wait = std::numeric_limits<int>::max();
    for (const Change &c : qAsConst(m_waiting))
        wait = std::min(wait, wait_of(c.type));
    // A timer already set for as soon or sooner stays.
    if (m_due.isActive() && m_due.remainingTime() <= wait)
        return;
    m_due.start(int(wait));
}

void remote_effect_changes::apply_due()
{
    QVector<Change> due;
    QVector<Change> later;
    for (const Change &c : qAsConst(m_waiting))
        (wait_of(c.type) == 0 ? due : later).append(c);
    m_waiting = later;
    apply(due);
    schedule();
}

void remote_effect_changes::flush()
{
    m_due.stop();
    apply(std::exchange(m_waiting, {}));
}

void remote_effect_changes::apply(const QVector<Change> &changes)
{
    // Taken before: an apply that gives rise to a new change queues it anew.
    for (const Change &c : changes)
        m_applied[c.type].start();
    for (const Change &c : changes)
        m_apply(c.type, c.id);
}

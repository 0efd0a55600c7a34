#include "app/remote_effect_changes.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QTimer>

#include <utility>

remote_effect_changes::remote_effect_changes(Apply apply, QObject *parent)
    : QObject(parent), m_apply(std::move(apply))
{
}

void remote_effect_changes::change(int type, int id)
{
    const bool edge = kv::effects::is_edge_mode_id(id);
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).type == type && m_waiting.at(i).edge == edge) {
            m_waiting.remove(i);
            break;
        }
    }
    m_waiting.append({type, edge, id});
    if (std::exchange(m_scheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        flush();
    });
}

void remote_effect_changes::flush()
{
    // Taken first: an apply that gives rise to a new change queues it anew.
    const QVector<Change> waiting = std::exchange(m_waiting, {});
    for (const Change &c : waiting)
        m_apply(c.type, c.id);
}

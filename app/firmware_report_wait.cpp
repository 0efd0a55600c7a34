/*
 * Keeps a timer slot per device type, filled on the type's first start, so starting or stopping
 * one wait leaves the others running.
 */
#include "app/firmware_report_wait.h"

#include <QTimer>

// A negative wait becomes 0, which times out as soon as the event loop runs.
firmware_report_wait::firmware_report_wait(int waitMs, QObject *parent)
    : QObject(parent), m_waitMs(qMax(0, waitMs))
{
}

void firmware_report_wait::start(int type)
{
    if (!kv_catalogue::is_device_type(type))
        return;
    QTimer *&timer = m_timers[static_cast<size_t>(type)];
    // Made and connected once, then reused, so repeated starts don't add connections that would
    // emit overdue several times.
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, type] { emit overdue(type); });
    }
    timer->start(m_waitMs);
}

void firmware_report_wait::stop(int type)
{
    if (kv_catalogue::is_device_type(type) && m_timers[static_cast<size_t>(type)])
        m_timers[static_cast<size_t>(type)]->stop();
}

bool firmware_report_wait::is_waiting(int type) const
{
    return kv_catalogue::is_device_type(type) && m_timers[static_cast<size_t>(type)]
           && m_timers[static_cast<size_t>(type)]->isActive();
}

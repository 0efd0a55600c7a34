#pragma once
// How long the start-up check waits for a device's firmware version: each
// device type handed over gets its own single-shot wait, which its report (or
// its leaving) ends. A wait that runs out is reported once.
#include "core/device_catalogue.h"

#include <QObject>

#include <array>

class QTimer;

class firmware_report_wait : public QObject
{
    Q_OBJECT
public:
    firmware_report_wait(int waitMs, QObject *parent = nullptr);

    int wait_ms() const { return m_waitMs; }
    // (Re)starts the wait of a type; types outside 0..20 are ignored.
    void start(int type);
    void stop(int type);
    bool is_waiting(int type) const;

signals:
    void overdue(int type);

private:
    int m_waitMs;
    std::array<QTimer *, kv_catalogue::kTypeCount> m_timers{};
};

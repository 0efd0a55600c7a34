/*
 * Callers and the reader thread meet in two flags under one mutex: request() sets m_pending, the
 * destructor sets m_quit, and both wake the loop in run(). The source is read with the mutex
 * released, so a slow reading does not hold up request().
 */
#include "lighting/pages/get_hwinfo.h"

#include <QDebug>

GetHWiNFO::GetHWiNFO(std::shared_ptr<kv::TemperatureSource> source, QObject *parent)
    : QThread(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("GetHWiNFO"));
}

GetHWiNFO::~GetHWiNFO()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    wait();
}

void GetHWiNFO::request()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit)
            return;
        m_pending = true;
    }
    if (!isRunning())
        start();
    m_wake.notify_one();
}

void GetHWiNFO::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_pending; });
        if (m_quit)
            return;
        // Cleared before the read, not after: a request that comes during the reading sets it
        // again and gets a reading of its own.
        m_pending = false;
        lock.unlock();
        read_once();
        lock.lock();
    }
}

void GetHWiNFO::read_once()
{
    if (!m_source)
        return;
    const std::optional<int> celsius = m_source->read_max_celsius();
    if (!celsius) {
        if (!m_reportedMissing.exchange(true))
            qInfo() << "GetHWiNFO: processor temperature not available (no readable hwmon processor sensor)";
        return;
    }
    emit done(*celsius);
}

// A clock for tests: pauses return at once, reply waits end as soon as the
// reply is there (or after a short real time), and every request is recorded.
#pragma once

#include "updater/common/clock.h"

#include <QVector>

#include <chrono>
#include <mutex>

class FakeClock : public UpdaterClock
{
public:
    // ms is the time asked for, not the time spent. A Sleep is always recorded as satisfied.
    struct Wait
    {
        enum Kind { Sleep, Reply } kind;
        int ms;
        bool satisfied;
    };

    explicit FakeClock(int realReplyCapMs = 150) : m_cap(realReplyCapMs) {}

    void sleepMs(int ms) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waits.append({Wait::Sleep, ms, true});
        m_virtualMs += ms;
    }
    void settle() override {}
    // Really waits for the smaller of ms and the cap, but logs the full ms. With a cap of 150, an
    // unanswered 2000 ms wait ends after about 150 ms and adds 2000 to virtual time; an answered
    // one adds nothing.
    bool waitFor(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, int ms,
                 const std::function<bool()> &ready) override
    {
        const bool ok = cv.wait_for(lock, std::chrono::milliseconds(std::min(ms, m_cap)), ready);
        // Taken only after the wait, so other threads can use the log meanwhile. The caller's lock
        // is held again by now, so that lock comes before m_mutex.
        std::lock_guard<std::mutex> g(m_mutex);
        m_waits.append({Wait::Reply, ms, ok});
        if (!ok)
            m_virtualMs += ms;
        return ok;
    }

    QVector<Wait> waits() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waits;
    }
    QVector<int> replyTimeouts() const
    {
        QVector<int> out;
        // Works on the copy from waits(), which locks m_mutex itself; locking here as well would
        // deadlock.
        for (const Wait &w : waits())
            if (w.kind == Wait::Reply && !w.satisfied)
                out.append(w.ms);
        return out;
    }
    long long virtualMs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_virtualMs;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waits.clear();
        m_virtualMs = 0;
    }

private:
    int m_cap;
    mutable std::mutex m_mutex;
    QVector<Wait> m_waits;
    long long m_virtualMs = 0;
};

/*
 * Sends the current colours or music level to the connected fan controllers on a worker thread.
 * The receive methods only store settings; requestSend() then starts the thread or has the running
 * one go round again, and each pass sends a copy of the newest settings. Three locks keep the
 * parts apart: m_runLock for the run state, m_settingsLock for the settings and m_tableLock for
 * the controller tables. Controllers must have been found by a scan before anything is sent to
 * them, and settings should be stored before the request that is to send them.
 */
#include "transport/fans/wirra_cmd_thread.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <set>

using kv::fans::fan_family;
using kv::fans::FanControllers;

namespace {
constexpr fan_family kFamilyOrder[] = {fan_family::wirra, fan_family::wirra108, fan_family::vendrik};
}

wirra_cmd_thread::wirra_cmd_thread(kv::HidTransport &hid, QObject *parent)
    : QThread(parent), m_hid(hid), m_fans(hid)
{
}

// Clearing m_pending lets a running loop end after its current pass instead of starting another.
// The wait is needed because a QThread must not be destroyed while it runs.
wirra_cmd_thread::~wirra_cmd_thread()
{
    {
        std::lock_guard<std::mutex> lock(m_runLock);
        m_pending = false;
    }
    wait();
}

void wirra_cmd_thread::scan(fan_family family)
{
    const auto &info = kv::fans::familyInfo(family);
    // One enumeration instead of sixteen failing opens (each of which would
    // enumerate every HID device of the machine).
    std::set<uint16_t> present;
    for (const kv::HidDeviceInfo &device : m_hid.enumerate(kv::fans::kFanVendorId, 0))
        present.insert(device.productId);
    // Taken only after the enumeration, so that sends and connection queries are not held up by
    // it.
    std::lock_guard<std::mutex> lock(m_tableLock);
    for (int i = 0; i < kv::fans::kFanControllers; ++i) {
        // The index is the offset from the family's base id: vendrik controller 3 is looked for as
        // 0x2199 + 3 = 0x219C.
        const bool listed = present.count(uint16_t(info.productIdBase + i)) > 0;
        // The other two families get their init report within fan_open, so only this one needs the
        // second step.
        if (m_fans.fan_open(family, i, listed) && family == fan_family::wirra108)
            m_fans.fan_init(i);
        qDebug().noquote() << QStringLiteral("isConnect_%1[").arg(QLatin1String(info.logName)) << i << "]"
                           << m_fans.isConnected(family, i);
    }
}

void wirra_cmd_thread::scan_sync_wirra()
{
    scan(fan_family::wirra);
}

void wirra_cmd_thread::scan_sync_wirra_108()
{
    scan(fan_family::wirra108);
}

void wirra_cmd_thread::scan_sync_wirra_Vendrik()
{
    scan(fan_family::vendrik);
}

bool wirra_cmd_thread::isConnected(fan_family family, int i) const
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    return m_fans.isConnected(family, i);
}

int wirra_cmd_thread::connectedCount() const
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    int count = 0;
    for (fan_family family : kFamilyOrder)
        for (int i = 0; i < kv::fans::kFanControllers; ++i)
            count += m_fans.isConnected(family, i) ? 1 : 0;
    return count;
}

int wirra_cmd_thread::sendCount() const
{
    std::lock_guard<std::mutex> lock(m_runLock);
    return m_sends;
}

void wirra_cmd_thread::receiveSyncRGB(int mode, int count, QVector<int> r, QVector<int> g, QVector<int> b)
{
    qCDebug(lcFanReports) << "receiveSyncRGB" << QThread::currentThreadId();
    // At most the 12 LEDs of one fan; colours the arrays do not carry are dark.
    const int n = std::clamp(count, 0, kv::fans::kLedsPerFan);
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_settings.mode = mode;
    // Each colour is copied to the same place on all three fans: k = 2 sets entries 2, 14 and 26.
    // With a count below 12 the remaining entries keep their earlier colours, and a negative count
    // changes only the mode.
    for (int k = 0; k < n; ++k) {
        for (int fan = 0; fan < 3; ++fan) {
            const std::size_t led = std::size_t(k + fan * kv::fans::kLedsPerFan);
            m_settings.frame.red[led] = r.value(k);
            m_settings.frame.green[led] = g.value(k);
            m_settings.frame.blue[led] = b.value(k);
        }
    }
}

void wirra_cmd_thread::receiveSyncSingleRGB(int mode, int r, int g, int b)
{
    qCDebug(lcFanReports) << "receiveSyncSingleRGB" << QThread::currentThreadId();
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_settings.mode = mode;
    m_settings.frame.red.fill(r);
    m_settings.frame.green.fill(g);
    m_settings.frame.blue.fill(b);
}

void wirra_cmd_thread::receiveSyncMusicRGB(int mode, int type, int level)
{
    qCDebug(lcFanReports) << "receiveSyncMusicRGB" << QThread::currentThreadId();
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_settings.mode = mode;
    m_settings.musicType = type;
    m_settings.musicLevel = level;
}

// Requests are merged: several that arrive during one pass lead to just one more pass, which sends
// the settings stored last.
void wirra_cmd_thread::requestSend()
{
    std::lock_guard<std::mutex> lock(m_runLock);
    m_pending = true;
    if (m_active)
        return;  // the running send goes round once more
    m_active = true;
    // start() does nothing on a thread that is still running, so the old run must be over first.
    // Waiting with m_runLock held does not deadlock, since run() clears m_active under this lock
    // and does not take it again before returning.
    wait();  // a run() that has just decided to end
    start(QThread::InheritPriority);
}

void wirra_cmd_thread::run()
{
    for (;;) {
        {
            // Testing m_pending and clearing m_active happen under one lock. Otherwise a request
            // could slip in between, still see m_active set and never be sent.
            std::lock_guard<std::mutex> lock(m_runLock);
            if (!m_pending) {
                m_active = false;
                return;
            }
            // Cleared before sending, so a request made during sendOnce() sets it again and causes
            // another pass.
            m_pending = false;
            ++m_sends;
        }
        sendOnce();
    }
}

void wirra_cmd_thread::sendOnce()
{
    Settings settings;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        // Working on a copy means the receive methods wait only for this assignment, not for the
        // HID traffic below.
        settings = m_settings;
    }
    // Held for the whole pass, so a scan cannot reopen a controller between two of its ports.
    std::lock_guard<std::mutex> lock(m_tableLock);
    if (settings.mode == 0) {
        for (int i = 0; i < kv::fans::kFanControllers; ++i) {
            for (fan_family family : kFamilyOrder) {
                if (!m_fans.isConnected(family, i))
                    continue;
                const int count = kv::fans::familyInfo(family).ledsPerPort;
                for (int port = 0; port < kv::fans::kFanPorts; ++port)
                    m_fans.fan_send_frame(family, i, port, count, settings.frame);
            }
        }
    } else if (settings.mode == 1) {
        for (fan_family family : kFamilyOrder) {
            QVector<int> ports;
            for (int i = 0; i < kv::fans::kFanControllers; ++i)
                if (m_fans.isConnected(family, i))
                    for (int port = 0; port < kv::fans::kFanPorts; ++port)
                        ports << kv::fans::fan_port_code(i, port);
            m_fans.fan_load_music_template(family, ports);
            m_fans.fan_send_music(family, ports, settings.musicType, settings.musicLevel);
        }
    }
}

bool wirra_cmd_thread::waitForIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Let starts already queued into the object's event thread arrive first.
        QThread *home = thread();
        // A blocking call into the caller's own thread would deadlock, and a thread that has ended
        // would not run it, so both cases skip this step.
        if (home && home != QThread::currentThread() && home->isRunning())
            QMetaObject::invokeMethod(this, [] {}, Qt::BlockingQueuedConnection);
        {
            std::lock_guard<std::mutex> lock(m_runLock);
            if (!m_active && !m_pending)
                return true;
        }
        // The end of one run is not yet proof of idleness, as a new request may have come in, so
        // the loop checks the flags again until the deadline passes.
        if (!wait(deadline) || deadline.hasExpired())
            return false;
    }
}

/*
 * Stands in for the HID layer with in-memory nodes, each holding a collection's info, a handler
 * and weak links to the queues of its open connections. A write passes from the connection through
 * the backend to the node's handler, while sendInput puts a report into the queue of each matching
 * reader, where read picks it up. Hotplug and power events reach watchers through queues of their
 * own. m_mutex guards the nodes, watchers and recorded writes; where a queue's mutex is needed
 * too, m_mutex is taken first.
 */
#include "tests/updater/sim/fake_hid_backend.h"

#include "updater/hid/hid_device_access.h"

#include <chrono>
#include <cstring>

// One per open connection. The connection owns it and the node refers to it weakly, so closing a
// connection needs no call to the backend. gone is set on unplug and never cleared: a replugged
// device has to be opened again.
struct FakeHidBackend::Queue
{
    HidCollectionInfo info;
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<QByteArray> reports;
    bool gone = false;
};

struct FakeHidBackend::WatchQueue
{
    std::mutex mutex;
    std::condition_variable cv;
    QVector<HidHotplugEvent> events;
};

class FakeConnection : public HidConnection
{
public:
    FakeConnection(std::shared_ptr<FakeHidBackend> backend, std::shared_ptr<FakeHidBackend::Queue> q)
        : m_backend(std::move(backend)), m_queue(std::move(q))
    {
    }
    // Returns -1 once the device is gone, 0 on timeout, otherwise the number of bytes copied.
    // Removal is tested first, so reports still queued at unplug are not delivered.
    int read(uint8_t *buffer, int capacity, int timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(m_queue->mutex);
        m_queue->cv.wait_for(lock, std::chrono::milliseconds(m_backend->cappedWait(timeoutMs)),
                             [this] { return m_queue->gone || !m_queue->reports.empty(); });
        if (m_queue->gone)
            return -1;
        if (m_queue->reports.empty())
            return 0;
        const QByteArray r = m_queue->reports.front();
        m_queue->reports.pop_front();
        // The report has already left the queue, so whatever exceeds capacity is lost rather than
        // kept for the next read.
        const int n = std::min(capacity, int(r.size()));
        std::memcpy(buffer, r.constData(), size_t(n));
        return n;
    }
    bool write(const QByteArray &report, int) override { return m_backend->write(m_queue, report); }

private:
    std::shared_ptr<FakeHidBackend> m_backend;
    std::shared_ptr<FakeHidBackend::Queue> m_queue;
};

class FakeWatcher : public HidHotplugWatcher
{
public:
    FakeWatcher(std::shared_ptr<FakeHidBackend> backend, std::shared_ptr<FakeHidBackend::WatchQueue> q)
        : m_backend(std::move(backend)), m_q(std::move(q))
    {
    }
    // Takes all pending events in one swap, in the order they were announced; an empty result
    // means the wait timed out.
    QVector<HidHotplugEvent> wait(int timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(m_q->mutex);
        m_q->cv.wait_for(lock, std::chrono::milliseconds(m_backend->cappedWait(timeoutMs)), [this] { return !m_q->events.isEmpty(); });
        QVector<HidHotplugEvent> out;
        out.swap(m_q->events);
        return out;
    }

private:
    std::shared_ptr<FakeHidBackend> m_backend;
    std::shared_ptr<FakeHidBackend::WatchQueue> m_q;
};

QVector<HidCollectionInfo> FakeHidBackend::enumerate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<HidCollectionInfo> out;
    for (const Node &n : m_nodes)
        out.append(n.info);
    return out;
}

std::unique_ptr<HidConnection> FakeHidBackend::open(const HidCollectionInfo &c)
{
    if (refuseOpen.load())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Node &n : m_nodes) {
        // One path can carry several collections, so usage and usage page must match too. Each
        // open adds its own queue, which gives every connection its own copy of a report.
        if (n.info.path == c.path && n.info.usage == c.usage && n.info.usagePage == c.usagePage) {
            auto q = std::make_shared<Queue>();
            q->info = n.info;
            n.readers.append(q);
            ++m_opens;
            return std::make_unique<FakeConnection>(shared_from_this(), q);
        }
    }
    return nullptr;
}

std::unique_ptr<HidHotplugWatcher> FakeHidBackend::createWatcher()
{
    if (noWatcher.load())
        return nullptr;
    auto q = std::make_shared<WatchQueue>();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watchers.append(q);
    return std::make_unique<FakeWatcher>(shared_from_this(), q);
}

// Events go only to watchers that exist at this moment. One created later doesn't hear of devices
// already plugged in and has to enumerate them.
void FakeHidBackend::announce(HidHotplugEvent::Kind kind, const QString &path)
{
    // m_mutex held by the caller
    for (const auto &w : m_watchers) {
        if (auto q = w.lock()) {
            std::lock_guard<std::mutex> lock(q->mutex);
            q->events.append({kind, path});
            q->cv.notify_all();
        }
    }
}

// The handler is kept as a raw pointer and not owned, so it must outlive its use by the node. It
// may be null, in which case writes are accepted and nothing answers.
void FakeHidBackend::plug(const HidCollectionInfo &c, SimHidHandler *handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool newPath = true;
    // Checked before the node is added, or the path would always look known. A second collection
    // on the same path therefore raises no second Arrival.
    for (const Node &n : m_nodes)
        newPath = newPath && n.info.path != c.path;
    Node n;
    n.info = c;
    n.handler = handler;
    m_nodes.append(n);
    if (newPath)
        announce(HidHotplugEvent::Arrival, c.path);
}

void FakeHidBackend::unplug(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool any = false;
    // Runs backwards because remove(i) shifts the later nodes down. All collections of the path
    // go, but watchers get a single Removal; an unknown path raises none.
    for (int i = m_nodes.size() - 1; i >= 0; --i) {
        if (m_nodes[i].info.path != path)
            continue;
        any = true;
        for (const auto &w : m_nodes[i].readers) {
            if (auto q = w.lock()) {
                std::lock_guard<std::mutex> ql(q->mutex);
                q->gone = true;
                q->cv.notify_all();
            }
        }
        m_nodes.remove(i);
    }
    if (any)
        announce(HidHotplugEvent::Removal, path);
}

// Sends only the event; nodes and open connections stay as they are.
void FakeHidBackend::suspend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    announce(HidHotplugEvent::Suspend, QString());
}

void FakeHidBackend::resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    announce(HidHotplugEvent::Resume, QString());
}

// A report for which no matching connection is open is dropped, not kept for a later open.
void FakeHidBackend::sendInput(const QString &path, uint16_t usage, uint16_t usagePage, const QByteArray &report)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Node &n : m_nodes) {
        if (n.info.path != path || n.info.usage != usage || n.info.usagePage != usagePage)
            continue;
        for (const auto &w : n.readers) {
            if (auto q = w.lock()) {
                std::lock_guard<std::mutex> ql(q->mutex);
                q->reports.push_back(report);
                q->cv.notify_all();
            }
        }
    }
}

bool FakeHidBackend::write(const std::shared_ptr<Queue> &q, const QByteArray &report)
{
    SimHidHandler *handler = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        {
            std::lock_guard<std::mutex> ql(q->mutex);
            if (q->gone)
                return false;
        }
        // Recorded before the refusal check, so writes() also lists refused attempts, but not
        // those on an unplugged connection.
        m_writes.append({q->info.path, q->info.usage, report});
        if (refuseWrites.load())
            return false;
        for (const Node &n : m_nodes) {
            if (n.info.path == q->info.path && n.info.usage == q->info.usage)
                handler = n.handler;
        }
    }
    // Called after m_mutex is released, because the handler gets the backend and may answer at
    // once through sendInput, which locks m_mutex and would deadlock.
    if (handler)
        handler->onOutputReport(*this, q->info, report);
    return true;
}

QVector<RecordedWrite> FakeHidBackend::writes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

void FakeHidBackend::clearWrites()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writes.clear();
}

// The backend must live in a shared_ptr, since open and createWatcher call shared_from_this. The
// caller's copy and the installed one are the same object.
std::shared_ptr<FakeHidBackend> installFakeHidBackend()
{
    auto b = std::make_shared<FakeHidBackend>();
    HidDevice_SetBackend(b);
    return b;
}

// Usage and usage page are fixed, so a second collection on the same path needs one of them
// changed for open to tell the two apart.
HidCollectionInfo vendorCollection(const QString &path, uint16_t vid, uint16_t pid)
{
    HidCollectionInfo c;
    c.path = path;
    c.vendorId = vid;
    c.productId = pid;
    c.usage = 1;
    c.usagePage = 0xFF00;
    c.inputReportLength = 65;
    c.outputReportLength = 65;
    c.outputReportId = 0;
    return c;
}

// A HID backend whose collections are plugged and unplugged by the test and
// whose output reports go to a handler (a simulated device). Every output
// report is recorded.
#pragma once

#include "updater/hid/hid_backend.h"

#include <QMap>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class FakeHidBackend;

class SimHidHandler
{
public:
    virtual ~SimHidHandler() = default;
    // An output report written to `collection` (report id in byte 0).
    virtual void onOutputReport(FakeHidBackend &backend, const HidCollectionInfo &collection,
                                const QByteArray &report) = 0;
};

struct RecordedWrite
{
    QString path;
    uint16_t usage;
    QByteArray report;
};

class FakeHidBackend : public HidBackend, public std::enable_shared_from_this<FakeHidBackend>
{
public:
    QVector<HidCollectionInfo> enumerate() override;
    std::unique_ptr<HidConnection> open(const HidCollectionInfo &collection) override;
    std::unique_ptr<HidHotplugWatcher> createWatcher() override;

    // Adds a collection (announced to every watcher once per new path).
    void plug(const HidCollectionInfo &collection, SimHidHandler *handler);
    // Removes every collection of a path; open connections fail from now on.
    void unplug(const QString &path);
    void suspend();
    void resume();
    // Delivers an input report (report id in byte 0) to every open connection
    // of the collection.
    void sendInput(const QString &path, uint16_t usage, uint16_t usagePage, const QByteArray &report);

    QVector<RecordedWrite> writes() const;
    void clearWrites();
    int openCount() const { return m_opens.load(); }
    std::atomic<bool> refuseWrites{false};
    std::atomic<bool> refuseOpen{false};
    std::atomic<bool> noWatcher{false};
    // Reads and hot-plug waits return after at most this long (0 = as asked),
    // so that the layer's threads see a stop sooner.
    std::atomic<int> waitCapMs{0};
    int cappedWait(int ms) const
    {
        const int cap = waitCapMs.load();
        return cap > 0 ? std::min(ms, cap) : ms;
    }

    struct Queue;
    struct WatchQueue;

private:
    struct Node
    {
        HidCollectionInfo info;
        SimHidHandler *handler = nullptr;
        QVector<std::weak_ptr<Queue>> readers;
    };
    friend class FakeConnection;
    bool write(const std::shared_ptr<Queue> &q, const QByteArray &report);
    void announce(HidHotplugEvent::Kind kind, const QString &path);

    mutable std::mutex m_mutex;
    QVector<Node> m_nodes;
    QVector<std::weak_ptr<WatchQueue>> m_watchers;
    QVector<RecordedWrite> m_writes;
    std::atomic<int> m_opens{0};
};

std::shared_ptr<FakeHidBackend> installFakeHidBackend();

HidCollectionInfo vendorCollection(const QString &path, uint16_t vid, uint16_t pid);

// Runs the event loop until `ready()` holds or `ms` pass; returns ready().
template<typename Pred>
bool waitUntil(Pred ready, int ms = 5000);

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

template<typename Pred>
bool waitUntil(Pred ready, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

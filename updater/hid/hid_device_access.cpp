/*
 * Opens the HID collections that match a slot's filter and runs a reader thread for each, handing
 * the reports to the slot's callback. HidDevice_Start starts a monitor thread and opens what is
 * present; from then on that thread turns hotplug events into opened or closed devices. Both tell
 * the owner through sendNotice, which waits for the handler. A monitor's listMutex guards its
 * device list, filter, callback and owner. HidDevice_Stop takes the monitor out of its slot and
 * joins its threads, so a later start begins afresh with device id 1.
 */
#include "updater/hid/hid_device_access.h"

#include "updater/common/sync_call.h"
#include "updater/hid/hidraw_backend.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(lcUpdaterHid, "kv.updater.hid", QtWarningMsg)

namespace {

constexpr int kReadTimeoutMs = 100;   // bounds how long a reader takes to stop
constexpr int kWatchTimeoutMs = 100;  // bounds how long the monitor thread takes to stop
constexpr int kWriteTimeoutMs = 1000;

struct Entry
{
    HidCollectionInfo info;
    uint16_t deviceId = 0;
    unsigned slot = 0;
    HidReportCallback callback = nullptr;
    std::unique_ptr<HidConnection> connection;
    std::thread reader;
    std::atomic<bool> stop{false};
};
using EntryPtr = std::shared_ptr<Entry>;

struct Monitor
{
    unsigned slot = 0;
    HidDeviceFilter filter;
    HidReportCallback callback = nullptr;
    QPointer<HidNoticeOwner> owner;
    int ownerMessage = 0;

    std::shared_ptr<HidBackend> backend;
    std::thread windowThread;
    std::atomic<bool> quit{false};
    std::atomic<bool> suspended{false};
    CancelFlag cancel = makeCancelFlag();

    std::mutex listMutex; // device list and next id
    std::list<EntryPtr> devices;
    // Starts at 1 so that 0 can mean no device. A value still at 1 also tells that nothing was
    // opened since the start or the last suspend.
    int nextDeviceId = 1;

    std::mutex ioLock; // held while a write is issued
};
using MonitorPtr = std::shared_ptr<Monitor>;

struct Layer
{
    std::mutex mutex;
    std::array<MonitorPtr, kHidMaxSlots> monitors;
    std::shared_ptr<HidBackend> backend;
    int slotCount = kHidMaxSlots;
    std::atomic<int> readerPauseMs{0};
};

Layer &layer()
{
    static Layer instance;
    return instance;
}

std::shared_ptr<HidBackend> currentBackend()
{
    Layer &l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    // hidraw is the default when no backend was set before the first use. A monitor keeps the
    // backend it started with, so a later change reaches monitors started afterwards.
    if (!l.backend)
        l.backend = std::make_shared<HidrawBackend>();
    return l.backend;
}

// The monitor of a slot, created by the first operation that names it.
MonitorPtr monitorFor(unsigned slot, bool create)
{
    Layer &l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (slot >= unsigned(l.slotCount))
        return nullptr;
    if (!l.monitors[slot] && create) {
        l.monitors[slot] = std::make_shared<Monitor>();
        l.monitors[slot]->slot = slot;
    }
    return l.monitors[slot];
}

bool matches(const HidDeviceFilter &filter, const HidCollectionInfo &c)
{
    if (filter.vendorId != c.vendorId || filter.productId != c.productId)
        return false;
    const uint32_t count = std::min<uint32_t>(filter.usageCount, 10);
    for (uint32_t i = 0; i < count; ++i) {
        if (filter.pairs[i].usage == c.usage && filter.pairs[i].usagePage == c.usagePage)
            return true;
    }
    return false;
}

HidDeviceNotice noticeFor(int event, const Entry &e)
{
    HidDeviceNotice n;
    n.event = event;
    n.deviceId = e.deviceId;
    n.vendorId = e.info.vendorId;
    n.productId = e.info.productId;
    n.usage = e.info.usage;
    n.usagePage = e.info.usagePage;
    return n;
}

void sendNotice(Monitor &m, const HidDeviceNotice &notice)
{
    QPointer<HidNoticeOwner> owner;
    int message;
    {
        // Copied out under the lock, which is then released: the call below waits for the owner's
        // handler, and holding the lock would block writes on this slot meanwhile.
        std::lock_guard<std::mutex> lock(m.listMutex);
        owner = m.owner;
        message = m.ownerMessage;
    }
    if (!owner)
        return;
    invokeAndWait(
        owner.data(),
        [owner, message, notice] {
            // The owner can be destroyed before this runs, hence the second test.
            if (owner)
                owner->onHidNotice(message, notice);
        },
        m.cancel);
}

void readerLoop(Entry *e, Monitor *m)
{
    const int length = std::min(e->info.inputReportLength, kHidReportBufferSize);
    std::vector<uint8_t> raw(size_t(std::max(length, 1)) + 64);
    bool failed = true; // pause before the first attempt
    while (!e->stop.load()) {
        const int pause = layer().readerPauseMs.load();
        if (pause > 0 || failed || m->suspended.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause > 0 ? pause : 1));
            if (m->suspended.load())
                continue;
        }
        const int got = e->connection->read(raw.data(), int(raw.size()), kReadTimeoutMs);
        if (got < 0) {
            // The device is gone: its removal event closes the entry.
            qCDebug(lcUpdaterHid) << "reader of device" << e->deviceId << "stopped: read failed";
            return;
        }
        failed = false;
        if (got == 0 || !e->callback || length <= 0)
            continue;
        unsigned char report[kHidReportBufferSize];
        std::memset(report, 0, sizeof report);
        // The callback is told the declared length, not the number of bytes read: 10 bytes read
        // for a length of 64 leave bytes 10 to 63 zero, and a longer read is cut.
        std::memcpy(report, raw.data(), size_t(std::min(got, length)));
        e->callback(e->deviceId, report, length, e->slot);
    }
}

void stopReader(Entry &e)
{
    // The join can last one read time-out plus a running callback. A thread cannot join itself, so
    // this must not be reached from inside a report callback.
    e.stop.store(true);
    if (e.reader.joinable())
        e.reader.join();
}

void closeEntry(Entry &e)
{
    stopReader(e);
    e.connection.reset();
}

// Opens a matching collection and appends it to the device list. Returns the
// arrival notice to send, or nothing when it was not added.
bool addCollection(Monitor &m, const HidCollectionInfo &c, HidDeviceNotice *notice)
{
    {
        std::lock_guard<std::mutex> lock(m.listMutex);
        // The path alone does not identify a collection, as several can share one node; usage and
        // usage page complete the key.
        for (const EntryPtr &e : m.devices) {
            if (e->info.path == c.path && e->info.usage == c.usage && e->info.usagePage == c.usagePage)
                return false; // already open
        }
    }
    auto connection = m.backend->open(c);
    if (!connection)
        return false;
    auto e = std::make_shared<Entry>();
    e->info = c;
    e->connection = std::move(connection);
    e->slot = m.slot;
    std::lock_guard<std::mutex> lock(m.listMutex);
    // Checked again because the lock was free during the open, and the starting thread and the
    // monitor thread can both enumerate. On a duplicate the new connection is dropped together
    // with its entry.
    for (const EntryPtr &other : m.devices) {
        if (other->info.path == c.path && other->info.usage == c.usage && other->info.usagePage == c.usagePage)
            return false;
    }
    // Callback and id must be in place before the thread starts, since the reader uses them
    // without the lock. A callback set later does not reach this entry.
    e->callback = m.callback;
    e->deviceId = uint16_t(m.nextDeviceId);
    e->reader = std::thread(readerLoop, e.get(), &m);
    ++m.nextDeviceId;
    m.devices.push_back(e);
    *notice = noticeFor(1, *e);
    return true;
}

// Adds every present matching collection (of one path, or all when empty).
void enumerateInto(Monitor &m, const QString &onlyPath)
{
    if (m.suspended.load())
        return;
    const QVector<HidCollectionInfo> all = m.backend->enumerate();
    for (const HidCollectionInfo &c : all) {
        if (!onlyPath.isEmpty() && c.path != onlyPath)
            continue;
        HidDeviceFilter filter;
        {
            std::lock_guard<std::mutex> lock(m.listMutex);
            filter = m.filter;
        }
        if (!matches(filter, c))
            continue;
        HidDeviceNotice notice;
        if (addCollection(m, c, &notice))
            sendNotice(m, notice);
    }
}

// Closes devices (all, or those of one path); notices when asked.
void closeDevices(Monitor &m, const QString *onlyPath, bool notify)
{
    std::list<EntryPtr> taken;
    {
        std::lock_guard<std::mutex> lock(m.listMutex);
        // Entries leave the list under the lock but are stopped outside it: sendNotice takes the
        // same lock, and a join can last a whole read time-out.
        for (auto it = m.devices.begin(); it != m.devices.end();) {
            if (!onlyPath || (*it)->info.path == *onlyPath) {
                taken.push_back(*it);
                it = m.devices.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const EntryPtr &e : taken) {
        // Stopped before the notice, so no report follows the removal.
        stopReader(*e);
        if (notify)
            sendNotice(m, noticeFor(0, *e));
        closeEntry(*e);
    }
}

void handleEvent(Monitor &m, const HidHotplugEvent &ev)
{
    switch (ev.kind) {
    case HidHotplugEvent::Arrival:
        if (!m.suspended.load())
            enumerateInto(m, ev.path);
        break;
    case HidHotplugEvent::Removal:
        closeDevices(m, &ev.path, true);
        break;
    case HidHotplugEvent::Suspend:
        // Set before closing, so that new writes are refused and arrivals ignored from here on;
        // the resume enumerates everything again.
        m.suspended.store(true);
        closeDevices(m, nullptr, true);
        {
            std::lock_guard<std::mutex> lock(m.listMutex);
            m.nextDeviceId = 1;
        }
        break;
    case HidHotplugEvent::Resume:
        // The exchange makes a repeated resume, or one without a suspend, do nothing.
        if (m.suspended.exchange(false)) {
            enumerateInto(m, QString());
            bool none;
            {
                std::lock_guard<std::mutex> lock(m.listMutex);
                none = m.nextDeviceId == 1;
            }
            if (none)
                sendNotice(m, HidDeviceNotice());
        }
        break;
    }
}

void windowLoop(Monitor *m, std::shared_ptr<HidHotplugWatcher> watcher)
{
    while (!m->quit.load()) {
        const QVector<HidHotplugEvent> events = watcher->wait(kWatchTimeoutMs);
        for (const HidHotplugEvent &ev : events) {
            if (m->quit.load())
                return;
            handleEvent(*m, ev);
        }
    }
}

} // namespace

void HidDevice_SetFilter(const HidDeviceFilter &filter, unsigned slot)
{
    if (MonitorPtr m = monitorFor(slot, true)) {
        std::lock_guard<std::mutex> lock(m->listMutex);
        m->filter = filter;
    }
}

void HidDevice_SetCallback(HidReportCallback callback, unsigned slot)
{
    if (MonitorPtr m = monitorFor(slot, true)) {
        std::lock_guard<std::mutex> lock(m->listMutex);
        m->callback = callback;
    }
}

int HidDevice_Start(HidNoticeOwner *owner, int message, unsigned slot)
{
    MonitorPtr m = monitorFor(slot, true);
    if (!m)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m->listMutex);
        m->owner = owner;
        m->ownerMessage = message;
    }
    // A second start on a running slot keeps its thread, replaces the owner and looks for new
    // collections; those already open are skipped.
    if (!m->windowThread.joinable()) {
        m->backend = currentBackend();
        std::shared_ptr<HidHotplugWatcher> watcher(m->backend->createWatcher());
        if (!watcher)
            return 0;
        // Watching is set up before the enumeration, so a device plugged in between is not missed;
        // if both find it, addCollection keeps one.
        m->windowThread = std::thread(windowLoop, m.get(), watcher);
    }
    enumerateInto(*m, QString());
    int next;
    {
        std::lock_guard<std::mutex> lock(m->listMutex);
        next = m->nextDeviceId;
    }
    if (next == 1) {
        sendNotice(*m, HidDeviceNotice());
        return 0;
    }
    // This is the next free id, not a count: two collections opened on a new monitor give 3.
    return next;
}

int HidDevice_Write(int deviceId, const void *data, int length, unsigned slot)
{
    if (deviceId == 0 || length < 0 || (length > 0 && !data))
        return 0;
    MonitorPtr m = monitorFor(slot, false);
    if (!m || m->suspended.load())
        return 0;
    EntryPtr entry;
    {
        std::lock_guard<std::mutex> lock(m->listMutex);
        for (const EntryPtr &e : m->devices) {
            if (e->deviceId == deviceId) {
                entry = e;
                break;
            }
        }
    }
    if (!entry || entry->info.outputReportLength <= 1 || !entry->connection)
        return 0;
    const int outLength = entry->info.outputReportLength;
    QByteArray report(outLength, '\0');
    report[0] = char(entry->info.outputReportId);
    // The data goes in after the report id: 64 bytes fill a 65-byte report, shorter data is
    // followed by zeros, and data beyond the report is cut.
    std::memcpy(report.data() + 1, data, size_t(std::min(length, outLength - 1)));
    std::lock_guard<std::mutex> io(m->ioLock);
    return entry->connection->write(report, kWriteTimeoutMs) ? 1 : 0;
}

void HidDevice_Stop(unsigned slot)
{
    MonitorPtr m;
    {
        Layer &l = layer();
        std::lock_guard<std::mutex> lock(l.mutex);
        if (slot >= unsigned(l.slotCount))
            return;
        // Moved out under the lock, so this monitor can wind down without blocking other slots,
        // and the next call that sets up this slot gets a new one.
        m = std::move(l.monitors[slot]);
    }
    if (!m)
        return;
    m->cancel->store(true); // no notice waits for the thread that stops us
    m->quit.store(true);
    // The monitor thread ends first; otherwise a late arrival could add a device after the list
    // was emptied.
    if (m->windowThread.joinable())
        m->windowThread.join();
    closeDevices(*m, nullptr, false);
}

void HidDevice_SetBackend(std::shared_ptr<HidBackend> backend)
{
    Layer &l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.backend = std::move(backend);
}

void HidDevice_SetSlotCount(int count)
{
    Layer &l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Slots at or above the count are refused, by HidDevice_Stop too, so lower the count only
    // while those slots are stopped.
    l.slotCount = std::clamp(count, 1, kHidMaxSlots);
}

void HidDevice_SetReaderPause(int msBeforeRead)
{
    // Running readers pick up the new value on their next pass; negative values count as 0.
    layer().readerPauseMs.store(std::max(0, msBeforeRead));
}

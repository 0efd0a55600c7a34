/*
 * Plays a HID backend from memory: interfaces are added and removed by calls, input reports are
 * queued per path, and what is done to a device is logged for later inspection. One mutex guards
 * the interface list, queues, log, watchers and open count. Since record, find and present take
 * that mutex themselves, they must be called without it held. Device handlers and hot-plug
 * callbacks run outside the lock and can therefore call back into the backend. Open devices and
 * watches keep a plain pointer to the backend, which must outlive them.
 */
#include "devicelib/hidfake/fakehidbackend.h"

#include <algorithm>
#include <chrono>

namespace kvhid {

class FakeHidBackend::Device : public HidDevice {
public:
    Device(FakeHidBackend *backend, std::shared_ptr<FakeHidInterface> interface)
        : m_backend(backend), m_interface(std::move(interface))
    {
    }
    ~Device() override
    {
        // Logged before the lock is taken, because record locks the same non-recursive mutex.
        m_backend->record({FakeHidCall::Close, m_interface->info.osPath, {}});
        std::lock_guard<std::mutex> lock(m_backend->m_mutex);
        --m_backend->m_openDevices;
    }

    int sendFeatureReport(const uint8_t *data, size_t length) override
    {
        // Logged before the presence check, so a report sent to a removed interface still shows up
        // in the log although the call returns -1.
        m_backend->record({FakeHidCall::SetFeature, m_interface->info.osPath, {data, data + length}});
        if (!present())
            return -1;
        // The handler's result is passed on unchanged, which lets it simulate a failure; without a
        // handler the full length counts as sent.
        auto handler = m_interface->onSetFeature;
        return handler ? handler(data, length) : static_cast<int>(length);
    }

    int getFeatureReport(uint8_t *data, size_t length) override
    {
        // Without a handler the call succeeds with the full length and leaves the caller's buffer
        // as it was.
        int n = static_cast<int>(length);
        if (!present())
            n = -1;
        else if (auto handler = m_interface->onGetFeature)
            n = handler(data, length);
        std::vector<uint8_t> answered;
        // The log gets the answered bytes, none on failure. The copy is capped at the buffer
        // length even if the handler claims more, while the return value stays the handler's own.
        if (n > 0)
            answered.assign(data, data + std::min(length, static_cast<size_t>(n)));
        m_backend->record({FakeHidCall::GetFeature, m_interface->info.osPath, answered});
        return n;
    }

    int readInput(uint8_t *data, size_t length, int timeoutMs) override
    {
        std::vector<uint8_t> report;
        {
            std::unique_lock<std::mutex> lock(m_backend->m_mutex);
            auto &queue = m_backend->m_input[m_interface->info.osPath];
            // Removal ends the wait as well as a new report, so a reader need not sit out its
            // time-out when the interface goes away.
            const auto ready = [&] { return !queue.empty() || !presentLocked(); };
            // The wait releases the mutex, which lets pushInput and removeInterface in. A zero or
            // negative time-out only polls.
            if (!m_backend->m_inputArrived.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)), ready))
                return 0;
            // Checked before the queue is used: removal empties the queue, so front would have
            // nothing to return.
            if (!presentLocked())
                return -1;
            report = std::move(queue.front());
            queue.pop_front();
        }
        // A report longer than the buffer is cut and its rest is lost: 64 queued bytes read into 8
        // return 8, and the next read starts with the next report.
        const size_t n = std::min(length, report.size());
        std::copy(report.begin(), report.begin() + static_cast<long>(n), data);
        m_backend->record({FakeHidCall::ReadInput, m_interface->info.osPath, {data, data + n}});
        return static_cast<int>(n);
    }

    // An empty string counts as not available, just like an interface that gives no strings.
    bool getString(HidString kind, std::wstring &out) override
    {
        if (!m_interface->givesStrings)
            return false;
        switch (kind) {
        case HidString::Product: out = m_interface->info.product; break;
        case HidString::Manufacturer: out = m_interface->info.manufacturer; break;
        case HidString::Serial: out = m_interface->info.serial; break;
        }
        return !out.empty();
    }

private:
    bool present() const
    {
        std::lock_guard<std::mutex> lock(m_backend->m_mutex);
        return presentLocked();
    }
    // Needs the mutex held. It compares the object, not the path, so a device opened before a
    // removal stays gone even when a new interface is added under the same path.
    bool presentLocked() const
    {
        const auto &all = m_backend->m_interfaces;
        return std::find(all.begin(), all.end(), m_interface) != all.end();
    }

    FakeHidBackend *m_backend;
    std::shared_ptr<FakeHidInterface> m_interface;
};

class FakeHidBackend::Watch : public HidHotplugWatch {
public:
    Watch(FakeHidBackend *backend, int id) : m_backend(backend), m_id(id) {}
    // Ends the registration. It locks the mutex, which works inside a callback too because
    // notifyWatchers calls those unlocked.
    ~Watch() override
    {
        std::lock_guard<std::mutex> lock(m_backend->m_mutex);
        m_backend->m_watchers.erase(m_id);
    }

private:
    FakeHidBackend *m_backend;
    int m_id;
};

FakeHidBackend::FakeHidBackend() = default;
FakeHidBackend::~FakeHidBackend() = default;

HidCollectionCaps FakeHidBackend::collection(uint16_t usagePage, uint16_t usage, int inputButtonCaps,
                                             uint16_t featureLength, uint16_t inputLength)
{
    HidCollectionCaps caps;
    caps.usagePage = usagePage;
    caps.usage = usage;
    caps.inputButtonCaps = inputButtonCaps;
    caps.featureReportByteLength = featureLength;
    caps.inputReportByteLength = inputLength;
    caps.known = true;
    return caps;
}

// The returned object is the one held in the list and shared with open devices, so handlers set on
// it later take effect on them too. Watchers are told after the lock is released.
std::shared_ptr<FakeHidInterface> FakeHidBackend::addInterface(HidInterfaceInfo info)
{
    auto interface = std::make_shared<FakeHidInterface>(std::move(info));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_interfaces.push_back(interface);
    }
    notifyWatchers();
    return interface;
}

void FakeHidBackend::removeInterface(const std::string &osPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_interfaces.erase(std::remove_if(m_interfaces.begin(), m_interfaces.end(),
                                          [&](const auto &i) { return i->info.osPath == osPath; }),
                           m_interfaces.end());
        m_input[osPath].clear();   // readers may be waiting on this queue
    }
    // Wakes blocked readers, which then find their interface gone and return -1.
    m_inputArrived.notify_all();
    notifyWatchers();
}

std::shared_ptr<FakeHidInterface> FakeHidBackend::find(const std::string &osPath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &interface : m_interfaces)
        if (interface->info.osPath == osPath)
            return interface;
    return nullptr;
}

// Does not ask whether the interface exists: a report pushed early waits under its path for
// whichever device reads there first.
void FakeHidBackend::pushInput(const std::string &osPath, std::vector<uint8_t> report)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_input[osPath].push_back(std::move(report));
    }
    m_inputArrived.notify_all();
}

size_t FakeHidBackend::pendingInput(const std::string &osPath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looks up with find, since indexing would add an empty queue for an unknown path.
    auto found = m_input.find(osPath);
    return found == m_input.end() ? 0 : found->second.size();
}

std::vector<FakeHidCall> FakeHidBackend::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Returns the reports in call order; an empty path selects those of all interfaces. Attempts on
// removed interfaces are included.
std::vector<std::vector<uint8_t>> FakeHidBackend::featureReportsSent(const std::string &osPath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::vector<uint8_t>> sent;
    for (const FakeHidCall &call : m_calls)
        if (call.kind == FakeHidCall::SetFeature && (osPath.empty() || call.osPath == osPath))
            sent.push_back(call.data);
    return sent;
}

void FakeHidBackend::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

// Raised by open and lowered when a device is destroyed, so a value above 0 after the work is done
// points to a device still held.
int FakeHidBackend::openDevices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openDevices;
}

bool FakeHidBackend::init()
{
    return initResult;
}

std::vector<HidInterfaceInfo> FakeHidBackend::enumerate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HidInterfaceInfo> nodes;
    for (const auto &interface : m_interfaces)
        nodes.push_back(interface->info);
    return nodes;
}

std::unique_ptr<HidDevice> FakeHidBackend::open(const std::string &osPath)
{
    // A missing interface and one marked not openable fail alike, with a log entry and null.
    // Several devices may be open on one interface at once.
    std::shared_ptr<FakeHidInterface> interface = find(osPath);
    if (!interface || !interface->openable) {
        record({FakeHidCall::OpenFailed, osPath, {}});
        return nullptr;
    }
    record({FakeHidCall::Open, osPath, {}});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_openDevices;
    }
    return std::make_unique<Device>(this, interface);
}

std::unique_ptr<HidHotplugWatch> FakeHidBackend::watchHotplug(std::function<void()> changed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each watch gets its own number, by which its destructor removes just that callback. Dropping
    // the returned pointer therefore ends the watch at once.
    const int id = m_nextWatch++;
    m_watchers.emplace(id, std::move(changed));
    return std::make_unique<Watch>(this, id);
}

void FakeHidBackend::record(FakeHidCall call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void FakeHidBackend::notifyWatchers()
{
    // The callbacks are copied under the lock and run after it, on the thread that added or
    // removed the interface. Called under the lock, one that enumerates would deadlock.
    std::vector<std::function<void()>> watchers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &entry : m_watchers)
            watchers.push_back(entry.second);
    }
    for (const auto &watcher : watchers)
        watcher();
}

} // namespace kvhid

/*
 * Routes HID reports to in-memory devices by path. setFeature records the report and then passes
 * it to the device's take, or answers directly for a sink, while getFeature lets the device's
 * answer fill the caller's buffer. Paths must be registered first, since an unknown one gives
 * OpenFailed and leaves no record. The record is read under the mutex, so a test can poll sent()
 * while another thread sends. The delay, the sink refusal and the interface list are set without
 * it, so they belong before any sending starts.
 */
#pragma once
// A recording HID port with simulated devices of the older family: each control
// path answers the 9-byte memory requests from its own memory, every report sent
// or read is recorded, and LED paths only record frames.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devicelib/ifvantyx/vantyxhidport.h"
#include "vantyxsimulator.h"

namespace ifvantyx::test {

struct SentReport
{
    std::wstring path;
    std::vector<std::uint8_t> bytes;
};

class FakeVantyxPort : public VantyxHidPort
{
public:
    struct Device : VantyxDeviceSim
    {
        bool refuseSets = false; // the device rejects every report sent to it
    };

    // A path that answers control reports.
    Device &addControlPath(const std::wstring &path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Creates the device on first use. Map nodes do not move, so the reference stays valid as
        // paths are added, until removePath erases this one.
        return m_devices[path];
    }
    // A path that only takes reports (LED interfaces).
    void addSinkPath(const std::wstring &path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sinks.insert(path);
    }
    void removePath(const std::wstring &path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices.erase(path);
        m_sinks.erase(path);
    }
    void addInterface(VantyxHidInterface hid) { m_interfaces.push_back(std::move(hid)); }
    void setSendDelay(std::chrono::milliseconds delay) { m_sendDelay = delay; }
    void setRefuseSinkReports(bool refuse) { m_refuseSinks = refuse; }

    std::vector<SentReport> sent() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }
    std::vector<SentReport> sentTo(const std::wstring &path) const
    {
        std::vector<SentReport> out;
        // Iterates over the copy from sent(), which takes the lock itself; locking here as well
        // would deadlock on the non-recursive mutex.
        for (const SentReport &report : sent()) {
            if (report.path == path)
                out.push_back(report);
        }
        return out;
    }
    int reads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.clear();
        m_reads = 0;
    }

    HidStatus setFeature(const std::wstring &path, const std::uint8_t *data,
                         std::size_t length) override
    {
        // Sleeps before taking the lock, so sent() stays usable meanwhile and shows the frame only
        // after the delay.
        if (m_sendDelay.count() > 0 && m_sinks.count(path))
            std::this_thread::sleep_for(m_sendDelay);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (path.empty() || (!m_devices.count(path) && !m_sinks.count(path)))
            return HidStatus::OpenFailed;
        // Recorded before any refusal is decided, so refused reports count as sent too. That is
        // how tests count retries.
        m_sent.push_back({path, std::vector<std::uint8_t>(data, data + length)});
        if (m_sinks.count(path))
            return m_refuseSinks ? HidStatus::CallFailed : HidStatus::Ok;
        Device &device = m_devices[path];
        if (device.refuseSets)
            return HidStatus::CallFailed;
        device.take(data, length);
        return HidStatus::Ok;
    }

    HidStatus getFeature(const std::wstring &path, std::uint8_t *data, std::size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_devices.find(path);
        if (it == m_devices.end())
            return HidStatus::OpenFailed;
        // Counts busy or failed answers as well; a sink path has no device and is never counted.
        ++m_reads;
        return it->second.answer(data, length) ? HidStatus::Ok : HidStatus::CallFailed;
    }

    std::vector<VantyxHidInterface> hidInterfaces() override { return m_interfaces; }

private:
    mutable std::mutex m_mutex;
    std::map<std::wstring, Device> m_devices;
    std::set<std::wstring> m_sinks;
    std::vector<VantyxHidInterface> m_interfaces;
    std::vector<SentReport> m_sent;
    int m_reads = 0;
    std::chrono::milliseconds m_sendDelay{0};
    bool m_refuseSinks = false;
};

// Pauses recorded, not waited for.
struct RecordedPauses
{
    std::vector<int> pauses;
    PauseFunction function()
    {
        // The function captures this, so the RecordedPauses object must outlive whatever holds the
        // function.
        return [this](int ms) { pauses.push_back(ms); };
    }
};

} // namespace ifvantyx::test

// The mouse's own reports (colours, buttons, profile and DPI changes,
// calibration results) and the monitor thread that reads them and ticks the
// firmware sender.
#include "devicelib/mouse/mouselibrary.h"

#include "devicelib/mouse/mousetables.h"

#include <chrono>
#include <system_error>

namespace kvmouse {
namespace {

// Four leading bytes plus 54 colour bytes, so the colour loop ends at index 57.
constexpr size_t kEventReportLength = 58;
// Longest single wait for a report, and so also about how long a stop request or a firmware start
// can go unnoticed while a device is open.
constexpr int kReadSliceMs = 200;
constexpr int kSearchRetryMs = 2000;

// Joins two bytes, low one first: 0x20, 0x03 gives 32 + 3 * 256 = 800.
int word(const uint8_t *low)
{
    return low[0] | (low[1] << 8);
}

} // namespace

// Sorts a report by its id and, for id 0x03, by the code in byte 1. Each case checks its own
// length before reading further, so a short or unknown report is dropped without effect.
void MouseLibrary::handleInputReport(const uint8_t *report, size_t length)
{
    if (!report || length < 2)
        return;
    if (report[0] == 0x07) {
        if (length < kEventReportLength)
            return;
        // The pointer is copied first, so the one tested is the one called.
        if (ColourCallback callback = m_colourCallback) {
            int colours[54];
            for (int i = 0; i < 54; ++i)
                colours[i] = report[4 + i];
            callback(colours);
        }
        return;
    }
    if (report[0] != 0x03)
        return;
    const auto need = [length](size_t bytes) { return length >= bytes; };
    switch (report[1]) {
    case 0xA2:
        if (!need(8))
            return;
        // m_currentProfile indexes the per-profile arrays in the calibration case, so an
        // out-of-range number must not be stored. The callback still gets the number as reported.
        // The lock ends with this block, before the callback runs.
        if (report[2] < kProfileCount) {
            std::lock_guard<std::mutex> state(m_stateMutex);
            m_currentProfile = report[2];
        }
        if (ProfileDpiCallback callback = m_profileDpiCallback)
            callback(report[2], report[3], word(report + 4) * 50, word(report + 6) * 50);
        break;
    case 0xA3:
        // Same callback as 0xA2 but another layout: the level is in byte 2, the two words start at
        // bytes 3 and 5, and the profile comes last.
        if (!need(8))
            return;
        if (ProfileDpiCallback callback = m_profileDpiCallback)
            callback(report[7], report[2], word(report + 3) * 50, word(report + 5) * 50);
        break;
    case 0xA5:
        if (!need(4))
            return;
        if (ButtonCallback callback = m_buttonCallback)
            callback(report[2], buttonOfIndex(report[3]));
        break;
    case 0xA7:
        if (!need(4))
            return;
        if (ClickCallback callback = m_clickCallback)
            callback(report[2], buttonOfIndex(report[3]));
        break;
    case 0xAB:
        if (!need(3))
            return;
        // Success needs the two result bytes as well; with fewer than five bytes the report
        // changes nothing and calls nobody.
        if (report[2] == 0x01 && need(5)) {
            {
                // Image and calibration record are updated under one lock so that they agree. The
                // inner block releases it before the callback, which may then call back into the
                // library without meeting a held state mutex.
                std::lock_guard<std::mutex> state(m_stateMutex);
                ProfileImage &image = m_images[m_currentProfile];
                image[offset::kCalibrationFirst] = report[3];
                image[offset::kCalibrationSecond] = report[4];
                CalibrationRecord &record = m_calibration[m_currentProfile];
                record.pairY = report[3];
                record.pairX = report[4];
                record.level = 0;
            }
            if (CalibrationCallback callback = m_calibrationCallback)
                callback(true, 0);
        } else if (report[2] == 0x02) {
            if (CalibrationCallback callback = m_calibrationCallback)
                callback(false, -1);
        }
        break;
    default:
        break;
    }
}

// Starts the thread at most once: a joinable thread means it was already started. The stop flag is
// cleared first, as a restart after stopMonitor would otherwise leave the loop at once.
void MouseLibrary::ensureMonitor()
{
    if (!m_useMonitorThread || m_monitor.joinable())
        return;
    m_monitorStop = false;
    try {
        m_monitor = std::thread([this] { monitorLoop(); });
    } catch (const std::system_error &) {
        // The library goes on without event reports and firmware ticks.
        const std::string text = m_build.monitorFailureText;
        const std::string title = m_build.monitorFailureTitle;
        CHidClient::ShowMessage(std::wstring(text.begin(), text.end()), std::wstring(title.begin(), title.end()));
    }
}

// Must be called from another thread than the monitor, since a thread cannot join itself.
void MouseLibrary::stopMonitor()
{
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the loop's check
        // of its condition and its sleep.
        std::lock_guard<std::mutex> lock(m_monitorMutex);
        m_monitorStop = true;
    }
    m_monitorWake.notify_all();
    if (m_monitor.joinable())
        m_monitor.join();
}

// On true, device is an open handle that the caller must close. On false it is left unchanged, and
// every candidate opened here has been closed again.
bool MouseLibrary::findEventDevice(CHidClient &client, HidHandle &device)
{
    // The event reports come from the collection of usage page 0x08, usage 0x4B
    // of a mouse with a release number of at least 0x2800.
    if (!client.CreateDeviceTable(m_build.vendorId, m_build.rawInputProductId, 0))
        return false;
    for (int i = 0; i < client.GetRecognizedDevices(); ++i) {
        if (client.GetDeviceVer(i) < m_build.minEventRelease)
            continue;
        HidHandle candidate = client.Open(i);
        if (candidate == kInvalidHidHandle)
            continue;
        if (client.HaveHIDUsage(candidate, 0x4B, 0x08)) {
            device = candidate;
            return true;
        }
        client.Close(candidate);
    }
    return false;
}

void MouseLibrary::monitorLoop()
{
    using Clock = std::chrono::steady_clock;
    CHidClient events(CHidClient::Revision::Current, m_backend);
    events.CreateDeviceTable(m_build.vendorId, m_build.rawInputProductId, 0);
    // Hot-plug events ask for a new search; without them the search is retried now and then.
    const bool notified = events.RegisterNotify([this](bool, const std::wstring &) {
        {
            // Locked for the same reason as in stopMonitor: the loop must not miss the request
            // just before it sleeps.
            std::lock_guard<std::mutex> lock(m_monitorMutex);
            m_rescanEvents = true;
        }
        m_monitorWake.notify_all();
    }) != 0;
    HidHandle device = kInvalidHidHandle;
    Clock::time_point nextTick = Clock::now();
    Clock::time_point nextSearch = Clock::now();
    bool wasRunning = false;
    uint8_t buffer[256];

    while (!m_monitorStop) {
        const Clock::time_point now = Clock::now();
        if (m_firmwareRunning) {
            // The first tick comes one full period after the start is noticed.
            if (!wasRunning)
                nextTick = now + std::chrono::milliseconds(m_firmwareTickMs);
            wasRunning = true;
            if (now >= nextTick) {
                firmwareTick();
                nextTick += std::chrono::milliseconds(m_firmwareTickMs);
                // Ticks missed during a slow one are skipped, not made up. With a 10 ms period, a
                // tick due at 100 that ends at 125 would set the next to 110; it is moved to 135
                // instead.
                if (nextTick < Clock::now())
                    nextTick = Clock::now() + std::chrono::milliseconds(m_firmwareTickMs);
            }
        } else {
            wasRunning = false;
        }

        // exchange clears the request before the search, so a plug event during the search causes
        // another one. While a device is open the flag is not touched and stays set for later.
        if (device == kInvalidHidHandle && (m_rescanEvents.exchange(false) || (!notified && now >= nextSearch))) {
            findEventDevice(events, device);
            nextSearch = now + std::chrono::milliseconds(kSearchRetryMs);
        }

        int waitMs = kReadSliceMs;
        if (m_firmwareRunning) {
            const auto untilTick = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now()).count();
            // Keeps the wait between 0 and 200 ms: 350 ms to the next tick gives 200, and an
            // overdue tick at -5 gives 0.
            waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(untilTick, kReadSliceMs)));
        }
        if (device != kInvalidHidHandle) {
            const int n = events.ReadInput(device, buffer, sizeof buffer, waitMs);
            if (n > 0) {
                handleInputReport(buffer, static_cast<size_t>(n));
            } else if (n < 0) {
                // The mouse went away: look for it again.
                events.Close(device);
                device = kInvalidHidHandle;
                // Makes the next pass search at once, even when hot-plug events are available.
                m_rescanEvents = true;
            }
        } else {
            // With no device open the loop sleeps here. It wakes by time only if ticks are due or
            // searches must be retried; otherwise it sleeps until notified, so whoever sets
            // m_firmwareRunning must also notify m_monitorWake.
            std::unique_lock<std::mutex> lock(m_monitorMutex);
            if (m_firmwareRunning || !notified)
                m_monitorWake.wait_for(lock, std::chrono::milliseconds(waitMs),
                                       [this] { return m_monitorStop || m_rescanEvents; });
            else
                m_monitorWake.wait(lock, [this] { return m_monitorStop || m_rescanEvents || m_firmwareRunning; });
        }
    }
    if (device != kInvalidHidHandle)
        events.Close(device);
    events.UnRegisterNotify();
}

} // namespace kvmouse

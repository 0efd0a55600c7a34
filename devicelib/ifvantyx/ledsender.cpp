/*
 * Sends a frame on a detached thread while the caller waits on a condition variable. Both sides
 * hold the shared state through a shared_ptr, so whichever finishes last frees it.
 */
#include "devicelib/ifvantyx/ledsender.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "devicelib/ifvantyx/vantyxlog.h"

namespace ifvantyx {

namespace {

struct SendState
{
    std::mutex mutex;
    std::condition_variable ended;
    // Both fields are written and read under the mutex; done separates a finished send from a
    // status still at its initial value.
    bool done = false;
    HidStatus status = HidStatus::CallFailed;
};

} // namespace

int sendLedFrameOnThread(std::shared_ptr<VantyxHidPort> port, std::wstring path,
                         std::vector<std::uint8_t> report, int timeoutMs)
{
    if (!port || path.empty() || report.empty())
        return 0;
    auto state = std::make_shared<SendState>();
    try {
        std::thread([state, port, path = std::move(path), report = std::move(report)]() {
            const HidStatus status = port->setFeature(path, report.data(), report.size());
            qCDebug(lcVantyxReports) << "LED frame" << QString::fromStdWString(path) << report.size()
                                     << "bytes, status" << static_cast<int>(status);
            std::lock_guard<std::mutex> lock(state->mutex);
            state->status = status;
            state->done = true;
            state->ended.notify_all();
        }).detach();
    } catch (const std::system_error &error) {
        // Starting a thread can throw when the system has no resources left; that becomes a plain
        // 0.
        qCWarning(lcVantyx) << "LED frame: cannot start the sender thread:" << error.what();
        return 0;
    }
    std::unique_lock<std::mutex> lock(state->mutex);
    // The predicate covers a send that finished before the wait began, as well as spurious
    // wake-ups.
    if (!state->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&state] { return state->done; })) {
        qCDebug(lcVantyxReports) << "LED frame: the device did not take the frame within"
                                 << timeoutMs << "ms";
        // The thread is not cancelled, so the device may still take the frame after this 0.
        return 0;
    }
    return state->status == HidStatus::Ok ? 1 : 0;
}

} // namespace ifvantyx

#include "updater/common/clock.h"

#include <chrono>
#include <thread>

void SystemClock::sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::settle()
{
    // A busy wait on purpose: a sleep of 3 ms may last much longer on a loaded
    // machine, and every report of an update pays it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < end) {
    }
}

bool SystemClock::waitFor(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, int ms,
                          const std::function<bool()> &ready)
{
    return cv.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), ready);
}

SystemClock *SystemClock::instance()
{
    static SystemClock clock;
    return &clock;
}

// Time source of the updater: pauses between tries, the short settle time after
// each report and the reply waits. Tests inject a clock that records every wait.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

class UpdaterClock
{
public:
    virtual ~UpdaterClock() = default;
    // A pause between tries (blocks the calling thread).
    virtual void sleepMs(int ms) = 0;
    // The busy wait of about 3 ms that follows every command report.
    virtual void settle() = 0;
    // Waits on `cv` (with `lock` held) until `ready()` holds or `ms` have passed;
    // returns ready().
    virtual bool waitFor(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, int ms,
                         const std::function<bool()> &ready) = 0;
};

class SystemClock : public UpdaterClock
{
public:
    void sleepMs(int ms) override;
    void settle() override;
    bool waitFor(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, int ms,
                 const std::function<bool()> &ready) override;

    static SystemClock *instance();
};

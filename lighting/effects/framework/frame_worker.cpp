/*
 * Jobs run one at a time, in the order they were posted, on a thread that the first post()
 * creates. The queue and the quit flag share one mutex, which loop() gives up while a job runs.
 */
#include "lighting/effects/framework/frame_worker.h"

#include <atomic>

namespace kv::effects {

namespace {
std::atomic<int> g_threadsStarted{0};
}

FrameWorker::FrameWorker() = default;

FrameWorker::~FrameWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void FrameWorker::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Tested under the lock, so two first posts cannot both start a thread.
        if (!thread_.joinable()) {
            g_threadsStarted.fetch_add(1);
            thread_ = std::thread([this] { loop(); });
        }
    }
    wake_.notify_one();
}

void FrameWorker::loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        // Taken off the queue before unlocking, since a post() may change the deque while the job
        // runs.
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

std::shared_ptr<FrameWorker> FrameWorker::shared()
{
    static const std::shared_ptr<FrameWorker> worker = std::make_shared<FrameWorker>();
    return worker;
}

int FrameWorker::threadsStarted() { return g_threadsStarted.load(); }

} // namespace kv::effects

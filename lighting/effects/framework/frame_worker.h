// The thread frames are computed on. One worker is one persistent thread with
// a queue of jobs: a command object owns one and hands it to every frame
// computer of its controllers, so a zone's tick only queues a job and wakes
// the thread. No thread is created or started per frame; the thread starts
// with the first job, so a worker that never computes costs none (as while
// the command object streams from its own thread: its frames are computed
// there, see effect_controller.h).
//
// A computer used on its own (tests, benchmarks) shares the process's default
// worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kv::effects {

class FrameWorker {
public:
    FrameWorker();
    // Runs the jobs still queued, then joins the thread.
    ~FrameWorker();
    FrameWorker(const FrameWorker &) = delete;
    FrameWorker &operator=(const FrameWorker &) = delete;

    void post(std::function<void()> job);

    // The worker of computers that were given none.
    static std::shared_ptr<FrameWorker> shared();
    // Worker threads started in this process so far (tests hold it still
    // while an effect streams).
    static int threadsStarted();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace kv::effects

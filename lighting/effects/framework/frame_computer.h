// Frame computers. On every tick of its zone's timer a frame computer queues
// one frame on its worker (frame_worker.h: one persistent thread per command
// object); a tick that finds the previous frame still queued or running is
// dropped. A send-driven zone (effect_controller.h) has its frames computed
// on the sending thread instead (computeFor), with no timer and no worker.
//
// The frame itself is a pure function of the effect's settings and state
// (`Effect::computeFrame`). Settings and state live behind one mutex: the
// setters (GUI thread) change them under it and the frame runs under it, so a
// settings change never overlaps a frame and a frame never sees half a
// setting. The lock is held only for the computation itself (microseconds);
// the finished frame is handed over as a value after the lock is released.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/framework/frame_worker.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kv::effects {

class FrameComputerBase : public QObject {
    Q_OBJECT
public:
    explicit FrameComputerBase(QObject *parent = nullptr);
    ~FrameComputerBase() override;

    // Queues one frame on the worker, tagged with the zone generation, with
    // the frame inputs of the moment (the worker reads nothing of the process).
    // Returns false (and counts the tick as dropped) while a frame is still
    // queued or running.
    bool tick(quint64 generation);
    // Waits until no frame of this computer is queued or running; false if
    // `ms` passed first.
    bool wait(unsigned long ms = ULONG_MAX);
    bool frameInFlight() const { return busy_.load(); }
    // The worker the frames run on (the default: the process's shared one).
    // Set before the first tick.
    void setWorker(std::shared_ptr<FrameWorker> worker);

    // Computes one frame on the calling thread and returns it without
    // emitting it (tests and benchmarks; the same code path as run()).
    LedFrame computeNow();
    // Computes one frame of `generation` on the calling thread with the frame
    // inputs of the moment (a send-driven zone's frame; see effect_controller.h).
    LedFrame computeFor(quint64 generation);

    EffectZone zone() const { return zone_; }
    void setZone(EffectZone zone) { zone_ = zone; }
    quint64 droppedTicks() const { return dropped_.load(); }

    void setRandomSource(std::unique_ptr<RandomSource> random);

    // The keyboard layout the frames and the maps are drawn for (0 US, 1 UK,
    // 2 JP, 3 KR), as the controller last had it from its owner; a frame
    // takes the value of the moment it starts.
    void setKeyboardLayout(int layout) { layout_.store(layout, std::memory_order_relaxed); }
    int keyboardLayout() const { return layout_.load(std::memory_order_relaxed); }

signals:
    void frameComputed(kv::effects::LedFrame frame);

protected:
    // Fills `out` under the computer's mutex (the derived class locks).
    virtual void produceFrame(const FrameInputs &inputs, LedFrame &out) = 0;
    // Callers hold mutex_.
    RandomSource &random() { return *random_; }

    mutable QMutex mutex_;

private:
    // The inputs of the moment (this computer's layout and the process's
    // atomics), read on the thread that starts the frame: the frame itself
    // takes them as a value.
    FrameInputs inputsNow() const;
    LedFrame makeFrame(const FrameInputs &inputs, quint64 generation);
    void runFrame(const FrameInputs &inputs);

    EffectZone zone_ = EffectZone::Main;
    quint64 generation_ = 0;
    std::atomic<quint64> dropped_{0};
    std::atomic<int> layout_{0};
    std::unique_ptr<RandomSource> random_;
    std::shared_ptr<FrameWorker> worker_;
    std::atomic<bool> busy_{false};
    std::mutex doneMutex_;
    std::condition_variable done_;
};

// The frame computer of one effect. `Effect` supplies:
//   struct Settings;  struct State;
//   static void computeFrame(const Settings &, State &, const FrameInputs &,
//                            RandomSource &, LedFrame &out);
// A new effect needs only that and its setters, written with update().
template <class Effect>
class EffectComputer : public FrameComputerBase {
public:
    using Settings = typename Effect::Settings;
    using State = typename Effect::State;

    explicit EffectComputer(QObject *parent = nullptr) : FrameComputerBase(parent) {}
    // A queued frame uses the members of this class: wait for it before they
    // go. (A controller waits for its computers before deleting them, so this
    // only matters for a computer used on its own.)
    ~EffectComputer() override { wait(); }

    // Runs f(settings, state, random) under the lock.
    template <class F>
    void update(F &&f)
    {
        QMutexLocker lock(&mutex_);
        f(settings_, state_, random());
    }

    Settings settings() const
    {
        QMutexLocker lock(&mutex_);
        return settings_;
    }
    State state() const
    {
        QMutexLocker lock(&mutex_);
        return state_;
    }

protected:
    void produceFrame(const FrameInputs &inputs, LedFrame &out) override
    {
        QMutexLocker lock(&mutex_);
        Effect::computeFrame(settings_, state_, inputs, random(), out);
    }

    Settings settings_{};
    State state_{};
};

} // namespace kv::effects

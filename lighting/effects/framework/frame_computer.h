// Frame computers. A frame computer is a QThread whose run() computes exactly
// one frame and returns; the zone's timer restarts it on every tick, and a
// tick that finds the previous frame still running is dropped.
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

#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

namespace kv::effects {

class FrameComputerBase : public QThread {
    Q_OBJECT
public:
    explicit FrameComputerBase(QObject *parent = nullptr);
    ~FrameComputerBase() override;

    // Starts one frame on its own thread, tagged with the zone generation.
    // Returns false (and counts the tick as dropped) while a frame still runs.
    bool tick(quint64 generation);

    // Computes one frame on the calling thread and returns it without
    // emitting it (tests and benchmarks; the same code path as run()).
    LedFrame computeNow();

    EffectZone zone() const { return zone_; }
    void setZone(EffectZone zone) { zone_ = zone; }
    quint64 droppedTicks() const { return dropped_.load(); }

    void setRandomSource(std::unique_ptr<RandomSource> random);

signals:
    void frameComputed(kv::effects::LedFrame frame);

protected:
    void run() final;
    // Fills `out` under the computer's mutex (the derived class locks).
    virtual void produceFrame(const FrameInputs &inputs, LedFrame &out) = 0;
    // Callers hold mutex_.
    RandomSource &random() { return *random_; }

    mutable QMutex mutex_;

private:
    LedFrame makeFrame();

    EffectZone zone_ = EffectZone::Main;
    quint64 generation_ = 0;
    std::atomic<quint64> dropped_{0};
    std::unique_ptr<RandomSource> random_;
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
    // The frame thread uses the members of this class: join it before they
    // go. (A controller joins its computers before deleting them, so this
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

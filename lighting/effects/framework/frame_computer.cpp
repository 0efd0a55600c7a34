#include "lighting/effects/framework/frame_computer.h"

#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_log.h"

namespace kv::effects {

FrameComputerBase::FrameComputerBase(QObject *parent) : QObject(parent), random_(makeDefaultRandom())
{
    registerEffectTypes();
}

FrameComputerBase::~FrameComputerBase() { wait(); }

void FrameComputerBase::setWorker(std::shared_ptr<FrameWorker> worker)
{
    if (worker && !busy_.load())
        worker_ = std::move(worker);
}

bool FrameComputerBase::tick(quint64 generation)
{
    // busy_ only turns false on the worker and only turns true here, so the
    // check and the queueing cannot race.
    if (busy_.exchange(true)) {
        dropped_.fetch_add(1);
        qCDebug(lcEffectFrames) << "frame still running, tick dropped";
        return false;
    }
    generation_ = generation;
    if (!worker_)
        worker_ = FrameWorker::shared();
    worker_->post([this, inputs = inputsNow()] { runFrame(inputs); });
    return true;
}

bool FrameComputerBase::wait(unsigned long ms)
{
    std::unique_lock<std::mutex> lock(doneMutex_);
    const auto idle = [this] { return !busy_.load(); };
    if (ms == ULONG_MAX) {
        done_.wait(lock, idle);
        return true;
    }
    return done_.wait_for(lock, std::chrono::milliseconds(ms), idle);
}

FrameInputs FrameComputerBase::inputsNow() const
{
    FrameInputs inputs;
    inputs.syncAnyActive = EffectEnvironment::syncAnyActive();
    inputs.keyboardLayout = keyboardLayout();
    inputs.cpuTemperature = cpu_temperature.load(std::memory_order_relaxed);
    return inputs;
}

LedFrame FrameComputerBase::makeFrame(const FrameInputs &inputs, quint64 generation)
{
    LedFrame frame;
    frame.zone = zone_;
    frame.generation = generation;
    produceFrame(inputs, frame);
    return frame;
}

LedFrame FrameComputerBase::computeNow() { return makeFrame(inputsNow(), generation_); }

LedFrame FrameComputerBase::computeFor(quint64 generation) { return makeFrame(inputsNow(), generation); }

void FrameComputerBase::runFrame(const FrameInputs &inputs)
{
    LedFrame frame = makeFrame(inputs, generation_);
    qCDebug(lcEffectFrames) << "frame computed" << frame.leds.size() << "leds";
    emit frameComputed(frame);
    // Under the lock, so a waiter cannot miss the wake-up, and the last use
    // of this object: a waiter may delete it as soon as the lock is free.
    std::lock_guard<std::mutex> lock(doneMutex_);
    busy_.store(false);
    done_.notify_all();
}

void FrameComputerBase::setRandomSource(std::unique_ptr<RandomSource> random)
{
    if (!random)
        return;
    QMutexLocker lock(&mutex_);
    random_ = std::move(random);
}

} // namespace kv::effects

#include "lighting/effects/framework/frame_computer.h"

#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_log.h"

namespace kv::effects {

FrameComputerBase::FrameComputerBase(QObject *parent) : QThread(parent), random_(makeDefaultRandom())
{
    registerEffectTypes();
}

FrameComputerBase::~FrameComputerBase() { wait(); }

bool FrameComputerBase::tick(quint64 generation)
{
    // isRunning() only turns false on the frame thread and only turns true
    // here, so the check and the start cannot race.
    if (isRunning()) {
        dropped_.fetch_add(1);
        qCDebug(lcEffectFrames) << "frame still running, tick dropped";
        return false;
    }
    generation_ = generation;
    start();
    return true;
}

LedFrame FrameComputerBase::makeFrame()
{
    LedFrame frame;
    frame.zone = zone_;
    frame.generation = generation_;
    FrameInputs inputs;
    inputs.syncAnyActive = EffectEnvironment::syncAnyActive();
    inputs.keyboardLayout = EffectEnvironment::keyboardLayout();
    produceFrame(inputs, frame);
    return frame;
}

LedFrame FrameComputerBase::computeNow() { return makeFrame(); }

void FrameComputerBase::run()
{
    LedFrame frame = makeFrame();
    qCDebug(lcEffectFrames) << "frame computed" << frame.leds.size() << "leds";
    emit frameComputed(frame);
}

void FrameComputerBase::setRandomSource(std::unique_ptr<RandomSource> random)
{
    if (!random)
        return;
    QMutexLocker lock(&mutex_);
    random_ = std::move(random);
}

} // namespace kv::effects

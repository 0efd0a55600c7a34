#include "lighting/effects/framework/effect_controller.h"

#include "lighting/effects/framework/effect_log.h"

#include <QMetaMethod>
#include <QThread>

namespace kv::effects {

EffectController::EffectController(QObject *parent) : QObject(parent)
{
    registerEffectTypes();
}

EffectController::~EffectController()
{
    // Stop the timers so no tick starts a frame, then join any frame still
    // running before the computers' destructors begin (a frame calls into
    // the most-derived computer).
    for (Zone &z : zones_) {
        if (z.timer)
            z.timer->stop();
    }
    for (Zone &z : zones_) {
        if (z.computer)
            z.computer->wait();
    }
}

void EffectController::attachComputer(EffectZone zone, FrameComputerBase *computer)
{
    Zone &z = zones_[index(zone)];
    z.computer = computer;
    computer->setParent(this);
    computer->setZone(zone);
    z.timer = new QTimer(this);
    connect(z.timer, &QTimer::timeout, this, [this, zone] { zoneTick(zone); });
    connect(computer, &FrameComputerBase::frameComputed, this, &EffectController::onFrameComputed);
    if (worker_)
        computer->setWorker(worker_);
}

void EffectController::setFrameWorker(const std::shared_ptr<FrameWorker> &worker)
{
    worker_ = worker;
    for (Zone &z : zones_) {
        if (z.computer)
            z.computer->setWorker(worker);
    }
}

void EffectController::zoneTick(EffectZone zone)
{
    Zone &z = zones_[index(zone)];
    if (zonesPaused()) {
        if (z.timer)
            z.timer->stop();
        return;
    }
    if (z.computer)
        z.computer->tick(z.generation);
}

void EffectController::startZone(EffectZone zone, int periodMs)
{
    // The timers belong to the controller's thread; a call from elsewhere is
    // carried over to it.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone, periodMs] { startZone(zone, periodMs); }, Qt::QueuedConnection);
        return;
    }
    Zone &z = zones_[index(zone)];
    z.running = true;
    if (z.timer && !z.timer->isActive()) {
        z.periodMs = periodMs;
        if (!zonesPaused())
            z.timer->start(periodMs);
    }
}

void EffectController::setZonesPaused(bool paused)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, paused] { setZonesPaused(paused); }, Qt::QueuedConnection);
        return;
    }
    paused_ = paused;
    const bool off = zonesPaused();
    for (Zone &z : zones_) {
        if (!z.timer)
            continue;
        if (off)
            z.timer->stop();
        else if (z.running && !z.timer->isActive())
            z.timer->start(z.periodMs);
    }
    qCDebug(lcEffectFrames) << (paused ? "zones paused" : "zones resumed");
}

void EffectController::stopZone(EffectZone zone)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone] { stopZone(zone); }, Qt::QueuedConnection);
        return;
    }
    Zone &z = zones_[index(zone)];
    z.running = false;
    ++z.generation;
    if (z.timer && z.timer->isActive())
        z.timer->stop();
}

void EffectController::pauseZone(EffectZone zone)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone] { pauseZone(zone); }, Qt::QueuedConnection);
        return;
    }
    Zone &z = zones_[index(zone)];
    z.running = false;
    ++z.generation;
}

void EffectController::onFrameComputed(const LedFrame &frame)
{
    const Zone &z = zones_[index(frame.zone)];
    if (!z.running || frame.generation != z.generation) {
        qCDebug(lcEffectFrames) << "stale frame dropped, zone" << index(frame.zone);
        return;
    }
    deliverFrame(frame);
}

void EffectController::deliverFrame(const LedFrame &frame)
{
    if (frame.hasFan)
        deliverFan(frame.fanR, frame.fanG, frame.fanB);
    if (frame.hasFanFrame)
        deliverFanFrame(frame.fanFrameR, frame.fanFrameG, frame.fanFrameB, frame.fanFactors);
    if (frame.hasMusicLevels)
        deliverMusicLevels(frame.musicMode, frame.musicLevels);
    // A command object that takes whole frames connects no per-LED signal:
    // skip the per-LED emissions then.
    static const QMetaMethod mainSignal = QMetaMethod::fromSignal(&EffectController::cmd_change_signle_color);
    static const QMetaMethod edgeSignal = QMetaMethod::fromSignal(&EffectController::cmd_change_signle_color_outside);
    if (frame.zone == EffectZone::Edge) {
        if (isSignalConnected(edgeSignal)) {
            for (const LedColour &c : frame.leds)
                emit cmd_change_signle_color_outside(c.led, c.r, c.g, c.b);
        }
    } else if (isSignalConnected(mainSignal)) {
        for (const LedColour &c : frame.leds)
            emit cmd_change_signle_color(c.led, c.r, c.g, c.b);
    }
    emit frame_ready(frame);
}

void EffectController::deliverFan(int, int, int) {}
void EffectController::deliverMusicLevels(int, const QVector<int> &) {}

void EffectController::deliverFanFrame(const QVector<int> &, const QVector<int> &, const QVector<int> &,
                                       const QVector<float> &)
{
}

bool EffectController::apply(EffectZone, const EffectSettings &) { return false; }

} // namespace kv::effects

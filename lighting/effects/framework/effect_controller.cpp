/*
 * Runs an effect's zones on one of two clocks and passes on the finished frames. With timers,
 * zoneTick asks the computer for a frame, which returns through frameComputed to onFrameComputed
 * and deliverFrame. When send-driven, runDueZones computes frames on the calling thread and
 * deliverDriven splits them between that thread and the controller's. Methods that change a zone's
 * clock first move to the controller's thread, then take zonesMutex_. A zone needs attachComputer
 * before a start can give it a clock.
 */
#include "lighting/effects/framework/effect_controller.h"

#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_log.h"

#include <QMetaMethod>
#include <QThread>

#include <algorithm>

namespace kv::effects {

EffectController::EffectController(EffectKind kind, QObject *parent) : QObject(parent), kind_(kind)
{
    registerEffectTypes();
    bindRows(kind, kEffectRows, kEffectRowCount);
}

void EffectController::bindRows(EffectKind kind, const EffectRow *rows, int count)
{
    kind_ = kind;
    rows_ = {};
    for (int i = 0; i < count; ++i) {
        // The first row of a zone wins and later ones are ignored. The controller keeps pointers
        // into `rows`, so the table must outlive it.
        if (rows[i].kind == kind && !rows_[index(rows[i].zone)])
            rows_[index(rows[i].zone)] = &rows[i];
    }
}

int EffectController::rowPeriodMs(EffectZone zone, int speed) const
{
    const EffectRow *row = zoneRow(zone);
    // A zone without a row gets 0, a period that retimeZone ignores and runDueZones skips.
    return row ? period_at(row->period, speed) : 0;
}

int EffectController::rowDevicePeriodMs(EffectZone zone, int speed) const
{
    const EffectRow *row = zoneRow(zone);
    return row ? row_period_ms(*row, speed, deviceType_) : 0;
}

EffectController *make_controller(EffectKind kind, QObject *owner, const EffectRow *rows, int count)
{
    for (int i = 0; i < count; ++i) {
        if (rows[i].kind != kind || !rows[i].controllerMaker.make)
            continue;
        // The first row with a maker decides, even if it returns null. The base constructor has
        // already bound kEffectRows, so bindRows then replaces that with the caller's table.
        EffectController *c = rows[i].controllerMaker.make(owner);
        if (c)
            c->bindRows(kind, rows, count);
        return c;
    }
    return nullptr;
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
    // As children, the computer and the timer are deleted by ~QObject, after this class's
    // destructor body has stopped the timers and waited for running frames.
    computer->setParent(this);
    computer->setZone(zone);
    z.timer = new QTimer(this);
    connect(z.timer, &QTimer::timeout, this, [this, zone] { zoneTick(zone); });
    // A frame emitted on another thread is queued to the controller's thread. The zone may be
    // stopped while it waits there, which is why onFrameComputed checks it again.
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
    // The gate can close between ticks, so the timer stops itself here. The running flag stays
    // set, and an unpause or a new start brings the clock back.
    if (zonesPaused()) {
        if (z.timer)
            z.timer->stop();
        return;
    }
    if (z.computer)
        z.computer->tick(z.generation.load());
}

void EffectController::runZoneClock(Zone &z)
{
    if (driven_) {
        // A zone started again at its period less than a period after its
        // next frame was due keeps its deadlines (a restored profile stops
        // and starts every device's effect whenever another device arrives):
        // started afresh from now, its next frame would come up to a period
        // late and the sends before it repeat the last one.
        const Clock::time_point now = Clock::now();
        const auto period = std::chrono::milliseconds(z.periodMs);
        // With a period of 100 ms and a kept deadline of 1000, a start at 1050 keeps 1000, so the
        // next run computes a frame at once and moves on to 1100. A start at 1150 is too late and
        // gets 1250.
        const bool resumes = z.stoppedPeriodMs == z.periodMs && now < z.stoppedDue + period;
        z.due = resumes ? z.stoppedDue : now + period;
        // Cleared so the kept deadline serves one start: a retime of the running zone then counts
        // from now.
        z.stoppedPeriodMs = 0;
        z.scheduled = true;
        // The timer is not started; its interval still tells the period.
        if (z.timer)
            z.timer->setInterval(z.periodMs);
    } else if (z.timer) {
        z.timer->start(z.periodMs);
    }
}

void EffectController::stopZoneClock(Zone &z)
{
    // Only a zone with live deadlines records them, so a second stop does not overwrite what the
    // first one kept.
    if (z.scheduled) {
        z.stoppedDue = z.due;
        z.stoppedPeriodMs = z.periodMs;
    }
    z.scheduled = false;
    if (z.timer && z.timer->isActive())
        z.timer->stop();
}

bool EffectController::zoneClockRuns(const Zone &z) const
{
    return z.scheduled || (z.timer && z.timer->isActive());
}

void EffectController::startZone(EffectZone zone, int periodMs)
{
    // The timers belong to the controller's thread; a call from elsewhere is
    // carried over to it.
    if (QThread::currentThread() != thread()) {
        // Nothing has changed yet when such a call returns. Calls queued by one thread run in the
        // order it made them, so its stop followed by a start ends with the zone running.
        QMetaObject::invokeMethod(this, [this, zone, periodMs] { startZone(zone, periodMs); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    Zone &z = zones_[index(zone)];
    // Set even while paused, and for a zone without a computer: setZonesPaused reads this flag to
    // decide which clocks to start again.
    z.running = true;
    // A running clock keeps its period: a start at 100 ms on a zone ticking at 50 leaves it at 50.
    // This also covers a zone left ticking by pauseZone. retimeZone is the way to change a live
    // period.
    if (z.timer && !zoneClockRuns(z)) {
        z.periodMs = periodMs;
        if (!zonesPaused())
            runZoneClock(z);
    }
}

void EffectController::retimeZone(EffectZone zone, int periodMs)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone, periodMs] { retimeZone(zone, periodMs); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    Zone &z = zones_[index(zone)];
    if (!z.timer || periodMs <= 0)
        return;
    if (!zoneClockRuns(z)) {
        z.timer->setInterval(periodMs);
        return;
    }
    z.periodMs = periodMs;
    runZoneClock(z);
}

void EffectController::setZonesPaused(bool paused)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, paused] { setZonesPaused(paused); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    paused_ = paused;
    // Asks the gate as well as the flag, so an unpause while the device is still absent stops the
    // clocks instead of starting them.
    const bool off = zonesPaused();
    for (Zone &z : zones_) {
        if (!z.timer)
            continue;
        if (off)
            stopZoneClock(z);
        else if (z.running && !zoneClockRuns(z))
            runZoneClock(z);
    }
    qCDebug(lcEffectFrames) << (paused ? "zones paused" : "zones resumed");
}

void EffectController::setSendDriven(bool on)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, on] { setSendDriven(on); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    if (driven_ == on)
        return;
    const Clock::time_point now = Clock::now();
    for (Zone &z : zones_) {
        if (!z.timer)
            continue;
        // The timer is stopped before its deadline takes over, so a zone has one clock at a time.
        // With 30 ms left of a 100 ms period, the first deadline is 30 ms from now and later ones
        // are 100 apart.
        if (on && z.timer->isActive()) {
            // The next deadline stays where the timer had it.
            z.due = now + std::chrono::milliseconds(std::max(0, z.timer->remainingTime()));
            z.timer->stop();
            z.scheduled = true;
        } else if (!on && z.scheduled) {
            z.scheduled = false;
            // Going back to the timer starts a whole period; the time left to the deadline is not
            // carried over.
            z.timer->start(z.periodMs);
        }
    }
    driven_ = on;
}

int EffectController::runDueZones(Clock::time_point now)
{
    // A sender late by more than this many periods computes this many frames
    // and takes the next deadline a period from now, as a late timer fires
    // once.
    constexpr int kMostFramesPerRun = 4;
    // Held through computing and delivery, so a stop on another thread waits for the frame to
    // finish. The mutex is recursive because a slot called directly from frame_ready may enter it
    // again on this thread.
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    if (!driven_ || paused_)
        return 0;
    int computed = 0;
    for (Zone &z : zones_) {
        if (!z.scheduled || !z.computer || z.periodMs <= 0)
            continue;
        const auto period = std::chrono::milliseconds(z.periodMs);
        int due = 0;
        // With period 20, deadline 100 and now 150, the deadlines 100, 120 and 140 give three
        // frames and the next is 160. At now 300 the loop ends after four frames at 180, and the
        // line below it moves the deadline to 320.
        for (; z.due <= now && due < kMostFramesPerRun; ++due)
            z.due += period;
        if (z.due <= now)
            z.due = now + period;
        // A paused zone's deadlines pass with nothing computed.
        for (int i = 0; i < due && z.running; ++i, ++computed)
            deliverDriven(z.computer->computeFor(z.generation.load()));
    }
    return computed;
}

void EffectController::deliverDriven(const LedFrame &frame)
{
    static const QMetaMethod mainSignal = QMetaMethod::fromSignal(&EffectController::cmd_change_signle_color);
    static const QMetaMethod edgeSignal = QMetaMethod::fromSignal(&EffectController::cmd_change_signle_color_outside);
    const bool perLed = isSignalConnected(frame.zone == EffectZone::Edge ? edgeSignal : mainSignal);
    // A frame that carries only LEDs, with no per-LED listener, posts nothing, which spares the
    // controller's thread a wake-up.
    if (frame.hasFan || frame.hasFanFrame || frame.hasMusicLevels || perLed) {
        // Delivered on the controller's thread, unless the zone stopped first.
        QMetaObject::invokeMethod(
            this,
            [this, frame] {
                // The frame was current when posted, but the zone may have stopped or restarted
                // before this runs, so the gate is applied again.
                const Zone &z = zones_[index(frame.zone)];
                if (z.running && frame.generation == z.generation)
                    deliverExtras(frame);
            },
            Qt::QueuedConnection);
    }
    // Emitted on the calling thread with zonesMutex_ held. The extras are queued separately, so
    // unlike in deliverFrame they have no fixed order against this signal.
    emit frame_ready(frame);
}

void EffectController::stopZone(EffectZone zone)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone] { stopZone(zone); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    Zone &z = zones_[index(zone)];
    z.running = false;
    // The flag alone would not stop an old frame after a quick restart: one started in generation
    // 5 finds the zone running again, but in generation 6, and is dropped.
    ++z.generation;
    stopZoneClock(z);
}

void EffectController::pauseZone(EffectZone zone)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, zone] { pauseZone(zone); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(zonesMutex_);
    Zone &z = zones_[index(zone)];
    z.running = false;
    // The clock is left alone, so the next start keeps its phase and period. Meanwhile timer ticks
    // still compute frames that are dropped, while runDueZones computes none.
    ++z.generation;
}

void EffectController::onFrameComputed(const LedFrame &frame)
{
    const Zone &z = zones_[index(frame.zone)];
    // The flag and the generation are changed on the controller's thread, where this slot also
    // runs, so a stop from elsewhere cannot slip in between this test and the delivery.
    if (!z.running || frame.generation != z.generation) {
        qCDebug(lcEffectFrames) << "stale frame dropped, zone" << index(frame.zone);
        return;
    }
    deliverFrame(frame);
}

void EffectController::deliverFrame(const LedFrame &frame)
{
    deliverExtras(frame);
    emit frame_ready(frame);
}

void EffectController::deliverExtras(const LedFrame &frame)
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
}

void EffectController::deliverFan(int, int, int) {}
void EffectController::deliverMusicLevels(int, const QVector<int> &) {}

void EffectController::deliverFanFrame(const QVector<int> &, const QVector<int> &, const QVector<int> &,
                                       const QVector<float> &)
{
}

// The base takes no settings, so a controller must override this for a set or colours call to
// succeed.
bool EffectController::apply(EffectZone, const EffectSettings &) { return false; }

} // namespace kv::effects

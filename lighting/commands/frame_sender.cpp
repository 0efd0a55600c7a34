#include "lighting/commands/frame_sender.h"

#include "lighting/commands/command_log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace kv::commands {

FrameSender::FrameSender(QObject *owner, const CommandDescriptor &desc, LedFrameStore &frame,
                         const DeviceContextCell &context, FrameWire &wire,
                         std::function<void(Clock::time_point)> dueFrames)
    : m_owner(owner), m_desc(desc), m_frame(frame), m_context(context), m_wire(wire), m_dueFrames(std::move(dueFrames)),
      m_timer(new QTimer(owner))
{
    // One shot toward each deadline (see arm): the timer never waits a period
    // from when a send ended.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setSingleShot(true);
    // The timer is the object's child: it moves with it and fires in its thread.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
}

// ---------------------------------------------------------------- sending

void FrameSender::tick()
{
    if (m_runPeriod <= 0)
        return;
    // The timer wakes the thread a little before the deadline (see arm); the
    // rest of the wait is slept here, so the frame starts on its deadline and
    // not wherever the event loop's whole milliseconds put it.
    if (!wait_for_deadline())
        return;
    // The deadlines advance by the period on the monotonic clock, whenever
    // the tick ran and however long its send took; one missed by a whole
    // period or more goes out once, now, and the beat starts again from it
    // (no catch-up burst).
    const Clock::time_point now = Clock::now();
    const Clock::duration period = std::chrono::milliseconds(m_runPeriod);
    m_lastTick = m_deadline;
    m_lastTickPeriod = m_runPeriod;
    m_deadline += period;
    if (m_deadline <= now) {
        m_lastTick = now;
        m_deadline = now + period;
    }
    arm(now);
    send_tick(m_lastTick);
}

void FrameSender::arm(Clock::time_point now)
{
    // The timer counts whole milliseconds from now, and the event loop waits
    // for it in whole milliseconds from wherever it starts waiting (after the
    // send): left to itself it fires up to two milliseconds after the
    // deadline, by an amount that follows the length of the model's send, so
    // each model's frames drift and jump back around the beat. It is set to
    // fire ahead of the deadline instead; tick sleeps the rest.
    const auto wait = std::chrono::floor<std::chrono::milliseconds>(m_deadline - now - kWakeAhead);
    m_timer->start(int(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
}

bool FrameSender::wait_for_deadline()
{
    const Clock::time_point now = Clock::now();
    if (now >= m_deadline)
        return true;
    // Woken earlier than the timer is ever set for (the clock or the event
    // loop misbehaved): waited for on the timer again, the thread not held.
    if (m_deadline - now > kWakeAhead + kLongestEarlyWake) {
        arm(now);
        return false;
    }
    // A sleep on the monotonic clock till the deadline itself: no busy wait,
    // and a signal that cuts it short only resumes it.
    const auto since = m_deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec until{};
    until.tv_sec = static_cast<time_t>(seconds.count());
    until.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    return true;
}

void FrameSender::queue_send(bool now)
{
    // A paint made while the timer is off goes out at once, as a whole
    // still frame; one made while it runs waits for the tick, unless the
    // timer is off again by the time the frame would go.
    now = now || m_timerPeriod.load() == 0;
    QCoreApplication *app = QCoreApplication::instance();
    QThread *here = QThread::currentThread();
    if (!app || here != app->thread() || here == m_owner->thread()) {
        on_own_thread([this, now] { send_asked(now); });
        return;
    }
    // Asked from the GUI thread while the object runs on its own: what the
    // pages paint in the GUI thread's current step, such as the edge and then
    // the keys of a restored profile, goes out as one frame once the step is
    // over; asks in between join that frame.
    if (now)
        m_nowQueued = true;
    if (m_frameQueued.exchange(true))
        return;
    QPointer<QObject> owner(m_owner);
    QMetaObject::invokeMethod(
        app,
        [owner, this, now] {
            if (owner)
                on_own_thread([this, now] { send_asked(now); });
        },
        Qt::QueuedConnection);
}

void FrameSender::send_asked(bool now)
{
    // A paint while the timer runs goes out with the timer's next frame, and
    // no frame comes beside the beat (a restored profile paints every device
    // again whenever one arrives).
    const bool atOnce = m_nowQueued.exchange(false) || now;
    if (!atOnce && m_runPeriod > 0) {
        m_frameQueued = false;
        return;
    }
    send_tick(Clock::now());
}

void FrameSender::send_tick(Clock::time_point dueBy)
{
    m_frameQueued = false;
    if (m_closed)
        return;
    // The frames of the running effects whose deadlines passed, computed here;
    // never for an earlier time than a frame before (one asked for and sent
    // while a late tick waited).
    m_dueBy = std::max(m_dueBy, dueBy);
    m_dueFrames(m_dueBy);
    m_frame.snapshot(m_snapshot);
    m_wire.send_frame(m_snapshot);
}

void FrameSender::refresh_picture(std::function<bool()> shown)
{
    on_own_thread([this, shown = std::move(shown)] {
        if (m_closed || !shown())
            return;
        m_pictureOnly = true;
        m_frame.snapshot(m_snapshot);
        m_wire.send_frame(m_snapshot);
        m_pictureOnly = false;
    });
}

const SendPlan &FrameSender::plan_for(int layout)
{
    if (layout != m_planLayout) {
        m_plan = m_wire.build_send_plan(layout);
        m_planLayout = layout;
    }
    return m_plan;
}

kv::effects::PictureFrame FrameSender::send_planned(const FrameSnapshot &frame, bool picture)
{
    const SendPlan &plan = plan_for(m_context.get().keyboardLayout);
    kv::effects::PictureFrame colours;
    if (picture)
        colours.leds.reserve(plan.size());
    m_collecting = true;
    m_frameReports.clear();
    for (const SendStep &step : plan) {
        const int r = frame.red(step.slot), g = frame.green(step.slot), b = frame.blue(step.slot);
        if (step.ledId >= 0)
            place_entry(step.ledId, r, g, b);
        if (picture && step.pictureSlot >= 0)
            colours.leds.push_back({step.pictureSlot, r, g, b});
    }
    close_report();
    m_collecting = false;
    write_collected_frame();
    return colours;
}

void FrameSender::place_entry(int ledId, int r, int g, int b)
{
    if (m_report.place(ledId, r, g, b))
        close_report();
}

void FrameSender::close_report()
{
    if (m_report.pending() == 0)
        return;
    const led_frame_report::Bytes &report = m_report.close();
    if (m_collecting)
        m_frameReports.insert(m_frameReports.end(), report.begin(), report.end());
    else
        write_and_pause(report.data());
}

bool FrameSender::may_write_frames()
{
    if (m_pictureOnly || m_writesClosed.load())
        return false;
    if (m_hold.load()) {
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "is held for sync: report not written";
        return false;
    }
    if (!m_wire.device_ready()) {
        if (!m_loggedNoDevice)
            qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "has no handle: reports not written";
        m_loggedNoDevice = true;
        return false;
    }
    m_loggedNoDevice = false;
    return true;
}

void FrameSender::pause_after_report()
{
    if (m_desc.reportPauseUs <= 0)
        return;
    if (m_pause)
        m_pause(m_desc.reportPauseUs);
    else
        QThread::usleep(static_cast<unsigned long>(m_desc.reportPauseUs));
}

void FrameSender::write_and_pause(const unsigned char *report)
{
    if (!may_write_frames())
        return;
    const int result = m_wire.write_report(report);
    if (result < 0)
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "report write failed:" << result;
    pause_after_report();
}

int FrameSender::write_each(const unsigned char *reports, int count)
{
    for (int i = 0; i < count; ++i)
        write_and_pause(reports + i * led_frame_report::kSize);
    return 0;
}

void FrameSender::write_collected_frame()
{
    const int count = int(m_frameReports.size() / led_frame_report::kSize);
    if (count == 0)
        return;
    if (m_pause) {
        // A test's pause: every report on its own, as the test sees them.
        write_each(m_frameReports.data(), count);
        return;
    }
    if (!may_write_frames())
        return;
    const int result = m_wire.write_frame_reports(m_frameReports.data(), count, std::max(0, m_desc.reportPauseUs));
    if (result < 0)
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "frame write failed:" << result;
}

void FrameSender::write_command(const unsigned char *report)
{
    if (m_writesClosed.load()) {
        qCDebug(lcCommands) << "device type" << m_desc.deviceType << "has sent its last report: command" << Qt::hex
                            << report[0] << report[1] << "not written";
        return;
    }
    if (!m_wire.device_ready()) {
        qCWarning(lcCommands) << "device type" << m_desc.deviceType << "has no handle: command" << Qt::hex
                              << report[0] << report[1] << "not written";
        return;
    }
    const int result = m_wire.write_report(report);
    if (result < 0)
        qCWarning(lcCommands) << "device type" << m_desc.deviceType << "command" << Qt::hex << report[0]
                              << report[1] << "failed:" << Qt::dec << result;
}

// ---------------------------------------------------------------- the timer

void FrameSender::restart(int periodMs)
{
    m_timerPaints = false;
    on_own_thread([this, periodMs] {
        if (m_closed)
            return;
        if (!m_wire.device_ready()) {
            m_resumePeriod = periodMs;
            return;
        }
        run(periodMs);
    });
}

void FrameSender::run(int periodMs)
{
    // An effect applied again while its frames go out (a restored profile
    // applies every device's effect whenever one device arrives) keeps their
    // beat: a timer that runs at the period goes on, and one stopped less
    // than a period ago ticks first where its next tick was due. Started
    // afresh, the next frame would come up to a whole period late.
    m_timerPeriod = periodMs;
    if (m_runPeriod == periodMs)
        return;
    const Clock::time_point now = Clock::now();
    const Clock::time_point due = m_lastTick + std::chrono::milliseconds(periodMs);
    m_deadline = m_lastTickPeriod == periodMs && now < due ? due : now + std::chrono::milliseconds(periodMs);
    m_runPeriod = periodMs;
    arm(now);
}

void FrameSender::start_for_painting()
{
    m_timerPaints = true;
    on_own_thread([this] {
        if (!m_closed && !m_wire.device_ready()) {
            m_resumePeriod = m_desc.framePeriodMs;
            return;
        }
        if (!m_closed && m_runPeriod <= 0) {
            run(m_desc.framePeriodMs);
            m_wire.frame_timer_started();
        }
    });
}

void FrameSender::stop()
{
    m_timerPaints = false;
    on_own_thread([this] {
        stop_here();
        m_resumePeriod = 0;
        // Stopped here: what was queued before ran under the hold; a send asked
        // for from now on goes out again.
        m_hold = false;
    });
}

void FrameSender::stop_here()
{
    m_timer->stop();
    m_runPeriod = 0;
    m_timerPeriod = 0;
}

// ---------------------------------------------------------------- the device

void FrameSender::device_gone()
{
    on_own_thread([this] {
        if (m_timerPeriod > 0)
            m_resumePeriod = m_timerPeriod;
        stop_here();
    });
}

void FrameSender::device_back()
{
    // Queued behind the writer's taking of the handle.
    on_own_thread([this] {
        if (m_closed || !m_wire.device_ready())
            return;
        if (m_resumePeriod <= 0)
            return;
        qCDebug(lcCommands) << "device type" << m_desc.deviceType << "is back: its effect runs again";
        run(m_resumePeriod);
        m_resumePeriod = 0;
    });
}

void FrameSender::end_with(std::function<void()> last)
{
    on_own_thread([this, last = std::move(last)] {
        stop_here();
        m_resumePeriod = 0;
        // Queued before the end, it still goes out as commands do.
        last();
        m_writesClosed = true;
    });
}

} // namespace kv::commands

#pragma once
// The frame sender of a command object: the frame timer on the object's
// thread, the snapshot and the send plan of each frame, the packing of the
// LED reports, the writes with the model's pause after each, the sync hold,
// the pause while the device is away and the end of the stream.
//
// The command object owns one sender and hands it what it needs of the model
// as a FrameWire (its writes, whether a handle is there, its send of one
// snapshot and the due frames of its effects). Every method that sends or
// touches the timer runs on the object's thread (on_own_thread queues a call
// from elsewhere); the flags may be read from any thread.
//
// The beat: the frame timer keeps deadlines on the monotonic clock, each one
// period after the one before, whenever a send ends (one fixed schedule, not
// a wait after the last send); a tick late by a whole period goes out once
// and the next deadline is a period after it (no catch-up burst). The timer
// wakes the thread shortly before each deadline and the thread sleeps the
// rest, so a frame starts on its deadline to a fraction of a millisecond. A
// frame asked for while the timer runs (a paint, an effect applied again) is
// the timer's next frame: nothing goes out beside the beat.
#include "lighting/commands/command_descriptor.h"
#include "lighting/commands/device_context.h"
#include "lighting/commands/led_frame_report.h"
#include "lighting/commands/led_frame_store.h"

#include "lighting/effects/framework/effect_types.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

class QTimer;

namespace kv::commands {

// What the sender asks of the command object it sends for; each family
// overrides the parts that differ.
class FrameWire {
public:
    virtual ~FrameWire() = default;

protected:
    friend class FrameSender;
    // Writes one report of the device; a negative libusb error on failure.
    virtual int write_report(const unsigned char *report) = 0;
    // Writes a frame's `count` led_frame_reports (64 bytes each, one after the
    // other), each followed by the model's pause, and returns once the last
    // pause is over: the first negative libusb error or 0.
    virtual int write_frame_reports(const unsigned char *reports, int count, int pauseUs) = 0;
    // False while no device handle was given: sends then write nothing.
    virtual bool device_ready() const = 0;
    // The send plan of a layout.
    virtual SendPlan build_send_plan(int layout) const = 0;
    // Sends one frame snapshot; runs on the object's thread.
    virtual void send_frame(const FrameSnapshot &frame) = 0;
    // start_cmd_timer started the frame timer from idle; own thread.
    virtual void frame_timer_started() {}
};

class FrameSender {
public:
    using Clock = std::chrono::steady_clock;
    // `owner` is the command object: the timer is its child (it moves with
    // it and fires in its thread). The descriptor, the frame, the context
    // and the wire outlive the sender. `dueFrames` computes, before each send
    // (own thread), the frames of the running effects due by the time it is
    // handed: a tick's own deadline, so what a frame shows does not follow
    // how late the thread woke, or now for a frame asked for.
    FrameSender(QObject *owner, const CommandDescriptor &desc, LedFrameStore &frame, const DeviceContextCell &context,
                FrameWire &wire, std::function<void(Clock::time_point)> dueFrames);
    FrameSender(const FrameSender &) = delete;
    FrameSender &operator=(const FrameSender &) = delete;

    // Runs f on the object's thread: now when called there, queued otherwise.
    template <class F>
    void on_own_thread(F &&f)
    {
        if (QThread::currentThread() == m_owner->thread())
            f();
        else
            QMetaObject::invokeMethod(m_owner, std::forward<F>(f), Qt::QueuedConnection);
    }

    // --- sending
    // A frame asked for: from the GUI thread it goes out once the GUI
    // thread's current step is over, so the paints of one step reach the
    // device as one frame.
    void ask_frame() { queue_send(true); }
    // The frame after a paint, asked for the same way: while the frame timer
    // runs its next tick carries the paint and nothing goes out beside it.
    void ask_paint() { queue_send(false); }
    // One frame: the frames due by `dueBy`, the snapshot and its send; own
    // thread.
    void send_tick(Clock::time_point dueBy);
    // The picture colours of the current frame with no report to the device;
    // `shown` says whether the picture is current.
    void refresh_picture(std::function<bool()> shown);
    // Packs a snapshot by the plan of the current layout and writes its
    // reports as one frame; the picture colours of the plan's steps when
    // `picture` (own thread).
    kv::effects::PictureFrame send_planned(const FrameSnapshot &frame, bool picture);
    // Places one entry in the pending report and closes it when full; own
    // thread only.
    void place_entry(int ledId, int r, int g, int b);
    // Closes and writes the pending report if it has entries (within
    // send_planned: adds it to the frame's reports); own thread only.
    void close_report();
    // Writes one report, then the model's pause (nothing while writes may not
    // go out).
    void write_and_pause(const unsigned char *report);
    void pause_after_report();
    // Each of the frame's reports through write_and_pause.
    int write_each(const unsigned char *reports, int count);
    // Writes one command report without a pause; own thread only. Commands
    // queued before the end of the stream still go out.
    void write_command(const unsigned char *report);
    // The pending report's bytes start from zero again (own thread).
    void clear_report() { m_report.clear(); }
    // Within refresh_picture: the send builds the picture and writes nothing.
    bool picture_only() const { return m_pictureOnly; }
    // Tests: what a pause between reports does, and then the reports go out
    // one by one through write_report (default: the transport paces them).
    void set_report_pause(std::function<void(int us)> pause) { m_pause = std::move(pause); }

    // --- the frame timer
    // Runs the timer at the period (any thread), keeping the beat of the
    // frames that already go out; start_for_painting starts it at the model's
    // period unless it runs, for painting from outside (see timer_paints).
    void restart(int periodMs);
    void start_for_painting();
    void stop();
    // Own thread: runs the timer at the period, keeping the beat.
    void run(int periodMs);
    bool active() const { return m_timerPeriod.load() > 0; }
    int period() const { return m_timerPeriod.load(); }
    // Set by start_for_painting, cleared by a start and a stop, so it follows
    // the order the starts and stops are asked in.
    bool timer_paints() const { return m_timerPaints.load(); }

    // --- the device and the stream
    // The device went away: the timer stops, keeping its period;
    // device_back runs it again once the handle is there.
    void device_gone();
    void device_back();
    // The end of the stream: the timer stops, then `last` runs on the
    // object's thread after what was queued before it, and from then on no
    // report is written.
    void end_with(std::function<void()> last);
    // Own thread: the timer stops (the object's thread ends).
    void stop_here();
    // From now on nothing is sent.
    void close() { m_closed = true; }
    bool closed() const { return m_closed.load(); }
    // Sync take-over: while held no frame report is written, from the moment
    // the call returns, until a stop queued after it has run on the object's
    // thread (or the hold is cleared).
    void set_hold(bool on) { m_hold = on; }
    bool hold() const { return m_hold.load(); }
    bool writes_closed() const { return m_writesClosed.load(); }

private:
    // How far ahead of a deadline the timer is set to fire, and how much
    // earlier still it may come: whole milliseconds of the timer's count and
    // of the event loop's wait, and the wake-up.
    static constexpr std::chrono::microseconds kWakeAhead{1500};
    static constexpr std::chrono::microseconds kLongestEarlyWake{2500};
    void tick();
    // Starts the timer's one shot a little ahead of the next deadline.
    void arm(Clock::time_point now);
    // Sleeps from the timer's wake-up to the deadline; false when the wake
    // came far too early and the timer was set again instead.
    bool wait_for_deadline();
    void queue_send(bool now);
    void send_asked(bool now);
    const SendPlan &plan_for(int layout);
    // Checks before a write: false (logged once) when nothing may be written.
    bool may_write_frames();
    void write_collected_frame();

    QObject *const m_owner;
    const CommandDescriptor &m_desc;
    LedFrameStore &m_frame;
    const DeviceContextCell &m_context;
    FrameWire &m_wire;
    const std::function<void(Clock::time_point)> m_dueFrames;
    QTimer *m_timer;

    led_frame_report m_report;  // own thread only
    std::function<void(int)> m_pause;
    // Own thread only.
    int m_planLayout = -100;
    SendPlan m_plan;
    FrameSnapshot m_snapshot;
    // The reports of the frame being sent, handed over at once at its end.
    std::vector<unsigned char> m_frameReports;
    bool m_collecting = false;
    bool m_pictureOnly = false;
    bool m_loggedNoDevice = false;
    int m_resumePeriod = 0;  // the period to run again once the device is back
    int m_runPeriod = 0;     // the period the timer runs at (0: stopped)
    Clock::time_point m_deadline{};  // the next tick's, while it runs
    // The last tick's deadline and its period.
    Clock::time_point m_lastTick{};
    int m_lastTickPeriod = 0;
    Clock::time_point m_dueBy{};  // the latest time frames were computed for

    std::atomic<bool> m_closed{false};
    // A send asked for by the GUI thread waits for the end of its step.
    std::atomic<bool> m_frameQueued{false};
    std::atomic<bool> m_nowQueued{false};  // ... and a frame at once was among the asks
    std::atomic<int> m_timerPeriod{0};  // 0: stopped
    std::atomic<bool> m_timerPaints{false};
    std::atomic<bool> m_hold{false};
    std::atomic<bool> m_writesClosed{false};
};

} // namespace kv::commands

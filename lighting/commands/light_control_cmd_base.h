#pragma once
// The family base of the device command objects.
//
// A command object holds one device's LED frame, owns the effect controllers
// the device supports, and sends the frame every frame period in the device's
// report format. Each model contributes a CommandDescriptor and overrides only
// what differs (its transport, picture copies, extra commands).
//
// Effects: the controllers sit in a registry by EffectKind, made from one
// table of {kind, factory} rows for the effects the device has (its traits
// row). Every effect operation is one typed EffectCall through effect_call(),
// which refuses, with a log line, a call for an effect the device lacks or
// has not built, and settings its controller does not take. A key press
// (Press) goes to the effect's controller, which answers whether the frame
// timer runs from then; a sync master's music (MusicMode, a Step) to the
// device's own music display, where it has one.
//
// Threads:
//   - start_thread() moves the object into a QThread of its own. The frame
//     timer, the report buffer and every write run there only; calls from
//     other threads (painting and applying sends, raw commands, timer starts)
//     are queued into it, so each write is one complete report. A frame send
//     asked for by the GUI thread goes out once the GUI thread's current step
//     is over, so the paints of one step reach the device as one frame.
//   - test_init() creates the effect controllers in the calling thread (the
//     GUI thread); each finished frame reaches the LED frame as one value
//     (frame_ready, direct connection, one lock). The frame is guarded by a
//     mutex and read by the sender as a snapshot.
//   - While the own thread runs, the controllers are send-driven: no zone
//     timer runs, and each send first computes there the running effects'
//     frames whose deadlines passed (effect_controller.h). A streamed frame
//     costs one wake of the own thread.
//   - shutdown() (GUI thread) stops and deletes the controllers, lets the own
//     thread finish what was queued, stops the frame timer there, brings the
//     object back to the caller's thread and joins its thread.
#include "lighting/commands/command_descriptor.h"
#include "lighting/commands/device_context.h"
#include "lighting/commands/led_frame_report.h"
#include "lighting/commands/led_frame_store.h"
#include "lighting/commands/wave_columns.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/framework/frame_worker.h"

#include <QObject>
#include <QThread>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;
struct libusb_device_handle;
namespace kv::effects {
class EffectController;
}
class light_pulse_cmd;
class light_flash_cmd;
class light_static_cmd;

class light_control_cmd_base : public QObject {
    Q_OBJECT
public:
    using LedColours = kv::effects::LedColours;
    using DeviceContext = kv::commands::DeviceContext;

    ~light_control_cmd_base() override;

    const kv::commands::CommandDescriptor &descriptor() const { return m_desc; }
    int device_type() const { return m_desc.deviceType; }

    // --- life cycle (GUI thread)
    void start_thread();
    // The own thread ends: the frame timer stops there and the object comes
    // back to the caller's thread; start_thread() may start a new one. GUI thread.
    void end_thread();
    void test_init();
    void shutdown();
    bool is_initialised() const { return m_controllerOwner != nullptr; }

    // --- what the program shows (handed in by the hub's port, GUI thread)
    // The shown type, the keyboard layout and whether the picture is seen:
    // the object and its controllers use this copy from then on, on every
    // thread, until the next one. Before the first: nothing shown, layout 0.
    void set_device_context(const DeviceContext &context);
    DeviceContext device_context() const { return m_context.get(); }

    // --- the device (GUI thread)
    // The device's handle as opened by the USB manager; null is ignored.
    virtual void set_usb_dev_handle(libusb_device_handle *handle) { (void)handle; }
    // The device went away; the handle is dropped before this returns.
    virtual void release_usb_dev_handle() {}

    // --- frame and sending
    void send_cmd_to_keyboard();
    void set_full_color(int r, int g, int b);
    virtual void set_full_static_color(int r, int g, int b);
    // Paints the whole device at once; by default the same as set_full_color.
    virtual void set_led_full(int r, int g, int b);
    void set_full_outside_color(int r, int g, int b);
    // A model may stop its frame timer or paint first.
    virtual void customized_apply();
    void customized_outside_apply();
    void set_send_cmd_flag(bool on);
    void set_send_outside_cmd_flag(bool on);
    void set_led_flush();
    // The picture colours of the current frame, sent to the picture as a sent
    // frame's are, with no report to the device (the picture came into view).
    void refresh_picture();
    void start_timer();
    void start_cmd_timer();
    void stop_timer();
    // With no device handle a start only notes the period: the timer runs
    // once the device is back (see device_gone / device_back).
    // As last set on the object's thread (a queued start shows once it ran).
    bool frame_timer_active() const;
    int frame_timer_period() const;
    // Sync take-over: while held the object writes no frame report, from the
    // moment the call returns, until a stop_timer queued after it has run on
    // the object's thread (or the hold is cleared).
    void set_sync_hold(bool on) { m_syncHold = on; }
    bool sync_hold() const { return m_syncHold.load(); }
    // True once the object's last report went out (see end_with): nothing is
    // written to the device any more.
    bool writes_closed() const { return m_writesClosed.load(); }

    // --- effect controllers
    // Runs one typed effect call; false, logged, when it is refused.
    bool effect_call(const kv::effects::EffectCall &call);
    // The controller of an effect (null when the device has not built it).
    kv::effects::EffectController *effect(kv::commands::EffectKind kind) const;
    // Calls refused so far.
    int refused_calls() const { return m_refused; }
    // The static controller's fan relay, while a sync target is on.
    void mode_static_fan_link();
    // The on-screen picture's colour bar of effect 2 (wave) or 3 (spiral);
    // the device's colours do not change.
    void set_color_select_btn_rgb_array(int effect, const kv::effects::ColourStops &stops);
    // Paints one frame of broadcast colours (three channels of 11 columns)
    // through the wave map; sends nothing.
    void mode_wave_left(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue);
    void set_wave_column_map(std::unique_ptr<kv::commands::WaveColumnMap> map);
    // Loads the external frame's map of the current layout into the column map.
    void load_wave_map();

    // --- stops (the frame timer keeps running); a model may stop its own list
    virtual void all_timer_stop();
    void inside_timer_stop();
    void outside_all_timer_stop();

    // Controllers the model owns (null when it owns none of that kind or
    // before test_init).
    light_pulse_cmd *pulse() const;
    light_flash_cmd *flash() const;
    light_static_cmd *statics() const;

    kv::commands::FrameSnapshot frame_snapshot() const { return m_frame.snapshot(); }

    // Tests: what a pause between reports does, and then the reports go out
    // one by one through write_report (default: the transport paces them).
    void set_report_pause(std::function<void(int us)> pause);

public slots:
    void cmd_change_signle_color_function(int slot, int r, int g, int b);
    void outside_cmd_change_signle_color_function(int slot, int r, int g, int b);
    // A whole frame of a controller, as one value: stored under one lock
    // (an edge frame only on a device with an edge).
    void store_frame(const kv::effects::LedFrame &frame);
    void send_cmd_timer_function();

signals:
    // The picture colours of a sent frame, once per frame while it is shown.
    void sand_to_keyboard_view_colors(const kv::effects::PictureFrame &colours);

protected:
    light_control_cmd_base(const kv::commands::CommandDescriptor &descriptor, QObject *parent = nullptr);

    // Runs f on the object's thread: now when called there, queued otherwise.
    template <class F>
    void on_own_thread(F &&f)
    {
        if (QThread::currentThread() == thread())
            f();
        else
            QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
    }

    // Runs f on the object's thread and waits for it (GUI thread only; the
    // object's thread never waits for the GUI thread).
    template <class F>
    void on_own_thread_and_wait(F &&f)
    {
        if (QThread::currentThread() == thread() || !thread()->isRunning())
            f();
        else
            QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    // The device went away: the frame timer and every effect's zone timers
    // stop, keeping what ran. device_back() starts them again.
    void device_gone();
    void device_back();
    void set_effects_paused(bool paused);
    // The end of the device's stream (the program's exit): every effect and
    // the frame timer stop, then `last` runs on the object's thread after what
    // was queued before it, and from then on no report is written, whatever
    // still runs. GUI thread.
    void end_with(std::function<void()> last);

    // --- what a model may change
    // Writes one report of the device; a negative libusb error on failure.
    virtual int write_report(const unsigned char *report) = 0;
    // Writes a frame's `count` led_frame_reports (64 bytes each, one after the
    // other), each followed by the model's pause, and returns once the last
    // pause is over: the first negative libusb error or 0. By default each
    // through write_report on the object's thread.
    virtual int write_frame_reports(const unsigned char *reports, int count, int pauseUs);
    // False while no device handle was given: sends then write nothing.
    virtual bool device_ready() const = 0;
    // The send plan of a layout (the default comes from the descriptor).
    virtual kv::commands::SendPlan build_send_plan(int layout) const;
    // Sends one frame snapshot; runs on the object's thread.
    virtual void send_frame(const kv::commands::FrameSnapshot &frame);
    // Fan and other extra connections of a freshly made controller.
    virtual void wire_controller(kv::commands::EffectKind kind, QObject *controller);
    // The model's own controller of an effect, or null for the engine's.
    virtual kv::effects::EffectController *make_model_controller(kv::commands::EffectKind kind, QObject *owner)
    {
        (void)kind;
        (void)owner;
        return nullptr;
    }
    // start_cmd_timer started the frame timer from idle; own thread.
    virtual void frame_timer_started() {}
    // A sync master's music mode or step (MusicMode, MusicLevels), on the
    // device's own music display; false: the device has none.
    virtual bool relay_music(const kv::effects::EffectSettings &) { return false; }
    // An effect call the device took, after its controller did (GUI thread).
    virtual void effect_taken(const kv::effects::EffectCall &) {}
    // Further set-up of test_init (readers and the like), GUI thread.
    virtual void init_extra() {}
    // Further tear-down of shutdown, GUI thread, before the own thread ends.
    virtual void shutdown_extra() {}

    // Places one entry in the pending report and closes it when full; own
    // thread only.
    void place_entry(int ledId, int r, int g, int b);
    // Closes and writes the pending report if it has entries (within
    // send_frame: adds it to the frame's reports); own thread only.
    void close_report();
    void write_and_pause(const unsigned char *report);
    void pause_after_report();
    // Writes one command report without a pause; own thread only. Commands
    // queued before shutdown() still go out.
    void write_command(const unsigned char *report);
    void restart_frame_timer(int periodMs);
    // Own thread: runs the frame timer at the period, keeping the beat of the
    // frames that already go out.
    void run_frame_timer(int periodMs);
    bool is_shut_down() const { return m_shutDown.load(); }
    // Within refresh_picture: send_frame builds the picture and writes nothing.
    bool picture_only() const { return m_pictureOnly; }
    // While the model's picture is current, and only for a model that
    // reports picture colours.
    bool picture_shown() const;

    kv::commands::LedFrameStore m_frame;
    led_frame_report m_report;  // own thread only
    std::atomic<bool> m_sendFlag{false};
    std::atomic<bool> m_outsideSendFlag{false};

private:
    void init_light_cmd();
    void add_controller(kv::commands::EffectKind kind, kv::effects::EffectController *controller);
    // No effect zone runs and the frame timer was not started for painting
    // from outside: a full colour set now is the whole result and goes out
    // once, so the frame timer stops (an effect left running in the other zone
    // keeps it).
    bool frame_is_still() const;
    // A key press on its effect's controller; false when no press is taken.
    bool press_key(const kv::effects::EffectCall &call, kv::effects::EffectController *c);
    // Stops every built effect of the zone, in the family's order.
    void stop_zone_effects(kv::effects::EffectZone zone);
    const kv::commands::SendPlan &plan_for(int layout);
    void load_wave_map_locked();
    // Snapshots the frame and sends it; own thread only.
    void send_whole_frame();
    // The controllers' zones run on the sends (own thread) or on their timers.
    void set_effects_send_driven(bool on);
    // Computes the due frames of the send-driven zones; own thread.
    void compute_due_frames();

    const kv::commands::CommandDescriptor m_desc;
    kv::commands::DeviceContextCell m_context;
    QTimer *m_frameTimer;
    QThread *m_ownThread = nullptr;
    // The one thread all this object's effect frames are computed on.
    std::shared_ptr<kv::effects::FrameWorker> m_frameWorker;
    QObject *m_controllerOwner = nullptr;
    std::array<kv::effects::EffectController *, kv::effects::kEffectKindCount> m_effects{};
    // Written on the GUI thread; the own thread reads the controllers under it.
    std::mutex m_effectsMutex;
    // Set by the caller of start_cmd_timer, cleared by an effect's start and a
    // stop, so it follows the order the starts and stops are asked in.
    std::atomic<bool> m_timerPaints{false};
    int m_refused = 0;
    std::function<void(int)> m_pause;
    std::unique_ptr<kv::commands::WaveColumnMap> m_waveMap;
    std::mutex m_waveMutex;
    // Own thread only.
    int m_planLayout = -100;
    kv::commands::SendPlan m_plan;
    kv::commands::FrameSnapshot m_sendSnapshot;
    // The reports of the frame being sent, handed over at once at its end.
    std::vector<unsigned char> m_frameReports;
    bool m_collecting = false;
    bool m_pictureOnly = false;  // own thread: a frame for the picture only
    // Checks before a write: false (logged once) when nothing may be written.
    bool may_write_frames();
    void write_collected_frame();
    bool m_loggedNoDevice = false;
    std::atomic<bool> m_shutDown{false};
    // A send asked for by the GUI thread waits for the end of its step.
    std::atomic<bool> m_frameQueued{false};
    std::atomic<int> m_timerPeriod{0};  // 0: stopped
    std::atomic<bool> m_syncHold{false};
    std::atomic<bool> m_writesClosed{false};
    int m_resumePeriod = 0;             // own thread: the period to run again once a device is back
    // Own thread: the last tick of the frame timer and its period.
    std::chrono::steady_clock::time_point m_lastTick{};
    int m_lastTickPeriod = 0;
};

#pragma once
// The family base of the device command objects.
//
// A command object holds one device's LED frame and is made of the roles it
// owns: the effect host (effect_host.h: the controllers the device supports,
// the typed effect calls, the key presses, the stops, the due frames), the
// frame sender (frame_sender.h: the frame timer, the snapshot, the send plan,
// the report writes with the model's pause, the sync hold), the frame timing
// (frame_timing.h: what effect starts, key presses and paints do to the frame
// timer), the picture reports (picture_reports.h) and the broadcast painter
// (broadcast_painter.h: the external colour frame through the wave column
// map). The base joins them to the device: what the pages paint, the device
// context, the life cycle and the threads. Each model contributes a
// CommandDescriptor and overrides only what differs (its transport, picture
// copies, extra commands), through the hooks of the two roles (FrameWire,
// EffectLink).
//
// Effects: every effect operation is one typed EffectCall through
// effect_call(), which the host refuses, with a log line, for an effect the
// device lacks or has not built, and for settings its controller does not
// take. A key press (Press) goes to the effect's controller, which answers
// whether the frame timer runs from then; a sync master's music (MusicMode, a
// Step) to the device's own music display, where it has one. A started
// effect's frames go out at the model's frame period, or at the one its
// effect row names (the edge spiral's).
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
#include "lighting/commands/effect_host.h"
#include "lighting/commands/family_calls.h"
#include "lighting/commands/frame_sender.h"
#include "lighting/commands/broadcast_painter.h"
#include "lighting/commands/frame_timing.h"
#include "lighting/commands/led_frame_store.h"
#include "lighting/commands/picture_reports.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

struct libusb_device_handle;

class light_control_cmd_base : public QObject, protected kv::commands::FrameWire, protected kv::commands::EffectLink {
    Q_OBJECT
public:
    using LedColours = kv::effects::LedColours;
    using DeviceContext = kv::commands::DeviceContext;

    ~light_control_cmd_base() override;

    const kv::commands::CommandDescriptor &descriptor() const { return m_desc; }
    int device_type() const { return m_desc.deviceType; }
    // The families the object belongs to (each names itself as it is made).
    const kv::commands::FamilyCalls &family() const { return m_family; }

    // --- life cycle (GUI thread)
    void start_thread();
    // The own thread ends: the frame timer stops there and the object comes
    // back to the caller's thread; start_thread() may start a new one. GUI thread.
    void end_thread();
    void test_init();
    void shutdown();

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
    void send_cmd_to_keyboard() { m_sender.ask_frame(); }
    void set_full_color(int r, int g, int b);
    virtual void set_full_static_color(int r, int g, int b);
    // Paints the whole device at once; by default the same as set_full_color.
    virtual void set_led_full(int r, int g, int b);
    void set_full_outside_color(int r, int g, int b);
    // A model may stop its frame timer or paint first.
    virtual void customized_apply();
    void customized_outside_apply();
    void set_send_cmd_flag(bool on);
    void set_send_outside_cmd_flag(bool on) { m_outsideSendFlag = on; }
    void set_led_flush();
    void start_timer() { m_sender.restart(m_desc.framePeriodMs); }
    void start_cmd_timer() { m_sender.start_for_painting(); }
    void stop_timer() { m_sender.stop(); }
    // The frame sender: the frame timer (active, period; with no device
    // handle a start only notes the period, the timer runs once the device is
    // back; as last set on the object's thread), the sync hold (while held
    // the object writes no frame report, from the moment the call returns,
    // until a stop_timer queued after it has run on the object's thread), the
    // report packing and the writes (own thread), closed from shutdown() on,
    // see frame_sender.h.
    kv::commands::FrameSender &frames() { return m_sender; }
    const kv::commands::FrameSender &frames() const { return m_sender; }

    // --- effect controllers
    // Runs one typed effect call; false, logged, when it is refused.
    bool effect_call(const kv::effects::EffectCall &call) { return m_effects.call(call); }
    // The controller of an effect (null when the device has not built it).
    kv::effects::EffectController *effect(kv::commands::EffectKind kind) const { return m_effects.effect(kind); }
    // Calls refused so far.
    int refused_calls() const { return m_effects.refused(); }
    // The effect host: whether the controllers are built (by test_init), the
    // controllers by name (pulse, flash, statics) and the static controller's
    // fan relay, see effect_host.h.
    const kv::commands::EffectHost &effects() const { return m_effects; }

    // --- the picture: a sent frame's colours, the current frame's again,
    // the wave's and the spiral's colour bar (picture_reports.h)
    kv::commands::PictureReports &picture() { return m_picture; }

    // --- the external colour frame of a colour-broadcast service, painted
    // through the wave column map (broadcast_painter.h)
    kv::commands::BroadcastPainter &broadcast() { return m_broadcast; }

    // --- stops (the frame timer keeps running); a model may stop its own list
    virtual void all_timer_stop() { m_effects.stop_all(); }
    void inside_timer_stop() { m_effects.stop_zone(kv::effects::EffectZone::Main); }
    void outside_all_timer_stop();

    kv::commands::FrameSnapshot frame_snapshot() const { return m_frame.snapshot(); }

public slots:
    void cmd_change_signle_color_function(int slot, int r, int g, int b);
    void outside_cmd_change_signle_color_function(int slot, int r, int g, int b);
    // A whole frame of a controller, as one value: stored under one lock
    // (an edge frame only on a device with an edge).
    void store_frame(const kv::effects::LedFrame &frame);
    // One frame as a tick of the frame timer sends it.
    void send_cmd_timer_function() { m_sender.ask_frame(); }

protected:
    light_control_cmd_base(const kv::commands::CommandDescriptor &descriptor, QObject *parent = nullptr);

    // Runs f on the object's thread: now when called there, queued otherwise.
    template <class F>
    void on_own_thread(F &&f)
    {
        m_sender.on_own_thread(std::forward<F>(f));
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

    // Each family's constructor names itself in it.
    kv::commands::FamilyCalls &family_calls() { return m_family; }

    // The device went away: the frame timer and every effect's zone timers
    // stop, keeping what ran. device_back() starts them again.
    void device_gone();
    void device_back();
    // The end of the device's stream (the program's exit): every effect and
    // the frame timer stop, then `last` runs on the object's thread after what
    // was queued before it, and from then on no report is written, whatever
    // still runs. GUI thread.
    void end_with(std::function<void()> last);

    // --- what a model may change (besides the hooks of FrameWire and
    // EffectLink: write_report, device_ready, write_frame_reports,
    // frame_timer_started, make_model_controller, wire_controller,
    // relay_music, effect_taken)
    // By default each report through write_report on the object's thread.
    int write_frame_reports(const unsigned char *reports, int count, int pauseUs) override;
    // The default plan comes from the descriptor.
    kv::commands::SendPlan build_send_plan(int layout) const override;
    // Sends one frame snapshot by the plan; runs on the object's thread.
    void send_frame(const kv::commands::FrameSnapshot &frame) override;
    // Further set-up of test_init (readers and the like), GUI thread.
    virtual void init_extra() {}
    // Further tear-down of shutdown, GUI thread, before the own thread ends.
    virtual void shutdown_extra() {}

    kv::commands::LedFrameStore m_frame;
    std::atomic<bool> m_sendFlag{false};
    std::atomic<bool> m_outsideSendFlag{false};

private:
    const kv::commands::CommandDescriptor m_desc;
    kv::commands::DeviceContextCell m_context;
    kv::commands::FrameSender m_sender;
    kv::commands::FrameTiming m_timing;
    kv::commands::EffectHost m_effects;
    kv::commands::PictureReports m_picture;
    kv::commands::BroadcastPainter m_broadcast;
    kv::commands::FamilyCalls m_family;
    QThread *m_ownThread = nullptr;
};

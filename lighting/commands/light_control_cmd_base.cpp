/*
 * Joins the frame store, the sender, the effects and the picture into one object per device and
 * runs its life cycle. Paints and finished effect frames are stored in m_frame; the sender hands a
 * snapshot to send_frame(), which writes the planned reports and passes the sent colours to the
 * picture. Storing a colour sends nothing by itself: a timer tick or an explicit request does.
 * Once shutdown() has closed the sender, start_thread() and test_init() do nothing.
 */
#include "lighting/commands/light_control_cmd_base.h"

#include "lighting/commands/command_log.h"

#include "lighting/effects/static/light_static_cmd.h"
#include "platform/usb_transport.h"

using kv::commands::FrameSnapshot;
using kv::effects::EffectZone;
using kv::commands::SendPlan;

// Members are built in the order the class declares them. m_frame comes before m_desc, so it is
// sized from the parameter and not from the member. The lambdas given to m_sender and m_timing use
// m_effects, which is built after both, so they must not run during construction.
light_control_cmd_base::light_control_cmd_base(const kv::commands::CommandDescriptor &descriptor, QObject *parent)
    : QObject(parent), m_frame(descriptor.frame.frameSlots), m_desc(descriptor),
      m_sender(this, m_desc, m_frame, m_context, *this, [this](auto dueBy) { m_effects.compute_due_frames(dueBy); }),
      m_timing(m_desc, m_sender, [this] { return m_effects.any_zone_running(); }),
      m_effects(m_desc, *this, m_timing), m_picture(m_desc, m_context, m_sender, m_effects, this),
      m_broadcast(m_desc, m_frame, m_context)
{
    kv::effects::registerEffectTypes();
}

light_control_cmd_base::~light_control_cmd_base()
{
    // At this point shutdown_extra() is the base's empty one, so a model with tear-down of its own
    // has to call shutdown() in its own destructor.
    shutdown();
}

// ---------------------------------------------------------------- life cycle

void light_control_cmd_base::start_thread()
{
    if (m_ownThread || m_sender.closed())
        return;
    m_ownThread = new QThread;
    m_ownThread->setObjectName(QStringLiteral("device %1").arg(m_desc.deviceType));
    // Its frame timer's deadline is met on a busy machine too (runs on the
    // thread as it starts).
    connect(m_ownThread, &QThread::started, [] { kv::askShortTimeSlice(); });
    // Qt moves an object only if it has no parent, and only from the thread it lives in.
    moveToThread(m_ownThread);
    m_ownThread->start(QThread::InheritPriority);
    m_effects.set_send_driven(true);
}

void light_control_cmd_base::test_init()
{
    if (m_effects.built() || m_sender.closed())
        return;
    // The controllers are told whether an own thread exists by now; a start_thread() that comes
    // later tells them through set_send_driven().
    m_effects.build(
        m_context.get().shownType, m_ownThread != nullptr,
        [this] { return device_ready(); },
        [this](const kv::effects::LedFrame &frame) { store_frame(frame); });
    init_extra();
    qCDebug(lcCommands) << "command object of device type" << m_desc.deviceType << "set up";
}

void light_control_cmd_base::shutdown()
{
    if (m_sender.closed())
        return;
    // Closing comes first, so that queued steps which test closed() drop out while the rest is
    // taken down.
    m_sender.close();
    shutdown_extra();
    m_effects.clear();
    if (m_ownThread)
        end_thread();
    else if (QThread::currentThread() == thread())
        m_sender.stop_here();
}

void light_control_cmd_base::end_thread()
{
    if (!m_ownThread)
        return;
    m_effects.set_send_driven(false);
    QThread *caller = QThread::currentThread();
    // A blocking call from the own thread into itself would deadlock, so that case skips the
    // hand-over.
    if (m_ownThread->isRunning() && caller != m_ownThread) {
        // Runs after everything queued before it: pending commands still go
        // out, then the timer stops and the object comes home.
        QMetaObject::invokeMethod(
            this,
            [this, caller] {
                m_sender.stop_here();
                // Only the thread an object lives in can push it to another, so this has to run
                // inside the queued step.
                moveToThread(caller);
            },
            Qt::BlockingQueuedConnection);
    }
    m_ownThread->quit();
    // A QThread must not be deleted while it still runs.
    m_ownThread->wait();
    delete m_ownThread;
    m_ownThread = nullptr;
}

void light_control_cmd_base::set_device_context(const DeviceContext &context)
{
    const DeviceContext before = m_context.get();
    // The copy is replaced before the controllers hear of a new type. A change of layout alone
    // updates the copy and leaves them undisturbed.
    m_context.set(context);
    // The controllers live on the GUI thread, where the context is handed in.
    if (before.shownType != context.shownType)
        m_effects.set_shown_type(context.shownType);
}

// ---------------------------------------------------------------- effects

void light_control_cmd_base::outside_all_timer_stop()
{
    // Stopped before the edge is painted black, or a running edge effect could paint over it.
    m_effects.stop_zone(EffectZone::Edge);
    m_frame.fill(m_desc.frame.edge, 0, 0, 0);
}

// ---------------------------------------------------------------- the frame

void light_control_cmd_base::cmd_change_signle_color_function(int slot, int r, int g, int b)
{
    if (!m_frame.set(slot, r, g, b))
        qCDebug(lcCommandFrames) << "device" << m_desc.deviceType << "colour for slot" << slot << "dropped";
}

void light_control_cmd_base::outside_cmd_change_signle_color_function(int slot, int r, int g, int b)
{
    cmd_change_signle_color_function(slot, r, g, b);
}

void light_control_cmd_base::store_frame(const kv::effects::LedFrame &frame)
{
    if (frame.zone == EffectZone::Edge && m_desc.frame.edge.empty())
        return;
    // Colours with a slot outside the frame are counted and skipped; the others are still stored.
    if (const int dropped = m_frame.store(frame.leds))
        qCDebug(lcCommandFrames) << "device" << m_desc.deviceType << dropped << "colours outside the frame dropped";
}

void light_control_cmd_base::set_full_color(int r, int g, int b)
{
    const int layout = m_context.get().keyboardLayout;
    // A layout outside the table leaves the keys as they are, while the extra LEDs below are still
    // painted.
    if (layout >= 0 && layout < kv::commands::kLayoutCount)
        m_frame.fill(m_desc.frame.paintedKeys[layout], r, g, b);
    if (m_desc.frame.extraPaintedAsSent) {
        m_frame.fill(m_desc.frame.insideExtra, r, g, b);
        m_frame.fill(m_desc.frame.furtherExtra, r, g, b);
    } else {
        m_frame.fill(m_desc.frame.paintedExtra, r, g, b);
    }
}

void light_control_cmd_base::set_led_full(int r, int g, int b) { set_full_color(r, g, b); }

void light_control_cmd_base::set_full_static_color(int r, int g, int b)
{
    // The timing is settled first and the send is asked for last, so the snapshot sent holds the
    // finished paint.
    m_timing.before_paint(EffectZone::Main);
    set_full_color(r, g, b);
    m_sender.ask_paint();
}

void light_control_cmd_base::set_full_outside_color(int r, int g, int b)
{
    m_timing.before_paint(EffectZone::Edge);
    m_frame.fill(m_desc.frame.edge, r, g, b);
    m_sender.ask_paint();
}

void light_control_cmd_base::customized_apply()
{
    m_timing.before_paint(EffectZone::Main);
    // Without a static controller nothing is painted, but the current frame is still sent.
    if (light_static_cmd *s = m_effects.statics())
        s->customized_apply(m_desc.deviceType);
    m_sender.ask_paint();
}

void light_control_cmd_base::customized_outside_apply()
{
    m_timing.before_paint(EffectZone::Edge);
    if (light_static_cmd *s = m_effects.statics())
        s->customized_outside_apply();
    m_sender.ask_paint();
}

void light_control_cmd_base::set_send_cmd_flag(bool on)
{
    m_sendFlag = on;
    // The close report is asked for whether the flag goes on or off, and skipped if the sender has
    // closed by the time this runs.
    on_own_thread([this] {
        if (!m_sender.closed())
            m_sender.close_report();
    });
}

void light_control_cmd_base::set_led_flush() { qCInfo(lcCommands) << "set_led_flush, device type" << m_desc.deviceType; }

// ---------------------------------------------------------------- sending

SendPlan light_control_cmd_base::build_send_plan(int layout) const
{
    return kv::commands::buildSendPlan(m_desc.frame, m_desc.deviceType, layout);
}

void light_control_cmd_base::send_frame(const FrameSnapshot &frame)
{
    const kv::effects::PictureFrame colours = m_sender.send_planned(frame, m_picture.shown());
    // An empty colour list means there is nothing to show, so the picture keeps its last state.
    if (!colours.leds.isEmpty())
        m_picture.report(colours);
}

int light_control_cmd_base::write_frame_reports(const unsigned char *reports, int count, int)
{
    return m_sender.write_each(reports, count);
}

// ---------------------------------------------------------------- the device

void light_control_cmd_base::device_gone()
{
    // The effects pause before the sender is told, so they stop producing frames for a device that
    // has gone.
    m_effects.set_paused(true);
    m_sender.device_gone();
}

void light_control_cmd_base::device_back()
{
    // The controllers are resumed from the caller's thread, as device_gone
    // pauses them: the object's own thread reads them only under the lock a
    // shutdown deletes them under, so nothing is left behind on that thread.
    m_effects.set_paused(false);
    m_sender.device_back();
}

void light_control_cmd_base::end_with(std::function<void()> last)
{
    // Unlike shutdown(), this keeps the controllers and the own thread; it pauses the effects and
    // leaves the final step to the sender.
    m_effects.set_paused(true);
    m_sender.end_with(std::move(last));
}

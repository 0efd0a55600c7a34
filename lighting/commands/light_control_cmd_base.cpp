#include "lighting/commands/light_control_cmd_base.h"

#include "lighting/commands/command_log.h"

#include "lighting/effects/arrow/light_arrow_cmd.h"
#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/reactive/light_reactive_cmd.h"
#include "lighting/effects/ripple/light_ripple_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "lighting/commands/wave_map_columns.h"
#include "lighting/effects/framework/effect_rows.h"
#include "platform/usb_transport.h"

#include <QCoreApplication>
#include <algorithm>
#include <QPointer>
#include <QTimer>

using kv::commands::EffectKind;
using kv::commands::FrameSnapshot;
using kv::effects::EffectCall;
using kv::effects::EffectController;
using kv::effects::EffectVerb;
using kv::effects::EffectZone;
using kv::commands::SendPlan;
using kv::commands::SendStep;

light_control_cmd_base::light_control_cmd_base(const kv::commands::CommandDescriptor &descriptor, QObject *parent)
    : QObject(parent), m_frame(descriptor.frame.frameSlots), m_desc(descriptor), m_frameTimer(new QTimer(this))
{
    kv::effects::registerEffectTypes();
    // Deadlines on the monotonic clock, each a period after the last one; a
    // tick late by a whole period goes out once and the next deadline is a
    // period after it (no catch-up burst).
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    // The timer is a child: it moves with the object and fires in its thread.
    connect(m_frameTimer, &QTimer::timeout, this, &light_control_cmd_base::send_cmd_timer_function);
    // A model with an external colour frame paints it through the wave's groups.
    if (m_desc.waveMapBase >= 0)
        m_waveMap = std::make_unique<kv::commands::WaveMapColumns>();
}

light_control_cmd_base::~light_control_cmd_base()
{
    shutdown();
}

// ---------------------------------------------------------------- life cycle

void light_control_cmd_base::start_thread()
{
    if (m_ownThread || m_shutDown)
        return;
    m_ownThread = new QThread;
    m_ownThread->setObjectName(QStringLiteral("device %1").arg(m_desc.deviceType));
    // Its frame timer's deadline is met on a busy machine too (runs on the
    // thread as it starts).
    connect(m_ownThread, &QThread::started, [] { kv::askShortTimeSlice(); });
    moveToThread(m_ownThread);
    m_ownThread->start(QThread::InheritPriority);
    set_effects_send_driven(true);
}

void light_control_cmd_base::test_init()
{
    if (m_controllerOwner || m_shutDown)
        return;
    m_controllerOwner = new QObject;
    init_light_cmd();
    init_extra();
    qCDebug(lcCommands) << "command object of device type" << m_desc.deviceType << "set up";
}

void light_control_cmd_base::shutdown()
{
    if (m_shutDown.exchange(true))
        return;
    shutdown_extra();
    // The controllers go first, so no colour arrives while the rest stops
    // (and none is computed on the own thread meanwhile).
    {
        std::lock_guard<std::mutex> lock(m_effectsMutex);
        delete m_controllerOwner;
        m_controllerOwner = nullptr;
        m_effects.fill(nullptr);
    }
    m_frameWorker.reset();

    if (m_ownThread)
        end_thread();
    else if (QThread::currentThread() == thread())
        m_frameTimer->stop();
}

void light_control_cmd_base::end_thread()
{
    if (!m_ownThread)
        return;
    set_effects_send_driven(false);
    QThread *caller = QThread::currentThread();
    if (m_ownThread->isRunning() && caller != m_ownThread) {
        // Runs after everything queued before it: pending commands still go
        // out, then the timer stops and the object comes home.
        QMetaObject::invokeMethod(
            this,
            [this, caller] {
                m_frameTimer->stop();
                m_timerPeriod = 0;
                moveToThread(caller);
            },
            Qt::BlockingQueuedConnection);
    }
    m_ownThread->quit();
    m_ownThread->wait();
    delete m_ownThread;
    m_ownThread = nullptr;
}

namespace {

// The zones' stop orders and the all-timers stop come from the effect rows.
using kv::effects::kAllStopOrder;
using kv::effects::kInsideStopOrder;
using kv::effects::kOutsideStopOrder;

int index_of(EffectKind kind) { return static_cast<int>(kind); }

// The frame period while the edge spiral runs.
constexpr int kGyrateEdgeFramePeriodMs = 30;

} // namespace

void light_control_cmd_base::add_controller(EffectKind kind, EffectController *c)
{
    c->setDeviceType(m_desc.deviceType);
    c->setShownType(m_context.get().shownType);
    if (!m_frameWorker)
        m_frameWorker = std::make_shared<kv::effects::FrameWorker>();
    c->setFrameWorker(m_frameWorker);
    // Nothing computes for a device that is not there.
    c->setDeviceGate([this] { return device_ready(); });
    connect(c, &EffectController::frame_ready, this, &light_control_cmd_base::store_frame, Qt::DirectConnection);
    wire_controller(kind, c);
    c->setSendDriven(m_ownThread != nullptr);
    std::lock_guard<std::mutex> lock(m_effectsMutex);
    m_effects[index_of(kind)] = c;
}

void light_control_cmd_base::set_effects_send_driven(bool on)
{
    for (EffectController *c : m_effects) {
        if (c)
            c->setSendDriven(on);
    }
}

void light_control_cmd_base::compute_due_frames()
{
    std::lock_guard<std::mutex> lock(m_effectsMutex);
    const EffectController::Clock::time_point now = EffectController::Clock::now();
    for (EffectController *c : m_effects) {
        if (c)
            c->runDueZones(now);
    }
}

void light_control_cmd_base::init_light_cmd()
{
    const kv::commands::EffectSet has = m_desc.effects();
    // Each effect the device has, in the order of the effect kinds, by the
    // maker its rows name (or the model's own).
    for (int k = 0; k < kv::effects::kEffectKindCount; ++k) {
        const EffectKind kind = static_cast<EffectKind>(k);
        if (!has.has(kind))
            continue;
        EffectController *own = make_model_controller(kind, m_controllerOwner);
        add_controller(kind, own ? own : kv::effects::make_controller(kind, m_controllerOwner));
    }
    if (auto *cpu = static_cast<light_cpu_cmd *>(effect(EffectKind::Cpu)))
        cpu->set_map_device(m_desc.temperatureDevice);
}

EffectController *light_control_cmd_base::effect(EffectKind kind) const
{
    const int i = index_of(kind);
    return i >= 0 && i < kv::effects::kEffectKindCount ? m_effects[i] : nullptr;
}

light_pulse_cmd *light_control_cmd_base::pulse() const
{
    return static_cast<light_pulse_cmd *>(effect(EffectKind::Pulse));
}

light_flash_cmd *light_control_cmd_base::flash() const
{
    return static_cast<light_flash_cmd *>(effect(EffectKind::Flash));
}

light_static_cmd *light_control_cmd_base::statics() const
{
    return static_cast<light_static_cmd *>(effect(EffectKind::Static));
}

bool light_control_cmd_base::effect_call(const EffectCall &call)
{
    // The one rule: the device has the effect, has built it, and its
    // controller takes the settings.
    const char *why = nullptr;
    EffectController *c = nullptr;
    const bool music = std::holds_alternative<kv::effects::MusicMode>(call.settings) ||
                       std::holds_alternative<kv::effects::MusicLevels>(call.settings);
    if (music) {
        // A sync master's music is drawn by the device's own display.
        if (!relay_music(call.settings))
            why = "the device draws no relayed music";
    } else if (!m_desc.effects().has(call.kind))
        why = "the device has no such effect";
    else if (!(c = effect(call.kind)))
        why = "the effect is not built";
    if (c) {
        switch (call.verb) {
        case EffectVerb::Set:
        case EffectVerb::Colours:
            if (!c->apply(call.zone, call.settings))
                why = "the effect takes no such settings";
            break;
        case EffectVerb::Start:
            c->start(call.zone, call.periodMs() >= 0 ? call.periodMs() : m_desc.framePeriodMs);
            // The edge spiral sends frames faster until another effect starts.
            if (call.kind == EffectKind::Gyrate && call.zone == EffectZone::Edge)
                restart_frame_timer(kGyrateEdgeFramePeriodMs);
            else if (m_desc.effectStartKeepsFrameTimer)
                start_cmd_timer();
            else
                start_timer();
            break;
        case EffectVerb::Stop:
            c->stop(call.zone);
            break;
        case EffectVerb::Press:
            if (!press_key(call, c))
                why = "the effect takes no such key press";
            break;
        case EffectVerb::Step:
            why = "the effect takes no such step";
            break;
        }
    }
    if (!why) {
        effect_taken(call);
        return true;
    }
    ++m_refused;
    qCWarning(lcCommands).noquote() << "device type" << m_desc.deviceType << "refused" << call.text() << "of effect"
                                    << kv::effects::effect_kind_name(call.kind) << "-" << why;
    return false;
}

void light_control_cmd_base::stop_zone_effects(EffectZone zone)
{
    auto stopAll = [this, zone](const auto &order) {
        for (EffectKind kind : order) {
            if (EffectController *c = effect(kind))
                c->stop(zone);
        }
    };
    if (zone == EffectZone::Edge)
        stopAll(kOutsideStopOrder);
    else
        stopAll(kInsideStopOrder);
}

void light_control_cmd_base::wire_controller(EffectKind, QObject *) {}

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
    if (const int dropped = m_frame.store(frame.leds))
        qCDebug(lcCommandFrames) << "device" << m_desc.deviceType << dropped << "colours outside the frame dropped";
}

void light_control_cmd_base::set_full_color(int r, int g, int b)
{
    const int layout = m_context.get().keyboardLayout;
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
    if (m_desc.fullColourStopsFrameTimer || frame_is_still())
        stop_timer();
    set_full_color(r, g, b);
    send_cmd_to_keyboard();
}

void light_control_cmd_base::set_full_outside_color(int r, int g, int b)
{
    if (frame_is_still())
        stop_timer();
    m_frame.fill(m_desc.frame.edge, r, g, b);
    send_cmd_to_keyboard();
}

void light_control_cmd_base::customized_apply()
{
    if (m_desc.fullColourStopsFrameTimer || frame_is_still())
        stop_timer();
    if (light_static_cmd *s = statics())
        s->customized_apply(m_desc.deviceType);
    send_cmd_to_keyboard();
}

void light_control_cmd_base::customized_outside_apply()
{
    if (frame_is_still())
        stop_timer();
    if (light_static_cmd *s = statics())
        s->customized_outside_apply();
    send_cmd_to_keyboard();
}

bool light_control_cmd_base::frame_is_still() const
{
    // A timer started for painting from outside (a sync, the phone app) sends
    // what they paint. The zones' flags belong to the controllers' thread;
    // asked from anywhere else, the frame counts as moving.
    if (m_timerPaints || !m_controllerOwner || QThread::currentThread() != m_controllerOwner->thread())
        return false;
    for (EffectController *c : m_effects) {
        if (c && (c->zoneRunning(EffectZone::Main) || c->zoneRunning(EffectZone::Edge)))
            return false;
    }
    return true;
}

void light_control_cmd_base::set_send_cmd_flag(bool on)
{
    m_sendFlag = on;
    on_own_thread([this] {
        if (!m_shutDown)
            close_report();
    });
}

void light_control_cmd_base::set_send_outside_cmd_flag(bool on) { m_outsideSendFlag = on; }

void light_control_cmd_base::set_led_flush() { qCInfo(lcCommands) << "set_led_flush, device type" << m_desc.deviceType; }

// ---------------------------------------------------------------- sending

void light_control_cmd_base::send_cmd_timer_function()
{
    if (QThread::currentThread() == thread() && sender() == m_frameTimer) {
        m_lastTick = std::chrono::steady_clock::now();
        m_lastTickPeriod = m_timerPeriod;
        // A first tick brought forward to the old beat: the period from here on.
        if (m_timerPeriod > 0 && m_frameTimer->interval() != m_timerPeriod)
            m_frameTimer->setInterval(m_timerPeriod);
    }
    send_cmd_to_keyboard();
}

void light_control_cmd_base::send_cmd_to_keyboard()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || QThread::currentThread() == thread()) {
        on_own_thread([this] { send_whole_frame(); });
        return;
    }
    // Asked from the GUI thread while the object runs on its own: what the
    // pages paint in the GUI thread's current step, such as the edge and then
    // the keys of a restored profile, goes out as one frame once the step is
    // over; asks in between join that frame.
    if (m_frameQueued.exchange(true))
        return;
    QPointer<light_control_cmd_base> self(this);
    QMetaObject::invokeMethod(
        app,
        [self] {
            if (self)
                self->on_own_thread([object = self.data()] { object->send_whole_frame(); });
        },
        Qt::QueuedConnection);
}

void light_control_cmd_base::send_whole_frame()
{
    m_frameQueued = false;
    if (m_shutDown)
        return;
    // The frames of the running effects whose deadlines passed, computed here.
    compute_due_frames();
    m_frame.snapshot(m_sendSnapshot);
    send_frame(m_sendSnapshot);
}

SendPlan light_control_cmd_base::build_send_plan(int layout) const
{
    return kv::commands::buildSendPlan(m_desc.frame, m_desc.deviceType, layout);
}

const SendPlan &light_control_cmd_base::plan_for(int layout)
{
    if (layout != m_planLayout) {
        m_plan = build_send_plan(layout);
        m_planLayout = layout;
    }
    return m_plan;
}

void light_control_cmd_base::set_device_context(const DeviceContext &context)
{
    const DeviceContext before = m_context.get();
    m_context.set(context);
    // The controllers live on the GUI thread, where the context is handed in.
    if (before.shownType != context.shownType) {
        for (EffectController *c : m_effects) {
            if (c)
                c->setShownType(context.shownType);
        }
    }
}

bool light_control_cmd_base::picture_shown() const
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(m_desc.deviceType);
    const DeviceContext context = m_context.get();
    return t && t->reportsPicture && context.pictureOnScreen && context.shownType == m_desc.pictureType;
}

void light_control_cmd_base::refresh_picture()
{
    on_own_thread([this] {
        if (m_shutDown || !picture_shown())
            return;
        m_pictureOnly = true;
        m_frame.snapshot(m_sendSnapshot);
        send_frame(m_sendSnapshot);
        m_pictureOnly = false;
    });
}

void light_control_cmd_base::send_frame(const FrameSnapshot &frame)
{
    const SendPlan &plan = plan_for(m_context.get().keyboardLayout);
    const bool picture = picture_shown();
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
    if (!colours.leds.isEmpty())
        emit sand_to_keyboard_view_colors(colours);
}

void light_control_cmd_base::place_entry(int ledId, int r, int g, int b)
{
    if (m_report.place(ledId, r, g, b))
        close_report();
}

void light_control_cmd_base::close_report()
{
    if (m_report.pending() == 0)
        return;
    const led_frame_report::Bytes &report = m_report.close();
    if (m_collecting)
        m_frameReports.insert(m_frameReports.end(), report.begin(), report.end());
    else
        write_and_pause(report.data());
}

bool light_control_cmd_base::may_write_frames()
{
    if (m_pictureOnly || m_writesClosed.load())
        return false;
    if (m_syncHold.load()) {
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "is held for sync: report not written";
        return false;
    }
    if (!device_ready()) {
        if (!m_loggedNoDevice)
            qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "has no handle: reports not written";
        m_loggedNoDevice = true;
        return false;
    }
    m_loggedNoDevice = false;
    return true;
}

void light_control_cmd_base::pause_after_report()
{
    if (m_desc.reportPauseUs <= 0)
        return;
    if (m_pause)
        m_pause(m_desc.reportPauseUs);
    else
        QThread::usleep(static_cast<unsigned long>(m_desc.reportPauseUs));
}

void light_control_cmd_base::write_and_pause(const unsigned char *report)
{
    if (!may_write_frames())
        return;
    const int result = write_report(report);
    if (result < 0)
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "report write failed:" << result;
    pause_after_report();
}

void light_control_cmd_base::write_collected_frame()
{
    const int count = int(m_frameReports.size() / led_frame_report::kSize);
    if (count == 0)
        return;
    if (m_pause) {
        // A test's pause: every report on its own, as the test sees them.
        light_control_cmd_base::write_frame_reports(m_frameReports.data(), count, m_desc.reportPauseUs);
        return;
    }
    if (!may_write_frames())
        return;
    const int result = write_frame_reports(m_frameReports.data(), count, std::max(0, m_desc.reportPauseUs));
    if (result < 0)
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "frame write failed:" << result;
}

int light_control_cmd_base::write_frame_reports(const unsigned char *reports, int count, int)
{
    for (int i = 0; i < count; ++i)
        write_and_pause(reports + i * led_frame_report::kSize);
    return 0;
}

void light_control_cmd_base::write_command(const unsigned char *report)
{
    if (m_writesClosed.load()) {
        qCDebug(lcCommands) << "device type" << m_desc.deviceType << "has sent its last report: command" << Qt::hex
                            << report[0] << report[1] << "not written";
        return;
    }
    if (!device_ready()) {
        qCWarning(lcCommands) << "device type" << m_desc.deviceType << "has no handle: command" << Qt::hex
                              << report[0] << report[1] << "not written";
        return;
    }
    const int result = write_report(report);
    if (result < 0)
        qCWarning(lcCommands) << "device type" << m_desc.deviceType << "command" << Qt::hex << report[0]
                              << report[1] << "failed:" << Qt::dec << result;
}

void light_control_cmd_base::set_report_pause(std::function<void(int)> pause) { m_pause = std::move(pause); }

// ---------------------------------------------------------------- frame timer

void light_control_cmd_base::restart_frame_timer(int periodMs)
{
    m_timerPaints = false;
    on_own_thread([this, periodMs] {
        if (m_shutDown)
            return;
        if (!device_ready()) {
            m_resumePeriod = periodMs;
            return;
        }
        run_frame_timer(periodMs);
    });
}

void light_control_cmd_base::run_frame_timer(int periodMs)
{
    // An effect applied again while its frames go out (a restored profile
    // applies every device's effect whenever one device arrives) keeps their
    // beat: a timer that runs at the period goes on, and one stopped less
    // than a period ago ticks first where its next tick was due. Started
    // afresh, the next frame would come up to a whole period late.
    m_timerPeriod = periodMs;
    if (m_frameTimer->isActive() && m_frameTimer->interval() == periodMs)
        return;
    const auto now = std::chrono::steady_clock::now();
    const auto due = m_lastTick + std::chrono::milliseconds(periodMs);
    if (m_lastTickPeriod == periodMs && now < due)
        m_frameTimer->start(int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count()));
    else
        m_frameTimer->start(periodMs);
}

void light_control_cmd_base::start_timer() { restart_frame_timer(m_desc.framePeriodMs); }

void light_control_cmd_base::start_cmd_timer()
{
    m_timerPaints = true;
    on_own_thread([this] {
        if (!m_shutDown && !device_ready()) {
            m_resumePeriod = m_desc.framePeriodMs;
            return;
        }
        if (!m_shutDown && !m_frameTimer->isActive()) {
            run_frame_timer(m_desc.framePeriodMs);
            frame_timer_started();
        }
    });
}

void light_control_cmd_base::stop_timer()
{
    m_timerPaints = false;
    on_own_thread([this] {
        m_frameTimer->stop();
        m_timerPeriod = 0;
        m_resumePeriod = 0;
        // Stopped here: what was queued before ran under the hold; a send asked
        // for from now on goes out again.
        m_syncHold = false;
    });
}

void light_control_cmd_base::device_gone()
{
    set_effects_paused(true);
    on_own_thread([this] {
        if (m_timerPeriod > 0)
            m_resumePeriod = m_timerPeriod;
        m_frameTimer->stop();
        m_timerPeriod = 0;
    });
}

void light_control_cmd_base::device_back()
{
    // The controllers are resumed from the caller's thread, as device_gone
    // pauses them: the object's own thread reads them only under the lock a
    // shutdown deletes them under, so nothing is left behind on that thread.
    set_effects_paused(false);
    // Queued behind the writer's taking of the handle.
    on_own_thread([this] {
        if (m_shutDown || !device_ready())
            return;
        if (m_resumePeriod <= 0)
            return;
        qCDebug(lcCommands) << "device type" << m_desc.deviceType << "is back: its effect runs again";
        run_frame_timer(m_resumePeriod);
        m_resumePeriod = 0;
    });
}

void light_control_cmd_base::end_with(std::function<void()> last)
{
    set_effects_paused(true);
    on_own_thread([this, last = std::move(last)] {
        m_frameTimer->stop();
        m_timerPeriod = 0;
        m_resumePeriod = 0;
        // Queued before shutdown(), it still goes out as commands do.
        last();
        m_writesClosed = true;
    });
}

void light_control_cmd_base::set_effects_paused(bool paused)
{
    for (EffectController *c : m_effects) {
        if (c)
            c->setZonesPaused(paused);
    }
}

bool light_control_cmd_base::frame_timer_active() const { return m_timerPeriod.load() > 0; }

int light_control_cmd_base::frame_timer_period() const { return m_timerPeriod.load(); }

// ---------------------------------------------------------------- controllers

void light_control_cmd_base::set_color_select_btn_rgb_array(int effect, const kv::effects::ColourStops &stops)
{
    if (effect == 2) {
        if (auto *wave = static_cast<light_wave_cmd *>(this->effect(EffectKind::Wave)))
            wave->set_keyboard_view_color(stops);
    }
    if (effect == 3) {
        if (auto *gyrate = static_cast<light_gyrate_cmd *>(this->effect(EffectKind::Gyrate)))
            gyrate->set_keyboard_view_color(stops);
    }
}

void light_control_cmd_base::mode_static_fan_link()
{
    // The static controller starts its fan relay only while a sync target is on.
    if (light_static_cmd *s = statics())
        s->mode_static_fan_link();
}

void light_control_cmd_base::set_wave_column_map(std::unique_ptr<kv::commands::WaveColumnMap> map)
{
    std::lock_guard<std::mutex> lock(m_waveMutex);
    m_waveMap = std::move(map);
}

void light_control_cmd_base::load_wave_map()
{
    std::lock_guard<std::mutex> lock(m_waveMutex);
    load_wave_map_locked();
}

void light_control_cmd_base::load_wave_map_locked()
{
    if (!m_waveMap || m_desc.waveMapBase < 0)
        return;
    const int layout = m_desc.waveMapFollowsLayout ? m_context.get().keyboardLayout : 0;
    m_waveMap->set_wave_map(m_desc.waveMapBase + 10 * layout);
}

void light_control_cmd_base::mode_wave_left(const QVector<int> &red, const QVector<int> &green,
                                            const QVector<int> &blue)
{
    if (m_desc.waveMapBase < 0)
        return;
    const auto r = kv::commands::expandWaveColumns(red);
    const auto g = kv::commands::expandWaveColumns(green);
    const auto b = kv::commands::expandWaveColumns(blue);
    std::lock_guard<std::mutex> lock(m_waveMutex);
    if (!m_waveMap) {
        qCDebug(lcCommandFrames) << "device type" << m_desc.deviceType << "has no wave map: broadcast frame dropped";
        return;
    }
    load_wave_map_locked();
    const int columns = std::clamp(m_waveMap->painted_columns(), 0, kv::commands::kExpandedColumns);
    for (int column = 0; column < columns; ++column) {
        for (int slot : m_waveMap->map_group(column))
            m_frame.set(slot, r[column], g[column], b[column]);
    }
}

// ---------------------------------------------------------------- key presses

namespace {

// The key presses the controllers take: each answers whether the frame timer
// runs from then (a phone-app key lights the frame only while it already runs).
struct PressRow {
    EffectKind kind;
    EffectZone zone;
    bool firmwareKey;
    bool needsEdge;  // the device has an edge strip
    bool (*press)(EffectController *c, const kv::effects::EffectSettings &s);
};

const kv::effects::KeyPosition &key_of(const kv::effects::EffectSettings &s)
{
    return std::get<kv::effects::KeyPosition>(s);
}

const PressRow kPressRows[] = {
    {EffectKind::Reactive, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_reactive_cmd *>(c)->mode_reactive(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Reactive, EffectZone::Edge, false, true,
     [](EffectController *c, const kv::effects::EffectSettings &) {
         static_cast<light_reactive_cmd *>(c)->mode_reactive_outside();
         return true;
     }},
    {EffectKind::Reactive, EffectZone::Main, true, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         static_cast<light_reactive_cmd *>(c)->mode_socket_reactive(std::get<kv::effects::FirmwareKey>(s).code);
         return false;
     }},
    {EffectKind::Ripple, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_ripple_cmd *>(c)->mode_ripple(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Arrow, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_arrow_cmd *>(c)->mode_arrow(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Arrow, EffectZone::Edge, false, true,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_arrow_cmd *>(c)->mode_arrow_outside(key_of(s).row, key_of(s).column);
     }},
};

} // namespace

bool light_control_cmd_base::press_key(const EffectCall &call, EffectController *c)
{
    const bool firmwareKey = std::holds_alternative<kv::effects::FirmwareKey>(call.settings);
    if (!firmwareKey && !std::holds_alternative<kv::effects::KeyPosition>(call.settings))
        return false;
    for (const PressRow &row : kPressRows) {
        if (row.kind != call.kind || row.zone != call.zone || row.firmwareKey != firmwareKey)
            continue;
        // A press on an edge the device lacks lights nothing.
        if ((!row.needsEdge || !m_desc.frame.edge.empty()) && row.press(c, call.settings))
            start_timer();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- stops

void light_control_cmd_base::all_timer_stop()
{
    // A model that lists its own stops has them served in its order; the
    // effect the rows stop last (the music) stops in every model.
    auto stop = [this](EffectKind kind) {
        if (EffectController *c = effect(kind))
            c->stop(EffectZone::Main);
    };
    if (m_desc.allStops.count > 0) {
        for (int i = 0; i < m_desc.allStops.count; ++i)
            stop(m_desc.allStops.items[i]);
    } else {
        for (EffectKind kind : kAllStopOrder)
            stop(kind);
    }
    stop(kv::effects::kStoppedLastOfAll);
}

void light_control_cmd_base::inside_timer_stop() { stop_zone_effects(EffectZone::Main); }

void light_control_cmd_base::outside_all_timer_stop()
{
    stop_zone_effects(EffectZone::Edge);
    m_frame.fill(m_desc.frame.edge, 0, 0, 0);
}

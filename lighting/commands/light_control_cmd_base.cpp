#include "lighting/commands/light_control_cmd_base.h"

#include "lighting/commands/command_log.h"

#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "lighting/commands/wave_map_columns.h"
#include "platform/usb_transport.h"

#include <algorithm>

using kv::commands::EffectKind;
using kv::commands::FrameSnapshot;
using kv::effects::EffectZone;
using kv::commands::SendPlan;

light_control_cmd_base::light_control_cmd_base(const kv::commands::CommandDescriptor &descriptor, QObject *parent)
    : QObject(parent), m_frame(descriptor.frame.frameSlots), m_desc(descriptor),
      m_sender(this, m_desc, m_frame, m_context, *this, [this] { m_effects.compute_due_frames(); }),
      m_effects(m_desc, *this)
{
    kv::effects::registerEffectTypes();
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
    if (m_ownThread || is_shut_down())
        return;
    m_ownThread = new QThread;
    m_ownThread->setObjectName(QStringLiteral("device %1").arg(m_desc.deviceType));
    // Its frame timer's deadline is met on a busy machine too (runs on the
    // thread as it starts).
    connect(m_ownThread, &QThread::started, [] { kv::askShortTimeSlice(); });
    moveToThread(m_ownThread);
    m_ownThread->start(QThread::InheritPriority);
    m_effects.set_send_driven(true);
}

void light_control_cmd_base::test_init()
{
    if (m_effects.built() || is_shut_down())
        return;
    m_effects.build(
        m_context.get(), m_ownThread != nullptr,
        [this] { return device_ready(); },
        [this](const kv::effects::LedFrame &frame) { store_frame(frame); });
    init_extra();
    qCDebug(lcCommands) << "command object of device type" << m_desc.deviceType << "set up";
}

void light_control_cmd_base::shutdown()
{
    if (m_sender.closed())
        return;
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
    if (m_ownThread->isRunning() && caller != m_ownThread) {
        // Runs after everything queued before it: pending commands still go
        // out, then the timer stops and the object comes home.
        QMetaObject::invokeMethod(
            this,
            [this, caller] {
                m_sender.stop_here();
                moveToThread(caller);
            },
            Qt::BlockingQueuedConnection);
    }
    m_ownThread->quit();
    m_ownThread->wait();
    delete m_ownThread;
    m_ownThread = nullptr;
}

void light_control_cmd_base::set_device_context(const DeviceContext &context)
{
    const DeviceContext before = m_context.get();
    m_context.set(context);
    // The controllers live on the GUI thread, where the context is handed in.
    if (before.shownType != context.shownType || before.keyboardLayout != context.keyboardLayout)
        m_effects.follow(context);
}

bool light_control_cmd_base::picture_shown() const
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(m_desc.deviceType);
    const DeviceContext context = m_context.get();
    return t && t->reportsPicture && context.pictureOnScreen && context.shownType == m_desc.pictureType;
}

// ---------------------------------------------------------------- effects

void light_control_cmd_base::effect_started(EffectKind kind, EffectZone zone)
{
    // A zone whose row names a frame period of its own (the edge spiral)
    // sends at that period until another effect starts.
    const kv::effects::EffectRow *row = kv::effects::effect_row(kind, zone);
    if (row && row->period.frameMs > 0)
        m_sender.restart(row->period.frameMs);
    else if (m_desc.effectStartKeepsFrameTimer)
        start_cmd_timer();
    else
        start_timer();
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

void light_control_cmd_base::outside_all_timer_stop()
{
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
    m_sender.ask_paint();
}

void light_control_cmd_base::set_full_outside_color(int r, int g, int b)
{
    if (frame_is_still())
        stop_timer();
    m_frame.fill(m_desc.frame.edge, r, g, b);
    m_sender.ask_paint();
}

void light_control_cmd_base::customized_apply()
{
    if (m_desc.fullColourStopsFrameTimer || frame_is_still())
        stop_timer();
    if (light_static_cmd *s = statics())
        s->customized_apply(m_desc.deviceType);
    m_sender.ask_paint();
}

void light_control_cmd_base::customized_outside_apply()
{
    if (frame_is_still())
        stop_timer();
    if (light_static_cmd *s = statics())
        s->customized_outside_apply();
    m_sender.ask_paint();
}

bool light_control_cmd_base::frame_is_still() const
{
    // A timer started for painting from outside (a sync, the phone app) sends
    // what they paint; asked from another thread than the controllers', the
    // frame counts as moving.
    return !m_sender.timer_paints() && !m_effects.any_zone_running();
}

void light_control_cmd_base::set_send_cmd_flag(bool on)
{
    m_sendFlag = on;
    on_own_thread([this] {
        if (!is_shut_down())
            m_sender.close_report();
    });
}

void light_control_cmd_base::set_led_flush() { qCInfo(lcCommands) << "set_led_flush, device type" << m_desc.deviceType; }

// ---------------------------------------------------------------- sending

SendPlan light_control_cmd_base::build_send_plan(int layout) const
{
    return kv::commands::buildSendPlan(m_desc.frame, m_desc.deviceType, layout);
}

void light_control_cmd_base::refresh_picture()
{
    m_sender.refresh_picture([this] { return picture_shown(); });
}

void light_control_cmd_base::send_frame(const FrameSnapshot &frame)
{
    const kv::effects::PictureFrame colours = m_sender.send_planned(frame, picture_shown());
    if (!colours.leds.isEmpty())
        emit sand_to_keyboard_view_colors(colours);
}

int light_control_cmd_base::write_frame_reports(const unsigned char *reports, int count, int)
{
    return m_sender.write_each(reports, count);
}

// ---------------------------------------------------------------- the device

void light_control_cmd_base::device_gone()
{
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
    m_effects.set_paused(true);
    m_sender.end_with(std::move(last));
}

// ---------------------------------------------------------------- broadcast frames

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

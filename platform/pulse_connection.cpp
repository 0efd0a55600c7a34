/*
 * Keeps a libpulse context alive on its own loop thread and turns the server's answers into a
 * picture of the outputs. A caller takes Lock, which starts the loop on first use, then calls
 * ensure_connected(); readiness comes later through on_context_state(), which subscribes to events
 * and starts a refresh. A refresh runs from on_server_info() to on_sink_info(), gathers into
 * m_pending and ends in publish(), which replaces m_outputs and decides whether the generation
 * grows. The loop's lock guards this state, except the generation, which is atomic.
 */
#include "platform/pulse_connection.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

Q_LOGGING_CATEGORY(lcPulse, "kv.platform.pulse", QtInfoMsg)

namespace kv {

namespace {

// A lost or refused connection is tried again no sooner than this.
constexpr std::chrono::seconds kRetryInterval{1};

// Volume, mute and the other sinks' formats are left out on purpose: a volume going from 40 % to
// 60 % is the same picture, while the default output going from 44100 to 48000 Hz is a new one.
bool same_picture(const PulseConnection::Outputs &a, const PulseConnection::Outputs &b)
{
    return a.known == b.known && a.sink_count == b.sink_count && a.has_default == b.has_default
           && a.default_name == b.default_name && a.rate == b.rate && a.channels == b.channels;
}

} // namespace

// When the loop could not be started, the lock holds nothing and ensure_connected() answers false,
// so callers need no check of their own.
PulseConnection::Lock::Lock(PulseConnection &connection)
{
    connection.start_loop();
    m_loop = connection.m_loop;
    if (m_loop)
        pa_threaded_mainloop_lock(m_loop);
}

PulseConnection::Lock::~Lock()
{
    if (m_loop)
        pa_threaded_mainloop_unlock(m_loop);
}

PulseConnection::PulseConnection(QByteArray clientName)
    : m_clientName(std::move(clientName))
{
}

PulseConnection::~PulseConnection()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    drop_context();
    // The lock must be released before the stop, which waits for the loop thread to end; that
    // thread may need the lock to get there.
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    // Only an empty folder goes: a server started meanwhile keeps its socket.
    if (!m_madeRuntimeFolder.isEmpty() && QDir().rmdir(m_madeRuntimeFolder))
        qCDebug(lcPulse) << "PulseConnection: removed" << m_madeRuntimeFolder;
}

void PulseConnection::start_loop()
{
    // The attempt is made once: after a failure m_loop stays null for the life of the connection,
    // and every later call returns at once.
    std::call_once(m_loopOnce, [this] {
        pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
        if (!loop) {
            qCWarning(lcPulse) << "PulseConnection: no main loop for the sound server";
            return;
        }
        pa_threaded_mainloop_set_name(loop, "kv-pulse");
        if (pa_threaded_mainloop_start(loop) < 0) {
            qCWarning(lcPulse) << "PulseConnection: the sound server's loop thread did not start";
            pa_threaded_mainloop_free(loop);
            return;
        }
        // Set only once the thread runs, so a non-null m_loop is a working loop.
        m_loop = loop;
    });
}

pa_mainloop_api *PulseConnection::api() const
{
    return m_loop ? pa_threaded_mainloop_get_api(m_loop) : nullptr;
}

pa_context *PulseConnection::ready_context() const
{
    return m_ready ? m_context : nullptr;
}

// Callers repeat this call to drive the connection forward. A call that starts an attempt answers
// false, and so do later ones until on_context_state() reports the context ready.
bool PulseConnection::ensure_connected()
{
    if (!m_loop)
        return false;
    if (m_context) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (PA_CONTEXT_IS_GOOD(state))
            return m_ready;
        // A failed context is released here and not in its own state callback, where libpulse is
        // still using it.
        drop_context();
    }
    const auto now = std::chrono::steady_clock::now();
    // An attempt at 10.0 s makes calls up to 11.0 s return false without trying. m_attempted lets
    // the first call through, whatever the clock reads.
    if (m_attempted && now - m_lastAttempt < kRetryInterval)
        return false;
    // Looked at before the first attempt only, since afterwards the folder may exist because of
    // this connection.
    if (!m_attempted) {
        // Connecting makes the library's folder in the runtime folder.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString folder = runtime + QStringLiteral("/pulse");
        if (!runtime.isEmpty() && !QFileInfo::exists(folder))
            m_madeRuntimeFolder = folder;
    }
    m_attempted = true;
    m_lastAttempt = now;

    m_context = pa_context_new(api(), m_clientName.constData());
    if (!m_context) {
        qCDebug(lcPulse) << "PulseConnection: no context for the sound server";
        return false;
    }
    pa_context_set_state_callback(m_context, &PulseConnection::on_context_state, this);
    pa_context_set_subscribe_callback(m_context, &PulseConnection::on_event, this);
    // Never start a server of our own: without one, sound is "not available".
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        qCDebug(lcPulse) << "PulseConnection: sound server not available:" << pa_strerror(pa_context_errno(m_context));
        drop_context();
    }
    return false;
}

// Brings the state back to that of a connection never made; does nothing without a context.
void PulseConnection::drop_context()
{
    if (!m_context)
        return;
    // The callbacks go first, so that the disconnect below does not re-enter on_context_state().
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    m_ready = false;
    // Left set, this flag would make the next connection's refresh wait for an answer that the old
    // context can no longer give.
    m_refreshing = false;
    m_refreshAgain = false;
    // The generation grows only if something was known before; after a failure that already
    // published an empty picture, it stays as it is.
    publish(Outputs{});
}

void PulseConnection::on_context_state(pa_context *context, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        connection->m_ready = true;
        // Subscribing before the first refresh leaves no gap: a change made while the picture is
        // being gathered arrives as an event and asks for another round.
        pa_operation_unref(pa_context_subscribe(
            context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr, nullptr));
        // Forced, so that users of the generation notice a new connection even if the server
        // describes the same outputs as before.
        connection->refresh(true);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        qCDebug(lcPulse) << "PulseConnection: sound server connection ended:" << pa_strerror(pa_context_errno(context));
        connection->m_ready = false;
        connection->m_refreshing = false;
        connection->publish(Outputs{});
        break;
    default:
        break;
    }
}

void PulseConnection::on_event(pa_context *, pa_subscription_event_type_t facility_and_type, uint32_t, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    const int facility = facility_and_type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int type = facility_and_type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility != PA_SUBSCRIPTION_EVENT_SINK && facility != PA_SUBSCRIPTION_EVENT_SERVER)
        return;
    // An output that comes or goes is a change even when the count ends equal;
    // other events (a volume, a sink going idle) only when the picture differs.
    connection->refresh(facility == PA_SUBSCRIPTION_EVENT_SINK
                        && (type == PA_SUBSCRIPTION_EVENT_NEW || type == PA_SUBSCRIPTION_EVENT_REMOVE));
}

// A refresh asks for the server's default output, then for every output; the
// answer is published when the list ends. Events during a refresh ask for one
// more afterwards.
void PulseConnection::refresh(bool force_change)
{
    // Remembered before the early returns, so a forced change asked for while not ready or during
    // a running refresh still counts at the next publish.
    m_forceChange = m_forceChange || force_change;
    if (!m_ready)
        return;
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    m_pending = Outputs{};
    // Counted across reconnections and never set back, so a number taken from next_refresh() stays
    // comparable after the server was lost.
    m_pending.refresh = ++m_refreshCount;
    pa_operation *op = pa_context_get_server_info(m_context, &PulseConnection::on_server_info, this);
    if (op)
        pa_operation_unref(op);
    else
        m_refreshing = false;
}

// The default's name is needed before the list starts, because on_sink_info() compares it with
// each sink as it arrives.
void PulseConnection::on_server_info(pa_context *context, const pa_server_info *info, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    if (info && info->default_sink_name)
        connection->m_pending.default_name = info->default_sink_name;
    pa_operation *op = pa_context_get_sink_info_list(context, &PulseConnection::on_sink_info, self);
    if (op)
        pa_operation_unref(op);
    else
        connection->m_refreshing = false;
}

// Called once for each sink with eol 0, then once more with eol positive at the end of the list or
// negative on an error.
void PulseConnection::on_sink_info(pa_context *, const pa_sink_info *info, int eol, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    Outputs &pending = connection->m_pending;
    if (eol == 0 && info) {
        ++pending.sink_count;
        Sink sink;
        sink.name = info->name ? QByteArray(info->name) : QByteArray();
        sink.volume = pa_cvolume_avg(&info->volume);
        sink.channels = info->volume.channels;
        sink.muted = info->mute != 0;
        sink.format = info->sample_spec.format;
        sink.rate = info->sample_spec.rate;
        pending.sinks.append(sink);
        if (info->name && pending.default_name == info->name) {
            pending.has_default = true;
            pending.rate = info->sample_spec.rate;
            pending.channels = info->sample_spec.channels;
        }
        return;
    }
    // An error publishes nothing, so the last complete picture stays in place.
    if (eol < 0) {
        connection->m_refreshing = false;
        return;
    }
    pending.known = true;
    // A default that names no listed sink counts as no default, so default_name is filled only
    // together with has_default.
    if (!pending.has_default)
        pending.default_name.clear();
    connection->m_refreshing = false;
    // Published before any repeat, because refresh() empties m_pending, which `pending` refers to.
    connection->publish(pending);
    // However many events came in during the refresh, one more round covers them all.
    if (connection->m_refreshAgain) {
        connection->m_refreshAgain = false;
        connection->refresh(false);
    }
}

// The picture is replaced even when it counts as unchanged, so new volumes and mutes reach the
// readers without a new generation.
void PulseConnection::publish(const Outputs &fresh)
{
    const bool changed = m_forceChange || !same_picture(fresh, m_outputs);
    m_forceChange = false;
    m_outputs = fresh;
    if (changed)
        ++m_generation;
}

} // namespace kv

/*
 * Records what the default output plays, through a PulseAudio stream on its monitor source, and
 * hands the samples to a sink on request. Starting creates or reuses the stream, and draining
 * empties its queue without waiting for more. A timer in the loop thread corks the stream when
 * draining stops, and the next drain on a ready stream uncorks it. The stream, the cork flag and
 * the last drain time are shared between callers and that thread, so they are touched only under
 * the connection's lock.
 */
#include "platform/pulse_audio_backend.h"

#include "platform/pulse_connection.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

namespace kv {

namespace {

// The default output's monitor, whatever the default output is when the
// stream is made.
constexpr const char *kMonitorSource = "@DEFAULT_MONITOR@";
constexpr pa_usec_t kFragmentUsec = 10 * PA_USEC_PER_MSEC;

} // namespace

PulseAudioBackend::PulseAudioBackend(PulseConnection &connection, std::chrono::milliseconds idleCork)
    : m_connection(connection)
    , m_idleCork(idleCork)
{
}

// The lock is held throughout, so the idle callback, which has a raw pointer to this object,
// cannot run between dropping the stream and freeing the timer.
PulseAudioBackend::~PulseAudioBackend()
{
    PulseConnection::Lock lock(m_connection);
    drop_stream();
    if (m_idleCheck) {
        m_connection.api()->time_free(m_idleCheck);
        m_idleCheck = nullptr;
    }
}

unsigned long PulseAudioBackend::endpoint_generation() const
{
    return m_connection.endpoint_generation();
}

AudioCaptureStart PulseAudioBackend::start_capture()
{
    PulseConnection::Lock lock(m_connection);
    AudioCaptureStart start;
    const bool ready = m_connection.ensure_connected();
    const PulseConnection::Outputs &outputs = m_connection.outputs();
    start.endpoint_count = outputs.sink_count;
    start.generation = m_connection.endpoint_generation();
    // The endpoint count and generation are already filled in, so the caller gets them with
    // NoEndpoint too. A zero rate or channel count could not form a valid sample spec.
    if (!ready || !outputs.known || !outputs.has_default || outputs.rate == 0 || outputs.channels == 0) {
        drop_stream();
        start.result = AudioCaptureStart::Result::NoEndpoint;
        return start;
    }

    // The monitor name is resolved when a stream is made, so a stream from another generation is
    // replaced even if it still works. Reuse keeps a corked stream corked until the next drain.
    if (m_stream && PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)) && m_streamGeneration == start.generation) {
        start.result = AudioCaptureStart::Result::Started;
        return start;
    }
    drop_stream();

    pa_sample_spec spec;
    spec.format = PA_SAMPLE_FLOAT32LE;
    spec.rate = outputs.rate;
    spec.channels = static_cast<uint8_t>(outputs.channels);
    pa_context *context = m_connection.ready_context();
    m_stream = pa_stream_new(context, "KV Pellix Engine sound capture", &spec, nullptr);
    if (!m_stream) {
        start.result = AudioCaptureStart::Result::Failed;
        start.message = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        qCDebug(lcPulse) << "PulseAudioBackend: no record stream:" << start.message;
        return start;
    }
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(-1);
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    // Asks for deliveries of about 10 ms: at 48000 Hz with two float channels that is 480 frames
    // of 8 bytes, or 3840 bytes. The fields set to -1 leave the choice to the server.
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
    if (pa_stream_connect_record(m_stream, kMonitorSource, &attr, PA_STREAM_ADJUST_LATENCY) < 0) {
        start.result = AudioCaptureStart::Result::Failed;
        start.message = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        qCDebug(lcPulse) << "PulseAudioBackend: record stream on" << kMonitorSource << "refused:" << start.message;
        drop_stream();
        return start;
    }
    m_streamGeneration = start.generation;
    m_channels = outputs.channels;
    m_corked = false;
    m_lastDrain = std::chrono::steady_clock::now();
    // Armed from the start, so a stream that is never drained gets corked as well.
    arm_idle_check(m_lastDrain + m_idleCork);
    start.result = AudioCaptureStart::Result::Started;
    return start;
}

bool PulseAudioBackend::drain_capture(AudioPacketSink &sink)
{
    PulseConnection::Lock lock(m_connection);
    if (!m_stream || !m_connection.ready_context())
        return false;
    const pa_stream_state_t state = pa_stream_get_state(m_stream);
    if (!PA_STREAM_IS_GOOD(state))
        return false;
    // Counts as activity even before the stream is ready, which keeps the idle check from corking
    // a stream whose user is already polling.
    m_lastDrain = std::chrono::steady_clock::now();
    if (state != PA_STREAM_READY)
        return true;  // still being set up: nothing yet
    if (m_corked) {
        pa_operation *op = pa_stream_cork(m_stream, 0, nullptr, nullptr);
        if (op)
            pa_operation_unref(op);
        m_corked = false;
        arm_idle_check(m_lastDrain + m_idleCork);
    }

    // Uses the channel count saved when the stream was made, since the connection's current
    // outputs may describe another device by now.
    const std::size_t frameBytes = sizeof(float) * m_channels;
    for (;;) {
        const void *data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(m_stream, &data, &bytes) < 0)
            return false;
        if (bytes == 0)
            break;  // nothing more waiting
        if (data) {
            AudioPacket packet;
            // Points into libpulse's own buffer, which is valid only until pa_stream_drop below; a
            // sink that needs the samples later must copy them inside take_packet.
            packet.data = data;
            packet.frames = bytes / frameBytes;
            packet.channels = m_channels;
            if (packet.frames > 0)
                sink.take_packet(packet);
        }
        // data null: a hole in the recording, skipped.
        pa_stream_drop(m_stream);
    }
    return true;
}

bool PulseAudioBackend::capture_corked()
{
    PulseConnection::Lock lock(m_connection);
    return m_stream && m_corked;
}

// The caller holds the lock. A pending idle timer is left alone, because its callback returns when
// there is no stream.
void PulseAudioBackend::drop_stream()
{
    if (!m_stream)
        return;
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
    m_corked = false;
}

void PulseAudioBackend::arm_idle_check(std::chrono::steady_clock::time_point due)
{
    pa_mainloop_api *api = m_connection.api();
    if (!api)
        return;
    // The due time is on the steady clock but the timer takes wall-clock time, so only the
    // remaining wait is carried over. A due time already past becomes a wait of 0.
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(due - std::chrono::steady_clock::now());
    struct timeval when;
    pa_gettimeofday(&when);
    pa_timeval_add(&when, wait.count() > 0 ? static_cast<pa_usec_t>(wait.count()) : 0);
    if (m_idleCheck)
        api->time_restart(m_idleCheck, &when);
    else
        m_idleCheck = api->time_new(api, &when, &PulseAudioBackend::on_idle_check, this);
}

// Runs in the loop thread, with the lock held.
void PulseAudioBackend::on_idle_check(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self)
{
    auto *backend = static_cast<PulseAudioBackend *>(self);
    if (!backend->m_stream || backend->m_corked)
        return;
    // Drains only move m_lastDrain and leave the timer alone, so it may fire early and is set
    // again for the rest. With an idle time of 1000 ms and a last drain at 700 ms, the check at
    // 1000 ms waits until 1700 ms.
    const auto due = backend->m_lastDrain + backend->m_idleCork;
    if (std::chrono::steady_clock::now() < due) {
        backend->arm_idle_check(due);
        return;
    }
    // Only a ready stream can be corked, so look again after another full idle period.
    if (pa_stream_get_state(backend->m_stream) != PA_STREAM_READY) {
        backend->arm_idle_check(std::chrono::steady_clock::now() + backend->m_idleCork);
        return;
    }
    pa_operation *op = pa_stream_cork(backend->m_stream, 1, nullptr, nullptr);
    if (op)
        pa_operation_unref(op);
    backend->m_corked = true;
}

} // namespace kv

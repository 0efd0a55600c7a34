/*
 * Sets and reads the volume, mute and format of one output through the shared connection. The
 * volume, mute and format methods take the connection's lock, let resolve() fix the output's name,
 * then look that name up afresh in the published picture, so no sink pointer is used after the
 * lock is released. A write goes to the server without waiting for its answer, and until a refresh
 * begun after the write is published, GetVolume() answers with the value just sent.
 */
#include "platform/pulse_audio_lib.h"

#include "platform/pulse_connection.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/volume.h>

#include <algorithm>

namespace kv {

namespace {

// The pointer refers into the given picture, which the next publish replaces, so use it only while
// the lock is held. Null means the picture has no output of that name.
const PulseConnection::Sink *find_sink(const PulseConnection::Outputs &outputs, const QByteArray &name)
{
    for (const PulseConnection::Sink &sink : outputs.sinks)
        if (sink.name == name)
            return &sink;
    return nullptr;
}

int bits_of(int format)
{
    switch (format) {
    case PA_SAMPLE_U8:
    case PA_SAMPLE_ALAW:
    case PA_SAMPLE_ULAW:
        return 8;
    case PA_SAMPLE_S16LE:
    case PA_SAMPLE_S16BE:
        return 16;
    case PA_SAMPLE_S24LE:
    case PA_SAMPLE_S24BE:
    // 24-bit samples carried in 32-bit words still count as 24.
    case PA_SAMPLE_S24_32LE:
    case PA_SAMPLE_S24_32BE:
        return 24;
    case PA_SAMPLE_S32LE:
    case PA_SAMPLE_S32BE:
    case PA_SAMPLE_FLOAT32LE:
    case PA_SAMPLE_FLOAT32BE:
        return 32;
    default:
        return 0;
    }
}

} // namespace

PulseAudioLib::PulseAudioLib(PulseConnection &connection) : m_connection(connection)
{
    PulseConnection::Lock lock(m_connection);
    m_connection.ensure_connected();
    resolve();
}

// Looks for the default only until one is found; after that the kept name stands, even when that
// output is missing from a later picture.
bool PulseAudioLib::resolve()
{
    if (!m_resolved) {
        m_connection.ensure_connected();
        const PulseConnection::Outputs &outputs = m_connection.outputs();
        if (outputs.known && outputs.has_default) {
            m_name = outputs.default_name;
            m_resolved = true;
        }
    }
    return m_resolved;
}

QByteArray PulseAudioLib::outputName()
{
    PulseConnection::Lock lock(m_connection);
    resolve();
    return m_name;
}

bool PulseAudioLib::SetVolume(int percent)
{
    PulseConnection::Lock lock(m_connection);
    if (!resolve())
        return false;
    pa_context *context = m_connection.ready_context();
    const PulseConnection::Sink *sink = find_sink(m_connection.outputs(), m_name);
    if (!context || !sink || sink->channels == 0)
        return false;
    // Rounding up makes the division in GetVolume() land on the same percent. With PA_VOLUME_NORM
    // at 65536, 33 % gives 21627, which reads back as 33, while 21626 would read back as 32.
    const int p = std::clamp(percent, 0, 100);
    // The smallest volume that reads back as p percent.
    const auto volume = pa_volume_t((quint64(p) * PA_VOLUME_NORM + 99) / 100);
    pa_cvolume channels;
    pa_cvolume_set(&channels, sink->channels, volume);
    pa_operation *op = pa_context_set_sink_volume_by_name(context, m_name.constData(), &channels, nullptr, nullptr);
    if (!op)
        return false;
    pa_operation_unref(op);
    m_pending = true;
    m_pendingVolume = volume;
    // A refresh already under way may have been answered before this change, so only the next
    // number counts. If refresh 7 is running, the value is held until picture 8 or later.
    m_pendingRefresh = m_connection.next_refresh();
    return true;
}

std::optional<int> PulseAudioLib::GetVolume()
{
    PulseConnection::Lock lock(m_connection);
    if (!resolve())
        return std::nullopt;
    const PulseConnection::Outputs &outputs = m_connection.outputs();
    const PulseConnection::Sink *sink = find_sink(outputs, m_name);
    if (!sink)
        return std::nullopt;
    if (m_pending && outputs.refresh >= m_pendingRefresh)
        m_pending = false;
    const unsigned volume = m_pending ? m_pendingVolume : sink->volume;
    return int(quint64(volume) * 100 / PA_VOLUME_NORM);
}

std::optional<bool> PulseAudioLib::GetMute()
{
    PulseConnection::Lock lock(m_connection);
    if (!resolve())
        return std::nullopt;
    const PulseConnection::Sink *sink = find_sink(m_connection.outputs(), m_name);
    if (!sink)
        return std::nullopt;
    return sink->muted;
}

std::optional<AudioFormat> PulseAudioLib::GetFormat()
{
    PulseConnection::Lock lock(m_connection);
    if (!resolve())
        return std::nullopt;
    const PulseConnection::Sink *sink = find_sink(m_connection.outputs(), m_name);
    if (!sink)
        return std::nullopt;
    AudioFormat format;
    format.bitsPerSample = bits_of(sink->format);
    format.sampleRate = int(sink->rate);
    qDebug() << "GetFormat()" << format.bitsPerSample << format.sampleRate;
    return format;
}

} // namespace kv

/*
 * Stands in for the audio backend: feed() queues packets, and drain_capture() hands the whole
 * queue to a sink. The setters choose how later starts and drains turn out. One mutex guards the
 * settings, the queue and the call log, so a test thread can feed while another drains.
 */
#include "fake_audio_backend.h"

#include <algorithm>

namespace kv::test {

void FakeAudioBackend::setEndpointCount(unsigned count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endpoints = count;
}

void FakeAudioBackend::setStartFails(bool fails, const QString &message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startFails = fails;
    m_startMessage = message;
}

void FakeAudioBackend::failNextDrain()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failNextDrain = true;
}

void FakeAudioBackend::markEndpointChange()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
}

void FakeAudioBackend::feed(const std::vector<float> &samples, unsigned channels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packets.push_back(Packet{samples, channels});
}

void FakeAudioBackend::feedSilence(std::size_t frames)
{
    feed(std::vector<float>(frames, 0.0f), 1);
}

int FakeAudioBackend::callCount(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), kind));
}

QVector<FakeAudioBackend::Kind> FakeAudioBackend::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void FakeAudioBackend::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

AudioCaptureStart FakeAudioBackend::start_capture()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(Kind::Start);
    AudioCaptureStart start;
    start.endpoint_count = m_endpoints;
    start.generation = m_generation;
    // No endpoint wins over a set failure: with 0 endpoints and setStartFails(true) the answer is
    // NoEndpoint, with no message.
    if (m_endpoints == 0) {
        start.result = AudioCaptureStart::Result::NoEndpoint;
    } else if (m_startFails) {
        start.result = AudioCaptureStart::Result::Failed;
        start.message = m_startMessage;
    } else {
        start.result = AudioCaptureStart::Result::Started;
    }
    return start;
}

bool FakeAudioBackend::drain_capture(AudioPacketSink &sink)
{
    std::deque<Packet> packets;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Kind::Drain);
        // The failed drain is still logged and leaves the queue as it was, so the next drain
        // delivers those packets.
        if (m_failNextDrain) {
            m_failNextDrain = false;
            return false;
        }
        // Taking the queue in one swap lets the sink run without the lock: it may call the fake,
        // and packets fed meanwhile wait for the next drain.
        packets.swap(m_packets);
    }
    for (const Packet &p : packets) {
        AudioPacket packet;
        // Points into the local queue, so the samples die when this drain returns.
        packet.data = p.samples.data();
        packet.channels = p.channels;
        // Rounds down: 7 samples in 2 channels give 3 frames. Zero channels give 0 frames instead
        // of a division by zero.
        packet.frames = p.channels ? p.samples.size() / p.channels : 0;
        sink.take_packet(packet);
    }
    return true;
}

unsigned long FakeAudioBackend::endpoint_generation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generation;
}

} // namespace kv::test

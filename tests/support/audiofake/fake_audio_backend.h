#pragma once
// A recording AudioBackend for tests: packets are fed by the test and handed
// out by the next drain; the outcome of starts and drains is set by the test;
// every call is counted. Thread-safe.
#include "platform/audio_backend.h"

#include <QVector>

#include <deque>
#include <mutex>
#include <vector>

namespace kv::test {

class FakeAudioBackend : public AudioBackend
{
public:
    enum class Kind { Start, Drain };

    // --- what the server "has"
    // Outputs present; 0 makes every start answer NoEndpoint.
    void setEndpointCount(unsigned count);
    // The next starts answer Failed with this message (until cleared).
    void setStartFails(bool fails, const QString &message = QStringLiteral("refused"));
    // The next drain answers false (once).
    void failNextDrain();
    // An output came, went or became the default.
    void markEndpointChange();

    // --- sound
    // One packet of interleaved floats (frames = samples.size() / channels).
    void feed(const std::vector<float> &samples, unsigned channels = 1);
    // A mono packet of `frames` silent frames.
    void feedSilence(std::size_t frames);

    // --- what happened
    int callCount(Kind kind) const;
    QVector<Kind> calls() const;
    void clearCalls();

    // AudioBackend
    AudioCaptureStart start_capture() override;
    bool drain_capture(AudioPacketSink &sink) override;
    unsigned long endpoint_generation() const override;

private:
    struct Packet {
        std::vector<float> samples;
        unsigned channels = 1;
    };

    mutable std::mutex m_mutex;
    unsigned m_endpoints = 1;
    bool m_startFails = false;
    QString m_startMessage;
    bool m_failNextDrain = false;
    unsigned long m_generation = 1;
    std::deque<Packet> m_packets;
    QVector<Kind> m_calls;
};

} // namespace kv::test

#pragma once
// The capture of what the computer plays, through libpulse: one record stream
// on the default output's monitor ("@DEFAULT_MONITOR@"), 32-bit float at the
// default output's rate and channel count, in fragments of about 10 ms (one
// fragment is one packet). The stream is corked once no drain has asked for it
// for a second, so that an idle program does no sound work, and uncorked by
// the next drain.
#include "platform/audio_backend.h"

#include <chrono>

struct pa_stream;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace kv {

class PulseConnection;

class PulseAudioBackend : public AudioBackend
{
public:
    // The connection must outlive the backend.
    explicit PulseAudioBackend(PulseConnection &connection,
                               std::chrono::milliseconds idleCork = std::chrono::milliseconds(1000));
    ~PulseAudioBackend() override;
    PulseAudioBackend(const PulseAudioBackend &) = delete;
    PulseAudioBackend &operator=(const PulseAudioBackend &) = delete;

    AudioCaptureStart start_capture() override;
    bool drain_capture(AudioPacketSink &sink) override;
    unsigned long endpoint_generation() const override;

    // Whether a stream exists and is corked now (for diagnostics and tests).
    bool capture_corked();

private:
    static void on_idle_check(pa_mainloop_api *api, pa_time_event *event, const struct timeval *when, void *self);

    void drop_stream();
    void arm_idle_check(std::chrono::steady_clock::time_point due);

    PulseConnection &m_connection;
    const std::chrono::milliseconds m_idleCork;
    pa_stream *m_stream = nullptr;
    unsigned long m_streamGeneration = 0;
    unsigned m_channels = 0;
    bool m_corked = false;
    pa_time_event *m_idleCheck = nullptr;
    std::chrono::steady_clock::time_point m_lastDrain{};
};

} // namespace kv

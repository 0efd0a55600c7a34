#pragma once
// The sound system as the program sees it: the capture of what the computer
// plays (the monitor of the default output). The program's implementation
// talks to the sound server through libpulse (platform/pulse_audio_backend.h);
// tests hand in a recording fake. The volume and mute of the default output
// join this seam on the same server connection.
//
// Every call returns at once: none waits for the server or for sound.
#include <QString>

#include <cstddef>

namespace kv {

// One packet of captured sound: `frames` frames of `channels` interleaved
// 32-bit float samples in the machine's byte order. The data is valid only
// during the AudioPacketSink call that hands the packet over.
struct AudioPacket {
    const void *data = nullptr;
    std::size_t frames = 0;
    unsigned channels = 0;
};

// Receives the packets of one drain, oldest first.
class AudioPacketSink
{
public:
    virtual void take_packet(const AudioPacket &packet) = 0;

protected:
    ~AudioPacketSink() = default;
};

// What a (re)start of the capture found.
struct AudioCaptureStart {
    enum class Result {
        Started,    // a capture of the default output's monitor runs (or is being set up)
        NoEndpoint, // no sound server, or no default output: nothing to capture
        Failed,     // the server refused the capture; message says why
    };
    Result result = Result::NoEndpoint;
    // Active outputs (sinks) the server has; 0 without a server.
    unsigned endpoint_count = 0;
    // The endpoint generation (see AudioBackend) the capture follows.
    unsigned long generation = 0;
    QString message;
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Makes sure a capture of the default output's monitor runs: a healthy
    // capture made for the current endpoint generation is kept, any other one
    // is replaced. Without a server (or while it is still being reached)
    // answers NoEndpoint.
    virtual AudioCaptureStart start_capture() = 0;
    // Hands every packet waiting now to sink, without waiting for more; gaps
    // in the captured sound are skipped. Answers false when the capture has
    // failed or the server is gone: the capture must be started again.
    virtual bool drain_capture(AudioPacketSink &sink) = 0;
    // A counter that grows whenever the outputs change: one is added or
    // removed, the default output or its format changes, the server comes or
    // goes.
    virtual unsigned long endpoint_generation() const = 0;
};

} // namespace kv

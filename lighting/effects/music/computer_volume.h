#pragma once
// ComputerVolume turns what the computer plays into eleven levels 0..100, band
// 0 (lowest frequencies) to band 10, once per request. It keeps a sliding
// window of the newest 256 captured samples, transforms it into a spectrum per
// request, lets the spectrum fall by a fixed decay and rise at once, smooths it
// over frequency and picks eleven entries.
//
// Capture goes through the AudioBackend handed in, which every analyser of the
// process shares; set-up, rescan and drain run under one process-wide lock,
// and no request ever waits for sound. An analyser is used by one frame
// thread at a time.
#include "platform/audio_backend.h"

#include <array>

namespace kv {

// The levels of one request: eleven ints 0..100.
using VolumeLevels = std::array<int, 11>;

class ComputerVolume : private AudioPacketSink
{
public:
    static constexpr int kSpectrumSize = 256;
    static constexpr int kRingSamples = 256;

    // The backend must outlive the analyser. Nothing is captured until the
    // first request.
    explicit ComputerVolume(AudioBackend &backend);

    // One request. While capture is stopped (at first, after a failed drain,
    // after the outputs changed) it rescans and answers zeros.
    VolumeLevels UpdateVolumeArray();

    bool captureRunning() const { return capture_running; }
    const std::array<float, kSpectrumSize> &spectrumEntries() const { return spectrum; }
    // The tables as built at construction.
    const std::array<float, 256> &hannTable() const { return hann_table; }
    const std::array<float, 256> &tiltTable() const { return tilt_table; }

private:
    // The first set-up (on the first request) and every later rescan; both
    // end in setUpCapture, which differ only in their failure text.
    void InitialComputerVolume();
    void scanAudio();
    void setUpCapture(const char *failureText);
    bool mustRescan() const;

    void take_packet(const AudioPacket &packet) override;
    void pushSample(float s);
    void computeLevels(VolumeLevels &values);

    AudioBackend &backend;

    std::array<float, kSpectrumSize> spectrum{};
    // The newest 256 samples, circular: ring_head is the oldest.
    std::array<float, kRingSamples> sample_ring{};
    int ring_head = 0;
    std::array<float, 256> hann_table{};
    std::array<float, 256> tilt_table{};

    static constexpr int gain = 100;
    static constexpr int decay = 80;  // percent of the spectrum kept per request
    static constexpr int smoothing_width = 8;

    bool capture_running = false;
    bool set_up_once = false;
    unsigned reference_endpoint_count = 0;
    unsigned scan_endpoint_count = 0;
    // The backend's endpoint generation the running capture follows.
    unsigned long capture_generation = 0;
};

} // namespace kv

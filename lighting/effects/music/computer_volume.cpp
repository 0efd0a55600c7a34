#include "lighting/effects/music/computer_volume.h"

#include "lighting/effects/framework/effect_log.h"
#include "lighting/effects/music/real_fft.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace kv {

namespace {

// The capture is shared by every analyser of the process: its set-up, rescan
// and drain run under this one lock.
std::mutex &capture_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// The spectrum entries whose values are the eleven levels.
constexpr std::array<int, 11> kPickedEntries = {10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};

} // namespace

ComputerVolume::ComputerVolume(AudioBackend &audio)
    : backend(audio)
{
    const double step = 2.0 * M_PI / 256.0;
    for (int i = 0; i < 256; ++i) {
        hann_table[i] = static_cast<float>(0.5 * (1.0 - std::cos(step * i)));
        tilt_table[i] = static_cast<float>(i) * 0.00390625f * 2.0f + 0.1f;
    }
}

void ComputerVolume::InitialComputerVolume()
{
    setUpCapture("pAudioClient->GetService---------------FAILED");
}

void ComputerVolume::scanAudio()
{
    setUpCapture("pAudioClient->GetService---------------FAILED---222222");
}

void ComputerVolume::setUpCapture(const char *failureText)
{
    const AudioCaptureStart start = backend.start_capture();
    scan_endpoint_count = start.endpoint_count;
    capture_running = start.result == AudioCaptureStart::Result::Started;
    if (start.result == AudioCaptureStart::Result::Failed)
        qCDebug(lcEffects) << failureText << start.message;
    if (capture_running) {
        // The outputs found now are the ones later requests compare with.
        reference_endpoint_count = scan_endpoint_count;
        capture_generation = start.generation;
    }
}

bool ComputerVolume::mustRescan() const
{
    return !capture_running || reference_endpoint_count != scan_endpoint_count
           || backend.endpoint_generation() != capture_generation;
}

VolumeLevels ComputerVolume::UpdateVolumeArray()
{
    VolumeLevels values{};
    {
        std::lock_guard<std::mutex> lock(capture_mutex());
        if (mustRescan()) {
            if (set_up_once) {
                scanAudio();
            } else {
                set_up_once = true;
                InitialComputerVolume();
            }
            return values;
        }

        const float kept = static_cast<float>(decay);
        for (float &entry : spectrum)
            entry = static_cast<float>(entry * (kept / 100.0));

        if (!backend.drain_capture(*this)) {
            capture_running = false;
            return values;
        }
    }
    computeLevels(values);
    qCDebug(lcEffectFrames) << " valueArr[5] : " << values[5];
    return values;
}

void ComputerVolume::take_packet(const AudioPacket &packet)
{
    const auto *bytes = static_cast<const unsigned char *>(packet.data);
    const std::size_t floats = packet.frames * packet.channels;
    // Every fourth float below the packet's frame count, whatever the channel
    // count: the sampling the levels have always had.
    for (std::size_t i = 0; i < packet.frames && i < floats; i += 4) {
        float s;
        std::memcpy(&s, bytes + i * sizeof(float), sizeof s);
        pushSample(s);
    }
}

void ComputerVolume::pushSample(float s)
{
    sample_ring[ring_head] = (s + s) * static_cast<float>(gain);
    ring_head = (ring_head + 1) % kRingSamples;
}

void ComputerVolume::computeLevels(VolumeLevels &values)
{
    // The window: each sample twice in a row, oldest first; the older half
    // tapered by the Hann table.
    float work[kRealFftPoints];
    for (int j = 0; j < kRingSamples; ++j) {
        const float v = sample_ring[(ring_head + j) % kRingSamples];
        work[2 * j] = v;
        work[2 * j + 1] = v;
    }
    for (int i = 0; i < 256; ++i)
        work[i] *= hann_table[i];

    real_fft_512(work);

    for (int i = 0; i < 256; ++i)
        work[i] *= tilt_table[i];

    for (int k = 0; k < 64; ++k) {
        const float re = work[2 * k];
        const float im = work[2 * k + 1];
        const float sum = re * re + im * im;
        const float m = static_cast<float>(std::sqrt(static_cast<double>(sum)));
        double level = 0.5 * std::log10(1.1 * m) + 0.9 * m;
        level = std::min(level, 1.0);
        // Raising only: a fall follows the decay; a level below 0 (or not a
        // number) never lowers an entry.
        if (level > spectrum[4 * k])
            spectrum[4 * k] = static_cast<float>(level);
        spectrum[4 * k + 1] = spectrum[4 * k];
        spectrum[4 * k + 2] = spectrum[4 * k];
        spectrum[4 * k + 3] = spectrum[4 * k];
    }

    for (int block = 0; block < kSpectrumSize; block += smoothing_width) {
        float sum = 0.0f;
        for (int i = 0; i < smoothing_width; ++i)
            sum += spectrum[block + i];
        const float mean = static_cast<float>(sum / 8.0);
        for (int i = 0; i < smoothing_width; ++i)
            spectrum[block + i] = mean;
    }

    for (std::size_t n = 0; n < kPickedEntries.size(); ++n)
        values[n] = static_cast<int>(spectrum[kPickedEntries[n]] * 100.0);
}

} // namespace kv

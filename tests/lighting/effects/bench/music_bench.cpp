// Cost of one request of the system audio analyser with a 10 ms packet
// waiting (48 kHz stereo, 480 frames): drain, window, transform, levels. The
// music frame that asks for it runs every 50 ms.
#include "lighting/effects/music/computer_volume.h"
#include "lighting/effects/music/device_music_compute.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Hands the same packet to every drain, without allocating.
class OnePacketBackend : public kv::AudioBackend
{
public:
    OnePacketBackend() : m_samples(480 * 2)
    {
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            m_samples[i] = 0.3f * static_cast<float>(std::sin(0.13 * static_cast<double>(i / 2)));
    }
    kv::AudioCaptureStart start_capture() override
    {
        kv::AudioCaptureStart start;
        start.result = kv::AudioCaptureStart::Result::Started;
        start.endpoint_count = 1;
        start.generation = 1;
        return start;
    }
    bool drain_capture(kv::AudioPacketSink &sink) override
    {
        kv::AudioPacket packet;
        packet.data = m_samples.data();
        packet.frames = 480;
        packet.channels = 2;
        sink.take_packet(packet);
        return true;
    }
    unsigned long endpoint_generation() const override { return 1; }

private:
    std::vector<float> m_samples;
};

void BM_UpdateVolumeArray(benchmark::State &state)
{
    OnePacketBackend backend;
    kv::ComputerVolume volume(backend);
    volume.UpdateVolumeArray();  // the set-up request
    for (auto _ : state)
        benchmark::DoNotOptimize(volume.UpdateVolumeArray());
}
BENCHMARK(BM_UpdateVolumeArray);

// One Sound Control frame of the 278-LED desk in each sub-mode, all bands at
// 70 (the drawing only; the analyser's request is measured above).
void BM_DeskMusicFrame(benchmark::State &state)
{
    auto desk = kv::effects::makeDeviceMusicCompute(2);
    kv::effects::MusicFrameInput in;
    in.mode = static_cast<int>(state.range(0));
    in.colours.r.fill(200);
    in.levels.fill(70);
    for (auto _ : state) {
        kv::effects::LedFrame out;
        out.leds.reserve(300);
        desk->computeFrame(in, out);
        benchmark::DoNotOptimize(out.leds.data());
    }
}
BENCHMARK(BM_DeskMusicFrame)->Arg(0)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();

// Cost of one frame of the largest devices: computeFrame plus the hand-over
// to a command object's LED frame (per-LED signals into a locked store, or
// the whole frame as one value), and the full timer-tick round trip.
#include "lighting/effects/arrow/arrow_effect.h"
#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/wave/wave_effect.h"
#include "lighting/effects/marquee/marquee_effect.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/rain/rain_effect.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"

#include <QCoreApplication>
#include <QMutex>

#include <benchmark/benchmark.h>

#include <array>

using namespace kv::effects;

namespace {

// What a command object keeps: one colour per frame slot behind a mutex.
struct LedStore {
    static constexpr int kSlots = 300;
    QMutex mutex;
    std::array<int, kSlots> r{}, g{}, b{};

    void store(int led, int red, int green, int blue)
    {
        if (led < 0 || led >= kSlots)
            return;
        QMutexLocker lock(&mutex);
        r[led] = red;
        g[led] = green;
        b[led] = blue;
    }
    void storeFrame(const LedFrame &f)
    {
        QMutexLocker lock(&mutex);
        for (const LedColour &c : f.leds) {
            if (c.led < 0 || c.led >= kSlots)
                continue;
            r[c.led] = c.r;
            g[c.led] = c.g;
            b[c.led] = c.b;
        }
    }
};

class BenchPulse : public light_pulse_cmd {
public:
    using light_pulse_cmd::deliverFrame;
};

class BenchFlash : public light_flash_cmd {
public:
    using light_flash_cmd::deliverFrame;
};

PulseEffect::Settings pulseSettings(int leds)
{
    PulseEffect::Settings s;
    s.device = 2;
    s.ledCount = leds;
    s.mode = 0;
    return s;
}

void BM_PulseComputeFrame(benchmark::State &state)
{
    const auto settings = pulseSettings(static_cast<int>(state.range(0)));
    PulseEffect::State st;
    ClockSeededRandom random;
    const FrameInputs in;
    for (auto _ : state) {
        LedFrame out;
        PulseEffect::computeFrame(settings, st, in, random, out);
        benchmark::DoNotOptimize(out.leds.data());
    }
}

// computeFrame, then the controller's per-LED signals into the store.
void BM_PulseFramePerLedHandOver(benchmark::State &state)
{
    const auto settings = pulseSettings(static_cast<int>(state.range(0)));
    PulseEffect::State st;
    ClockSeededRandom random;
    const FrameInputs in;
    BenchPulse cmd;
    LedStore store;
    QObject::connect(&cmd, &EffectController::cmd_change_signle_color, &cmd,
                     [&store](int led, int r, int g, int b) { store.store(led, r, g, b); }, Qt::DirectConnection);
    for (auto _ : state) {
        LedFrame out;
        PulseEffect::computeFrame(settings, st, in, random, out);
        cmd.deliverFrame(out);
    }
    benchmark::DoNotOptimize(store.r.data());
}

// computeFrame, then the whole frame as one value into the store.
void BM_PulseFrameValueHandOver(benchmark::State &state)
{
    const auto settings = pulseSettings(static_cast<int>(state.range(0)));
    PulseEffect::State st;
    ClockSeededRandom random;
    const FrameInputs in;
    BenchPulse cmd;
    LedStore store;
    QObject::connect(&cmd, &EffectController::frame_ready, &cmd, [&store](const LedFrame &f) { store.storeFrame(f); },
                     Qt::DirectConnection);
    for (auto _ : state) {
        LedFrame out;
        PulseEffect::computeFrame(settings, st, in, random, out);
        cmd.deliverFrame(out);
    }
    benchmark::DoNotOptimize(store.r.data());
}

// The series keyboard as it runs: main pulse (141) and edge pulse (35),
// through the real computers (lock, environment, frame tagging).
void BM_SeriesKeyboardPulseBothZones(benchmark::State &state)
{
    BenchPulse cmd;
    cmd.set_plus_mode_flag(1, 200, 100, 0, false, 0);
    cmd.set_plus_outside_mode_flag(1, 0, 100, 200, false, 0);
    LedStore store;
    QObject::connect(&cmd, &EffectController::cmd_change_signle_color, &cmd,
                     [&store](int led, int r, int g, int b) { store.store(led, r, g, b); }, Qt::DirectConnection);
    QObject::connect(&cmd, &EffectController::cmd_change_signle_color_outside, &cmd,
                     [&store](int led, int r, int g, int b) { store.store(led, r, g, b); }, Qt::DirectConnection);
    for (auto _ : state) {
        cmd.deliverFrame(cmd.compute()->computeNow());
        cmd.deliverFrame(cmd.outside_compute()->computeNow());
    }
}

// The whole path of one tick: thread start, frame, queued hand-over to the
// controller, gate, per-LED signals into the store (278-LED desk).
void BM_PulseTickRoundTrip278(benchmark::State &state)
{
    light_pulse_cmd cmd;
    cmd.set_plus_mode_flag(2, 200, 100, 0, false, 0);
    LedStore store;
    int frames = 0;
    QObject::connect(&cmd, &EffectController::cmd_change_signle_color, &cmd,
                     [&store](int led, int r, int g, int b) { store.store(led, r, g, b); }, Qt::DirectConnection);
    QObject::connect(&cmd, &EffectController::frame_ready, &cmd, [&frames](const LedFrame &) { ++frames; });
    cmd.mode_plus_run(1000000);
    for (auto _ : state) {
        cmd.zoneTick(EffectZone::Main);
        cmd.compute()->wait();
        QCoreApplication::processEvents();
    }
    cmd.mode_plus_stop();
    state.counters["frames"] = frames;
}

void BM_FlashFramePerLedHandOver278(benchmark::State &state)
{
    BenchFlash cmd;
    cmd.set_flash_mode_flag(2, 200, 100, 0, false, 0);
    LedStore store;
    QObject::connect(&cmd, &EffectController::cmd_change_signle_color, &cmd,
                     [&store](int led, int r, int g, int b) { store.store(led, r, g, b); }, Qt::DirectConnection);
    for (auto _ : state)
        cmd.deliverFrame(cmd.compute()->computeNow());
}

// The spiral rainbow: one frame through the groups of a map id (200: the
// 278-LED desk; 100: the series keyboard, whose 181-slot frame the spiral
// paints through 124 group entries), with the fan ring while a sync target is
// on, then the whole frame handed over as one value.
void BM_GyrateFrame(benchmark::State &state)
{
    GyrateEffect::Settings s;
    s.brightness = 4;
    ColourStops stops;
    for (int i = 0; i < kColourStopCount; ++i) {
        stops.r[i] = 25 * i;
        stops.g[i] = 255 - 25 * i;
        stops.b[i] = 128;
        stops.used[i] = true;
    }
    s.gradient = gyrate_color_compute(stops);
    s.groups = gyrateGroupsForMap(static_cast<int>(state.range(0))).value_or(GyrateGroups{});
    GyrateEffect::State st;
    ClockSeededRandom random;
    const FrameInputs in{state.range(1) != 0, 0};
    LedStore store;
    for (auto _ : state) {
        LedFrame out;
        GyrateEffect::computeFrame(s, st, in, random, out);
        store.storeFrame(out);
    }
    benchmark::DoNotOptimize(store.r.data());
}

BENCHMARK(BM_GyrateFrame)->Args({200, 0})->Args({200, 1})->Args({100, 0})->Args({100, 1});

// The wave on the series keyboard's 181-slot frame: its horizontal (100) or
// vertical (102) groups, with the fan ring while a sync target is on, then the
// whole frame handed over as one value.
void BM_WaveFrame181(benchmark::State &state)
{
    WaveEffect::Settings s;
    s.brightness = 4;
    s.direction = static_cast<int>(state.range(0)) % 10;
    ColourStops stops;
    for (int i = 0; i < kColourStopCount; ++i) {
        stops.r[i] = 25 * i;
        stops.g[i] = 255 - 25 * i;
        stops.b[i] = 128;
        stops.used[i] = true;
    }
    s.gradient = wave_color_compute(stops);
    s.groups = waveGroupsForMap(static_cast<int>(state.range(0))).value_or(WaveGroups{});
    WaveEffect::State st;
    ClockSeededRandom random;
    const FrameInputs in{state.range(1) != 0, 0};
    LedStore store;
    for (auto _ : state) {
        LedFrame out;
        WaveEffect::computeFrame(s, st, in, random, out);
        store.storeFrame(out);
    }
    benchmark::DoNotOptimize(store.r.data());
}

BENCHMARK(BM_WaveFrame181)->Args({100, 0})->Args({100, 1})->Args({102, 0});

// The raindrop on the desk: every LED carries a drop.
void BM_RainComputeFrame278(benchmark::State &state)
{
    RainEffect::Settings s;
    s.device = 2;
    s.level = 4;
    RainEffect::State st;
    st.drops.reset(278);
    ClockSeededRandom random;
    RainEffect::placeFirstDrops(s, st, random);
    const FrameInputs in;
    for (auto _ : state) {
        LedFrame out;
        RainEffect::computeFrame(s, st, in, random, out);
        benchmark::DoNotOptimize(out.leds.data());
    }
}

// The marquee's fourteen snakes on the desk's 278-step path.
void BM_MarqueeComputeFrame278(benchmark::State &state)
{
    MarqueeEffect::Settings s;
    s.device = 2;
    s.level = 4;
    s.steps = 278;
    MarqueeEffect::State st;
    st.r = 255;
    MarqueeEffect::placeSnake(s, st);
    ClockSeededRandom random;
    const FrameInputs in;
    for (auto _ : state) {
        LedFrame out;
        MarqueeEffect::computeFrame(s, st, in, random, out);
        benchmark::DoNotOptimize(out.leds.data());
    }
}

BENCHMARK(BM_RainComputeFrame278);
BENCHMARK(BM_MarqueeComputeFrame278);

class BenchSpectrum : public light_spectrum_cmd {
public:
    using light_spectrum_cmd::deliverFrame;
};

// Spectrum cycling on the 278-LED desk: the frame through the real computer,
// handed over as one value into the store.
void BM_SpectrumDeskFrame278(benchmark::State &state)
{
    BenchSpectrum cmd;
    cmd.mode_spectrum_set(2, false, 4, 4);
    LedStore store;
    QObject::connect(&cmd, &EffectController::frame_ready, &cmd, [&store](const LedFrame &f) { store.storeFrame(f); },
                     Qt::DirectConnection);
    for (auto _ : state)
        cmd.deliverFrame(cmd.compute()->computeNow());
    benchmark::DoNotOptimize(store.r.data());
}

// The whole tick on the desk: thread start, frame, queued hand-over, gate.
void BM_SpectrumTickRoundTrip278(benchmark::State &state)
{
    light_spectrum_cmd cmd;
    cmd.mode_spectrum_set(2, false, 4, 4);
    LedStore store;
    QObject::connect(&cmd, &EffectController::frame_ready, &cmd, [&store](const LedFrame &f) { store.storeFrame(f); },
                     Qt::DirectConnection);
    cmd.mode_spectrum(0);
    for (auto _ : state) {
        cmd.zoneTick(EffectZone::Main);
        cmd.compute()->wait();
        QCoreApplication::processEvents();
    }
    cmd.mode_spectrum_stop();
}

BENCHMARK(BM_PulseComputeFrame)->Arg(278)->Arg(181);
BENCHMARK(BM_PulseFramePerLedHandOver)->Arg(278)->Arg(181);
BENCHMARK(BM_PulseFrameValueHandOver)->Arg(278)->Arg(181);
// The flow effect on the series keyboard with both waves full in every row
// and on the whole edge strip: the key and the edge frame (twins included),
// each from the same full state, handed over as one value each.
void BM_FlowKeyboardFullWaves(benchmark::State &state)
{
    ArrowEffect::Settings keys;
    keys.device = 1;
    keys.look.bir = 4;
    ArrowEffect::State fullKeys;
    for (ArrowWaves &row : fullKeys.rows) {
        for (int c = 0; c < kArrowLineCells; ++c)
            row.shown[c] = row.right[c] = row.left[c] = 2 + c % 9;
    }
    ArrowEdgeEffect::Settings edge;
    edge.count = 34;
    edge.look.bir = 4;
    ArrowEdgeEffect::State fullEdge;
    for (int c = 0; c < kArrowLineCells; ++c)
        fullEdge.strip.shown[c] = fullEdge.strip.right[c] = fullEdge.strip.left[c] = 2 + c % 9;
    struct : RandomSource {
        void reseed() override {}
        int bounded(int) override { return 0; }
    } random;
    LedStore store;
    for (auto _ : state) {
        ArrowEffect::State k = fullKeys;
        ArrowEdgeEffect::State e = fullEdge;
        LedFrame keyFrame, edgeFrame;
        ArrowEffect::computeFrame(keys, k, FrameInputs{}, random, keyFrame);
        ArrowEdgeEffect::computeFrame(edge, e, FrameInputs{}, random, edgeFrame);
        store.storeFrame(keyFrame);
        store.storeFrame(edgeFrame);
    }
    benchmark::DoNotOptimize(store.r.data());
}

// The temperature colour on the 278-LED desk through the real computer,
// handed over as one value.
void BM_TemperatureDeskFrame278(benchmark::State &state)
{
    light_cpu_compute compute;
    compute.set_cpu_device(2);
    cpu_temperature = 65;
    LedStore store;
    for (auto _ : state)
        store.storeFrame(compute.computeNow());
    cpu_temperature = 0;
    benchmark::DoNotOptimize(store.r.data());
}

BENCHMARK(BM_SeriesKeyboardPulseBothZones);
BENCHMARK(BM_FlowKeyboardFullWaves);
BENCHMARK(BM_TemperatureDeskFrame278);
BENCHMARK(BM_FlashFramePerLedHandOver278);
BENCHMARK(BM_PulseTickRoundTrip278);
BENCHMARK(BM_SpectrumDeskFrame278);
BENCHMARK(BM_SpectrumTickRoundTrip278);

} // namespace

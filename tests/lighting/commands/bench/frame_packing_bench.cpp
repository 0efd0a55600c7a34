// Cost of one 181-slot keyboard frame on the object's thread: snapshot of the
// locked frame, the layout's send plan, packing into led_frame_reports and the
// picture check, with a writer that only counts (the wire and the pauses are
// the device's time, not CPU). The same for the 278-LED desk and its one
// 838-byte report.
#include "lighting/commands/light_control_cmd_kvrdisk.h"
#include "lighting/commands/light_control_cmd_tarsis.h"

#include "fake_usb_transport.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "transport/usb_drive_write.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>

// Every thread the process creates, counted where threads are made. (The
// sanitizers intercept the same function; their builds count nothing.)
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <pthread.h>

namespace {
std::atomic<long> g_threadCreations{0};
}

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *), void *arg)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    g_threadCreations.fetch_add(1);
    return real(thread, attr, start, arg);
}
#define KV_COUNTS_THREADS 1
#else
namespace {
std::atomic<long> g_threadCreations{0};
}
#define KV_COUNTS_THREADS 0
#endif

namespace {

class CountingTarsis : public light_control_cmd_base {
public:
    CountingTarsis() : light_control_cmd_base(kv::commands::tarsisDescriptor().command)
    {
        frames().set_report_pause([](int) {});
    }
    int written = 0;
    unsigned checksum = 0;

protected:
    int write_report(const unsigned char *report) override
    {
        ++written;
        checksum += report[2] + report[63];
        return 0;
    }
    bool device_ready() const override { return true; }
};

void BM_TarsisFramePacking(benchmark::State &state)
{
    CountingTarsis cmd;
    kv::commands::DeviceContext context;
    context.keyboardLayout = static_cast<int>(state.range(0));
    cmd.set_device_context(context);
    for (int s = 0; s < 181; ++s)
        cmd.cmd_change_signle_color_function(s, s, 2 * s, 3 * s);
    for (auto _ : state) {
        cmd.send_cmd_to_keyboard();
        benchmark::DoNotOptimize(cmd.checksum);
    }
    state.counters["reports/frame"] = static_cast<double>(cmd.written) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TarsisFramePacking)->Arg(0)->Arg(2);

// The colour slots: one full frame of per-LED stores into the locked frame.
void BM_TarsisFrameStore(benchmark::State &state)
{
    CountingTarsis cmd;
    int v = 0;
    for (auto _ : state) {
        for (int s = 0; s < 181; ++s)
            cmd.cmd_change_signle_color_function(s, v, v, v);
        ++v;
    }
}
BENCHMARK(BM_TarsisFrameStore);

// One moving-effect tick on the Tarsis keyboard as the program runs it: the
// pulse controller's frame computed, handed to its controller (gate, frame
// store of the command object), and the frame sent as its 11 reports through
// the writer to the recording USB transport. The frame is computed on the
// calling thread (the path through the frame worker is measured below).
struct TarsisOnRecordingUsb {
    TarsisOnRecordingUsb()
    {
        cmd = std::make_unique<light_control_cmd_tarsis>(&usb);
        cmd->frames().set_report_pause([](int) {});
        cmd->writer()->set_usb_handle(usb.openFor(0x1020));
        cmd->test_init();
        cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 100, 0, false}));
        cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 1000000));
        // The frame timer stays off: the benchmark sends each frame itself.
        cmd->stop_timer();
    }
    ~TarsisOnRecordingUsb() { cmd.reset(); }
    int reportsSinceClear() { return usb.writes(0x04).size(); }

    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_cmd_tarsis> cmd;
};

void BM_TarsisPulseTick(benchmark::State &state)
{
    TarsisOnRecordingUsb dev;
    light_pulse_cmd *pulse = dev.cmd->effects().pulse();
    const quint64 generation = pulse->zoneGeneration(kv::effects::EffectZone::Main);
    dev.usb.clearCalls();
    double reports = 0;
    for (auto _ : state) {
        kv::effects::LedFrame frame = pulse->compute()->computeNow();
        frame.generation = generation;
        emit pulse->compute()->frameComputed(frame);
        dev.cmd->send_cmd_to_keyboard();
        reports += dev.reportsSinceClear();
        dev.usb.clearCalls();
    }
    state.counters["reports/tick"] = reports / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TarsisPulseTick);

// The same tick through the zone timer's path, as the stream runs it: the
// zone's tick, the frame computed on the command object's frame worker, the
// queued hand-over back to the controller and its frame store, then the send
// of the frame timer. CPU time is the whole process's (the worker included);
// "threads/1000 frames" counts every thread the process created meanwhile.
void BM_TarsisPulseTickThreaded(benchmark::State &state)
{
    TarsisOnRecordingUsb dev;
    light_pulse_cmd *pulse = dev.cmd->effects().pulse();
    dev.usb.clearCalls();
    double reports = 0;
    // One frame first: what the stream's start sets up is not its steady state.
    pulse->zoneTick(kv::effects::EffectZone::Main);
    pulse->compute()->wait();
    QCoreApplication::processEvents();
    const long threadsBefore = g_threadCreations.load();
    for (auto _ : state) {
        pulse->zoneTick(kv::effects::EffectZone::Main);
        pulse->compute()->wait();
        QCoreApplication::processEvents();
        dev.cmd->send_cmd_to_keyboard();
        reports += dev.reportsSinceClear();
        dev.usb.clearCalls();
    }
    state.counters["reports/tick"] = reports / static_cast<double>(state.iterations());
    if (KV_COUNTS_THREADS)
        state.counters["threads/1000 frames"] =
            1000.0 * static_cast<double>(g_threadCreations.load() - threadsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TarsisPulseTickThreaded)->MeasureProcessCPUTime();

// One moving-effect tick on the premium desk: the pulse frame of its 278 LEDs
// computed, stored through its controller and packed into the 838-byte report
// written to the recording USB transport (the picture colours included).
void BM_PremiumDeskPulseTick(benchmark::State &state)
{
    kv::test::FakeUsbTransport usb;
    light_control_cmd_kvrdisk desk(&usb);
    desk.frames().set_report_pause([](int) {});
    desk.writer()->set_usb_handle(usb.openFor(0x07D1));
    desk.test_init();
    desk.effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{2, 0, 200, 100, 0, false}));
    desk.effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 1000000));
    desk.stop_timer();
    light_pulse_cmd *pulse = desk.effects().pulse();
    const quint64 generation = pulse->zoneGeneration(kv::effects::EffectZone::Main);
    usb.clearCalls();
    double bytes = 0, leds = 0;
    for (auto _ : state) {
        kv::effects::LedFrame frame = pulse->compute()->computeNow();
        leds += frame.leds.size();
        frame.generation = generation;
        emit pulse->compute()->frameComputed(frame);
        desk.send_cmd_to_keyboard();
        for (const QByteArray &r : usb.writes(0x01))
            bytes += r.size();
        usb.clearCalls();
    }
    state.counters["bytes/tick"] = bytes / static_cast<double>(state.iterations());
    state.counters["leds/frame"] = leds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PremiumDeskPulseTick);

} // namespace

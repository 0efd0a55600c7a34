// Cost of one 181-slot keyboard frame on the object's thread: snapshot of the
// locked frame, the layout's send plan, packing into led_frame_reports and the
// picture check, with a writer that only counts (the wire and the pauses are
// the device's time, not CPU).
#include "lighting/commands/light_control_cmd_tarsis.h"

#include "core/process_globals.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class CountingTarsis : public light_control_cmd_base {
public:
    CountingTarsis() : light_control_cmd_base(kv::commands::tarsisDescriptor().command)
    {
        set_report_pause([](int) {});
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
    keyboard_layout = static_cast<int>(state.range(0));
    CountingTarsis cmd;
    for (int s = 0; s < 181; ++s)
        cmd.cmd_change_signle_color_function(s, s, 2 * s, 3 * s);
    for (auto _ : state) {
        cmd.send_cmd_to_keyboard();
        benchmark::DoNotOptimize(cmd.checksum);
    }
    state.counters["reports/frame"] = static_cast<double>(cmd.written) / static_cast<double>(state.iterations());
    keyboard_layout = 0;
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

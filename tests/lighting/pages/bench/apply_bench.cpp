// From APPLY to the first frame report: the lighting page with a Tarsis
// command object (its own thread) on the recording USB transport. Each
// iteration chooses the wave and applies it (stop, set, start, the record
// written to the profile file) and waits until the keyboard's first frame
// report after it has been written.
#include "tests/lighting/pages/bench/tarsis_bench_hub.h"

#include <QApplication>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

using namespace kv::pages;

bool is_frame_report(const QByteArray &r)
{
    return r.size() >= 64 && static_cast<unsigned char>(r.at(0)) == 0xC0 && static_cast<unsigned char>(r.at(1)) == 0x01;
}

int frame_reports(const kv::test::FakeUsbTransport &usb)
{
    int n = 0;
    for (const QByteArray &r : usb.writes(0x04))
        n += is_frame_report(r) ? 1 : 0;
    return n;
}

void BM_TarsisWaveApplyToFirstReport(benchmark::State &state)
{
    TarsisBenchHub bench;
    kv::test::FakeUsbTransport &usb = bench.usb;
    long spins = 0;
    for (auto _ : state) {
        usb.clearCalls();
        bench.hub->socke_change_mode(1, 3);
        while (frame_reports(usb) == 0) {
            QCoreApplication::processEvents();
            QThread::yieldCurrentThread();
            ++spins;
        }
    }
    state.counters["spins/apply"] = static_cast<double>(spins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TarsisWaveApplyToFirstReport)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

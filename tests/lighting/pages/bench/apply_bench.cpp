// From APPLY to the first frame report: the lighting page with a Tarsis
// command object (its own thread) on the recording USB transport. Each
// iteration chooses the wave and applies it (stop, set, start, the record
// written to the profile file) and waits until the keyboard's first frame
// report after it has been written.
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_tarsis.h"

#include "core/process_globals.h"
#include "core/singleton_profiledata.h"
#include "fake_usb_transport.h"

#include <QApplication>
#include <QTemporaryDir>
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
    QTemporaryDir dir;
    const QString savedRoot = data_root;
    data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
    keyboard_layout = 0;
    Singleton_ProfileData::getInstance()->setProfileName(1, QStringLiteral("PROFILE 1"));
    Singleton_ProfileData::getInstance()->setNowUseDeviceCount(1);
    kv::test::FakeUsbTransport usb;
    {
        light_control_view_deps deps;
        deps.commands = [&usb](int type) -> std::unique_ptr<light_cmd_port> {
            if (type != 1)
                return nullptr;
            return std::make_unique<light_cmd_family_port>(std::make_unique<light_control_cmd_tarsis>(&usb));
        };
        light_control_view hub(nullptr, std::move(deps));
        hub.usb_dev_handle(1, usb.openFor(0x1020));
        QCoreApplication::processEvents();
        long spins = 0;
        for (auto _ : state) {
            usb.clearCalls();
            hub.socke_change_mode(1, 3);
            while (frame_reports(usb) == 0) {
                QCoreApplication::processEvents();
                QThread::yieldCurrentThread();
                ++spins;
            }
        }
        state.counters["spins/apply"] = static_cast<double>(spins) / static_cast<double>(state.iterations());
    }
    data_root = savedRoot;
}
BENCHMARK(BM_TarsisWaveApplyToFirstReport)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

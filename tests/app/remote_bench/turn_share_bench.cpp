// Eight phone-app peers each send 400 effect changes (command 99, modes 0 and
// 1, alternating) to the real server; every change reaches the real lighting
// page of a Tarsis keyboard on the recording USB transport. While they flood,
// a second start asks the window to show itself over its window-message
// socket: the time until that answer comes is "show_ms", the time until every
// change has been handled "drain_ms".
//
//   Arg 0: the former share: only the message and byte counts of one
//          connection bound a turn, and every change is applied at once.
//   Arg 1: the share as it is: about 10 ms over all connections per turn,
//          and a peer's changes wait for the turn's end, a newer one of the
//          same device and zone replacing one still waiting.
//
//   build/release/bin/kv_app_turn_share_bench --benchmark_repetitions=3
#include "app/remote_effect_changes.h"
#include "platform/window_message.h"
#include "services/socket_frames.h"
#include "services/socket_helper.h"
#include "tests/lighting/pages/bench/tarsis_bench_hub.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <atomic>
#include <climits>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kPeers = 8;
constexpr int kChanges = 400;
const char *const kShowServer = "kv-turn-share-bench";

QByteArray burst()
{
    QByteArray out;
    for (int i = 0; i < kChanges; ++i)
        out += kv_services::encode_frame(QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(i % 2));
    return out;
}

void BM_ShowAnswerUnderEightPeers(benchmark::State &state)
{
    const bool shared = state.range(0) == 1;
    TarsisBenchHub bench;
    kv::pages::light_control_view &hub = *bench.hub;
    qputenv("XDG_RUNTIME_DIR", bench.root.dir.path().toLocal8Bit());
    {
        kv::WindowMessageServer show;
        if (!show.listen(QLatin1String(kShowServer))) {
            state.SkipWithError("no window-message socket");
            return;
        }
        SocketHelper server(nullptr, 0, 1);
        if (!shared)
            server.setTurnBudget(INT_MAX);
        int handled = 0;
        remote_effect_changes changes([&hub](int type, int id) { hub.socke_change_mode(type, id); });
        QObject::connect(&server, &SocketHelper::socketHelperSendData, &server, [&](const QVariantMap &map) {
            ++handled;
            const int mode = map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("mode")).toInt();
            if (shared)
                changes.change(1, mode);
            else
                hub.socke_change_mode(1, mode);
        });
        const QByteArray flood = burst();
        double showMs = 0;
        double drainMs = 0;
        for (auto _ : state) {
            handled = 0;
            std::vector<std::unique_ptr<QTcpSocket>> peers;
            for (int i = 0; i < kPeers; ++i) {
                peers.push_back(std::make_unique<QTcpSocket>());
                peers.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), server.server_port());
                peers.back()->waitForConnected(3000);
            }
            while (server.connection_count() < kPeers)
                QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            for (auto &peer : peers)
                peer->write(flood);
            std::atomic<qint64> answered{-1};
            std::thread second([&] {
                kv::send_window_message(QLatin1String(kShowServer), {0x8001, 0, 0}, 60000);
                answered = clock.elapsed();
            });
            while (answered < 0 || handled < kPeers * kChanges)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            second.join();
            changes.flush();
            showMs += double(answered);
            drainMs += double(clock.elapsed());
            for (auto &peer : peers)
                peer->abort();
            while (server.connection_count() > 0)
                QCoreApplication::processEvents();
        }
        state.counters["show_ms"] = showMs / double(state.iterations());
        state.counters["drain_ms"] = drainMs / double(state.iterations());
    }
}
BENCHMARK(BM_ShowAnswerUnderEightPeers)->Arg(0)->Arg(1)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// The program's resident memory while the update service sends one header
// line that never ends, as fast as loopback takes it. The update check runs
// as at start; the reply ends when it is refused. Counters: "rss_growth_mb"
// (the most the resident set grew over its size before the check),
// "peer_sent_mb" (what the service could send before the program stopped
// reading), "ended_ms" (until the reply ended).
//
//   build/release/bin/kv_services_header_growth_bench
#include "core/session.h"
#include "services/auto_update.h"
#include "tests/services/common/blast_peer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <limits>
#include <unistd.h>

namespace {

double resident_mb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_EndlessHeaderLine(benchmark::State &state)
{
    int argc = 1;
    char name[] = "kv_services_header_growth_bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/root");
    kv::Session().set_folders(dir.path() + QStringLiteral("/program/"), root);
    QDir().mkpath(root + QStringLiteral("/system"));
    QDir().mkpath(dir.path() + QStringLiteral("/program/"));
    for (auto _ : state) {
        BlastPeer peer("HTTP/1.1 200 OK\r\nX-Endless: ", QByteArray(64 * 1024, 'a'), std::numeric_limits<qint64>::max(),
                       true);
        QFile ini(root + QStringLiteral("/system/services.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Setting]\nupdate_server_base_url=http://127.0.0.1:" + QByteArray::number(peer.port()) + "\n");
        ini.close();
        AutoUpdate update{kv::Session{}};
        update.setupVersion(QStringLiteral("1.5.3"), 0);
        int ended = 0;
        for (QNetworkAccessManager *manager : update.findChildren<QNetworkAccessManager *>())
            QObject::connect(manager, &QNetworkAccessManager::finished, [&ended] { ++ended; });
        const double before = resident_mb();
        double peak = before;
        QElapsedTimer clock;
        clock.start();
        update.getVersion();
        while (!ended && clock.elapsed() < 15000) {
            QTest::qWait(20);
            peak = std::max(peak, resident_mb());
        }
        state.counters["ended_ms"] = double(clock.elapsed());
        state.counters["rss_growth_mb"] = peak - before;
        state.counters["peer_sent_mb"] = double(peer.sent()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_EndlessHeaderLine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

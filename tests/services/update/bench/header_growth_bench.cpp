// The program's resident memory and CPU while the update service sends a
// reply that never ends, as fast as loopback takes it: one header line without
// end, or chunked bodies of one-byte chunks (bare, or each with a 1,000-byte
// extension). The update check runs as at start; the reply ends when it is
// refused. Counters: "rss_growth_mb" (the most the resident set grew over its
// size before the check), "peer_sent_mb" (what the service could send before
// the program stopped reading), "cpu_ms" (the process's CPU time, user and
// system, until the reply ended), "ended_ms" (until the reply ended).
//
//   build/release/bin/kv_services_header_growth_bench
#include "core/session.h"
#include "core/store_root.h"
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
#include <sys/resource.h>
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

double cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

const QByteArray kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

void endless_reply(benchmark::State &state, const QByteArray &head, const QByteArray &piece)
{
    int argc = 1;
    char name[] = "kv_services_header_growth_bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/root");
    kv::Session session;
    session.set_folders(dir.path() + QStringLiteral("/program/"), root);
    kv_store::set_root(root);
    QDir().mkpath(root + QStringLiteral("/system"));
    QDir().mkpath(dir.path() + QStringLiteral("/program/"));
    for (auto _ : state) {
        BlastPeer peer(head, piece, std::numeric_limits<qint64>::max(), true);
        QFile ini(root + QStringLiteral("/system/services.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Setting]\nupdate_server_base_url=http://127.0.0.1:" + QByteArray::number(peer.port()) + "\n");
        ini.close();
        AutoUpdate update{session};
        update.setupVersion(QStringLiteral("1.5.3"), 0);
        int ended = 0;
        for (QNetworkAccessManager *manager : update.findChildren<QNetworkAccessManager *>())
            QObject::connect(manager, &QNetworkAccessManager::finished, [&ended] { ++ended; });
        const double before = resident_mb();
        double peak = before;
        const double cpu_before = cpu_ms();
        QElapsedTimer clock;
        clock.start();
        update.getVersion();
        while (!ended && clock.elapsed() < 15000) {
            QTest::qWait(20);
            peak = std::max(peak, resident_mb());
        }
        state.counters["ended_ms"] = double(clock.elapsed());
        state.counters["cpu_ms"] = cpu_ms() - cpu_before;
        state.counters["rss_growth_mb"] = peak - before;
        state.counters["peer_sent_mb"] = double(peer.sent()) / (1024.0 * 1024.0);
    }
}
void BM_EndlessHeaderLine(benchmark::State &state)
{
    endless_reply(state, "HTTP/1.1 200 OK\r\nX-Endless: ", QByteArray(64 * 1024, 'a'));
}
void BM_OneByteChunks(benchmark::State &state)
{
    endless_reply(state, kChunked, QByteArray("1\r\na\r\n").repeated(1024));
}
void BM_OneByteChunksWithExtensions(benchmark::State &state)
{
    endless_reply(state, kChunked, "1;" + QByteArray(1000, 'e') + "\r\na\r\n");
}
BENCHMARK(BM_EndlessHeaderLine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneByteChunks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneByteChunksWithExtensions)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

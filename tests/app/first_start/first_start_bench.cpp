// What a first start costs against a later one: the real program, offscreen,
// with the emulated Tarsis keyboard, from exec to the first LED frame report
// the keyboard receives, with an empty home and with the home a first start
// left. The syscall family runs the program under `strace -f -c` and reports
// its flushes and renames as counters. Run under umockdev-wrapper:
//   umockdev-wrapper bin/kv_app_first_start_bench   (in the build folder)
// KV_BENCH_PROGRAM names another build of the program to measure.
#include "tests/support/umockdev/emulated_usb_device.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace kv::test;

namespace {

constexpr uint8_t kOut = 0x04;

bool is_frame_report(const QByteArray &r)
{
    return r.size() == 64 && uchar(r[0]) == 0xC0 && uchar(r[1]) == 0x01;
}

QString program_path()
{
    const QByteArray other = qgetenv("KV_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(KV_PROGRAM) : QString::fromLocal8Bit(other);
}

struct Run {
    double seconds = -1; // exec to the first frame report; < 0 when none came
    std::map<std::string, double> calls;
};

// strace -c's table: "% time seconds usecs/call calls errors syscall".
std::map<std::string, double> read_counts(const QString &file)
{
    std::map<std::string, double> calls;
    QFile table(file);
    if (!table.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> cells = line.simplified().split(' ');
        if (cells.size() < 5 || !cells.first().contains('.'))
            continue;
        bool ok = false;
        const double count = cells.at(3).toDouble(&ok);
        if (ok)
            calls[cells.last().toStdString()] = count;
    }
    return calls;
}

// One start of the program on `home` until the keyboard gets its first frame,
// then SIGTERM and its end.
Run start_once(const QString &home, bool traced)
{
    UmockdevBed bed;
    std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
    Run run;
    if (!keyboard)
        return run;
    const QString runtime = home + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString table = home + QStringLiteral("/strace.txt");
    const auto started = std::chrono::steady_clock::now();
    if (traced)
        program.start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("-o"), table,
                                                 program_path()});
    else
        program.start(program_path(), QStringList());
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s: %s\n", qPrintable(program.program()), qPrintable(program.errorString()));
        return run;
    }
    const qint64 from = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    for (int waited = 0; waited < 60000 && run.seconds < 0; waited += 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const QVector<QByteArray> reports = keyboard->received(kOut);
        const QVector<qint64> at = keyboard->receivedAtNs(kOut);
        for (int i = 0; i < reports.size() && i < at.size(); ++i) {
            if (is_frame_report(reports[i])) {
                run.seconds = double(at[i] - from) / 1e9;
                break;
            }
        }
        QThread::msleep(2);
    }
    // The program itself ends by its exit path; strace then writes its table.
    qint64 target = program.processId();
    if (traced) {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(target));
        if (children.open(QIODevice::ReadOnly)) {
            const QByteArray first = children.readAll().trimmed().split(' ').value(0);
            if (!first.isEmpty())
                target = first.toLongLong();
        }
    }
    ::kill(pid_t(target), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    if (traced) {
        run.calls = read_counts(table);
        if (run.calls.empty())
            std::fprintf(stderr, "no strace table in %s (exit %d)\n", qPrintable(table), program.exitCode());
    }
    return run;
}

// state.range(0): 0 an empty home, 1 the home a first start left.
void prepare(const QString &home, bool complete)
{
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    if (complete)
        start_once(home, false);
}

// Each iteration: a home as state.range(0) says, one start measured; `take`
// reports it and answers an error text ("" when the run is usable).
void measure_starts(benchmark::State &state, bool traced, const std::function<const char *(const Run &)> &take)
{
    QTemporaryDir base;
    const QString home = base.path() + QStringLiteral("/home");
    for (auto _ : state) {
        prepare(home, state.range(0) == 1);
        const char *error = take(start_once(home, traced));
        if (*error) {
            state.SkipWithError(error);
            break;
        }
    }
    state.SetLabel(state.range(0) == 1 ? "complete home" : "empty home");
}

void BM_StartToFirstFrame(benchmark::State &state)
{
    measure_starts(state, false, [&](const Run &run) {
        if (run.seconds < 0)
            return "no LED frame report arrived";
        state.SetIterationTime(run.seconds);
        return "";
    });
}

void BM_StartSyscalls(benchmark::State &state)
{
    measure_starts(state, true, [&](const Run &run) {
        if (run.calls.empty())
            return "no strace table (is strace installed?)";
        const auto count = [&](const char *name) {
            const auto it = run.calls.find(name);
            return it == run.calls.end() ? 0.0 : it->second;
        };
        state.counters["fdatasync"] = count("fdatasync");
        state.counters["fsync"] = count("fsync");
        state.counters["syncfs"] = count("syncfs");
        state.counters["rename"] = count("rename") + count("renameat") + count("renameat2");
        state.counters["openat"] = count("openat");
        // Under strace the time says little; it is kept for the table.
        state.SetIterationTime(run.seconds > 0 ? run.seconds : 0);
        return "";
    });
}

BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartSyscalls)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool mocked = [] {
        UmockdevBed bed;
        return UmockdevBed::inMockEnvironment();
    }();
    if (!mocked) {
        std::fprintf(stderr, "run under umockdev-wrapper\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

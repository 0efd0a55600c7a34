// Puts up emulated devices for a program run by hand (under a display, with
// the caller's home) and writes every report they receive to a log as it
// arrives: one line per report, "<ms since start> <device> <hex>". Lines on
// standard input unplug and plug them again ("unplug NAME", "plug NAME"), and
// "mark TEXT" writes TEXT into the log. Ends with the program.
//
//   umockdev-wrapper kv_device_bed --log FILE [--device NAME]... -- COMMAND [ARGS...]
//
// The keyboards and the headset stand answer the firmware version request,
// the motorised desk its height request; the WirraPro headset's reports are
// the data of its control transfers.
// device-bed.sh beside this file builds the bed and the program in Release
// and runs them.
//
// Not a test: it asserts nothing.
#include "tests/support/streamcost/emulated_kinds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kv::test;

// The bed runs under umockdev-wrapper, whose preload comes before the
// AddressSanitizer runtime of the test build.
extern "C" const char *__asan_default_options()
{
    return "verify_asan_link_order=0";
}

namespace {

qint64 now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Slot {
    const EmulatedKind *kind;
    int port;
    std::unique_ptr<EmulatedUsbDevice> device;
    int logged = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString logPath;
    QStringList command;
    std::vector<Slot> emulated;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--")) {
            command = args.mid(i + 1);
            break;
        }
        if (i + 1 >= args.size())
            break;
        if (args[i] == QLatin1String("--log"))
            logPath = args[++i];
        else if (args[i] == QLatin1String("--device")) {
            const EmulatedKind *k = emulated_kind_named(args[++i]);
            if (!k) {
                std::fprintf(stderr, "kv_device_bed: unknown device %s\n", qPrintable(args[i]));
                return 2;
            }
            emulated.push_back({k, int(emulated.size()) + 1, nullptr});
        }
    }
    if (logPath.isEmpty() || command.isEmpty() || emulated.empty()) {
        std::fprintf(stderr, "usage: kv_device_bed --log FILE [--device NAME]... -- COMMAND [ARGS...]\n");
        return 2;
    }
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment()) {
        std::fprintf(stderr, "kv_device_bed: run it under umockdev-wrapper\n");
        return 2;
    }
    int nextAddress = 2;
    for (Slot &s : emulated) {
        s.device = bed.addUsbDevice(s.kind->spec(), s.port, nextAddress++);
        if (!s.device) {
            std::fprintf(stderr, "kv_device_bed: the emulated %s did not come up\n", s.kind->name);
            return 1;
        }
    }
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kv_device_bed: cannot write %s\n", qPrintable(logPath));
        return 1;
    }
    const qint64 t0 = now_ns();
    auto line = [&](const QByteArray &text) {
        log.write(text);
        log.write("\n");
        log.flush();
    };
    auto ms = [&](qint64 ns) { return QByteArray::number((ns - t0) / 1e6, 'f', 1); };
    // Reports taken from the devices but not written yet, by arrival time.
    std::multimap<qint64, QByteArray> pending;
    auto collect = [&](Slot &s) {
        const QVector<QByteArray> reports = s.device->received(s.kind->out);
        const QVector<qint64> at = s.device->receivedAtNs(s.kind->out);
        for (; s.logged < reports.size() && s.logged < at.size(); ++s.logged)
            pending.emplace(at[s.logged], ms(at[s.logged]) + " " + s.kind->name + " " + reports[s.logged].toHex());
    };
    // Writes, in time order across the devices, every report that arrived up
    // to `cut`: a device stamps a report as it takes it, so none arrives later
    // with an earlier time.
    auto drain = [&](qint64 cut) {
        for (Slot &s : emulated)
            if (s.device)
                collect(s);
        while (!pending.empty() && pending.begin()->first <= cut) {
            line(pending.begin()->second);
            pending.erase(pending.begin());
        }
    };

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Under the preload an AddressSanitizer build would refuse to start: its
    // runtime is not the first library loaded.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.contains(QLatin1String("verify_asan_link_order")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    child.setProcessEnvironment(env);
    child.start(command.first(), command.mid(1));
    if (!child.waitForStarted(10000)) {
        std::fprintf(stderr, "kv_device_bed: %s did not start\n", qPrintable(command.first()));
        return 1;
    }
    std::fprintf(stderr, "kv_device_bed: pid %lld\n", child.processId());

    // Standard input is read on a thread of its own; its lines are carried
    // out here, between turns of the event loop (a device put up again needs
    // the loop running).
    std::mutex inbox;
    QStringList lines;
    std::thread reader([&] {
        std::string text;
        while (std::getline(std::cin, text)) {
            std::lock_guard<std::mutex> hold(inbox);
            lines << QString::fromStdString(text).trimmed();
        }
    });
    std::vector<std::unique_ptr<EmulatedUsbDevice>> gone;
    auto obey = [&](const QString &l) {
        const QString word = l.section(' ', 0, 0);
        const QString rest = l.section(' ', 1);
        const qint64 now = now_ns();
        drain(now);
        const QByteArray stamp = ms(now);
        if (word == QLatin1String("mark")) {
            line(stamp + " mark " + rest.toUtf8());
            return;
        }
        for (Slot &s : emulated) {
            if (rest != QLatin1String(s.kind->name))
                continue;
            if (word == QLatin1String("unplug") && s.device) {
                s.device->unplug();
                collect(s);   // what it took before it left is written in its turn
                // Kept: the testbed's ioctl thread may still be in its handler.
                gone.push_back(std::move(s.device));
                line(stamp + " unplugged " + s.kind->name);
            } else if (word == QLatin1String("plug") && !s.device) {
                // On a port of its own: the testbed keeps the old one's entry.
                s.port += int(emulated.size());
                s.device = bed.addUsbDevice(s.kind->spec(), s.port, nextAddress++);
                s.logged = 0;
                line(stamp + " plugged " + s.kind->name + (s.device ? "" : " (failed)"));
            }
        }
    };
    while (child.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        child.waitForFinished(50);
        QStringList todo;
        {
            std::lock_guard<std::mutex> hold(inbox);
            todo.swap(lines);
        }
        for (const QString &l : todo)
            obey(l);
        drain(now_ns());
    }
    const qint64 end = now_ns();
    drain(std::numeric_limits<qint64>::max());
    line(ms(end) + " ended " + QByteArray::number(child.exitCode()));
    reader.detach();
    // Not fflush(nullptr): that waits for standard input's lock, which the
    // reader holds while it waits for a line.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

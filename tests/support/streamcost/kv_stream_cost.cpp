// Measures what an LED stream costs on the emulated Tarsis keyboard (or on
// several emulated devices at once): starts the
// emulated keyboard (a umockdev testbed entry served by this process), then the
// given command as a child process that sees it, and after a warm-up reads the
// child's CPU (utime + stime of /proc/<pid>/stat) over the measured span and
// the frame period at the device (the arrival of the first report of each
// frame). The child gets a private home whose profile 1 runs the pulse on the
// keys (or the effect --keys-effect names: 0 is the static colour), so the
// program streams it from its start; a plain sender ignores it. With
// --no-device no keyboard is emulated: the program's idle cost. Each --device
// NAME (tarsis, calder, gt, stand, pad, desk) emulates that device instead, all
// of them at once on ports of their own; the figures name each device and the
// worst of them. A frame starts where a report's first LED comes again (the
// keyboards' and stands' reports), or after a pause between frames (others).
// The emulator's threads run on a short time slice once the child has
// started, so that with every core busy the emulated hardware does not hold
// the stream back.
//
//   umockdev-wrapper kv_stream_cost [--seconds N] [--warmup N] [--label TEXT] [--keys-effect N] [--no-device]
//                    [--device NAME]... [--platform QPA] [--arrival NAME] -- COMMAND [ARGS...]
//
// The child runs offscreen unless --platform names another Qt platform (xcb,
// on the display DISPLAY names). At the end of the span the child's resident
// set (VmRSS) and proportional set (Pss) are read too.
//
// Prints one line of key=value figures; with several devices each device
// follows as NAME=FRAMES/MISSED/P99_MS/REPORTS_PER_S/BYTES_PER_REPORT. A
// second line ("beat") gives each device's frames a second, its median,
// shortest and longest frame period and the reports a second that are no LED
// report (a desk's height requests: its frames are counted by its LED
// reports). A line "threads" follows with the child's share of a core by
// thread name over the span (threads of one name summed, those that took
// nothing left out): where a figure's
// change lies, apart from the emulated transfers' spread. With --arrival NAME that device is unplugged two seconds into the
// stream and plugged again a second later (the warm-up follows), and a third
// line gives each other device's longest and shortest frame interval from the
// plug until a second after the device's first report again (the program's
// wait, its open, claim and take-over of the device and its first frames) and
// how many frames repeated the one before them exactly (counts and a second),
// beside the same in as long a stretch of the measured span. Not a test: it
// asserts nothing.
#include "tests/support/streamcost/emulated_kinds.h"
#include "tests/support/umockdev/time_slice.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace kv::test;

namespace {

constexpr uint8_t kOut = 0x04;
constexpr qint64 kFrameGapNs = 10'000'000;  // reports of one frame follow each other closer
// The stream before the device leaves, the time it stays away, and how long
// after its first report again the others are watched.
constexpr double kArrivalSettleS = 2;
constexpr double kArrivalAwayS = 1;
constexpr qint64 kArrivalAfterNs = 1'000'000'000;

struct Options {
    double seconds = 30;
    double warmup = 10;
    QString label = QStringLiteral("run");
    QString platform = QStringLiteral("offscreen");
    int keysEffect = 1;
    bool device = true;
    int arrival = -1;  // the device that is plugged again, by its index
    QVector<const EmulatedKind *> devices;
    QString arrivalName;
    QStringList command;
};

bool parse(const QStringList &args, Options &o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--") ) {
            o.command = args.mid(i + 1);
            break;
        }
        if (a == QLatin1String("--no-device")) {
            o.device = false;
            continue;
        }
        if (i + 1 >= args.size())
            return false;
        if (a == QLatin1String("--seconds"))
            o.seconds = args[++i].toDouble();
        else if (a == QLatin1String("--warmup"))
            o.warmup = args[++i].toDouble();
        else if (a == QLatin1String("--label"))
            o.label = args[++i];
        else if (a == QLatin1String("--platform"))
            o.platform = args[++i];
        else if (a == QLatin1String("--arrival"))
            o.arrivalName = args[++i];
        else if (a == QLatin1String("--keys-effect"))
            o.keysEffect = args[++i].toInt();
        else if (a == QLatin1String("--device")) {
            const EmulatedKind *k = emulated_kind_named(args[++i]);
            if (!k)
                return false;
            o.devices << k;
        } else
            return false;
    }
    if (o.device && o.devices.isEmpty())
        o.devices << &kEmulatedKinds[0];
    for (int d = 0; d < o.devices.size() && !o.arrivalName.isEmpty(); ++d)
        if (o.arrivalName == QLatin1String(o.devices[d]->name))
            o.arrival = d;
    if (!o.arrivalName.isEmpty() && (o.arrival < 0 || o.devices.size() < 2))
        return false;
    return !o.command.isEmpty() && o.seconds > 0;
}

bool put(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Profile 1 of a device (the Tarsis keyboard's folder unless named): the
// effect (pulse: 1, mode 0, speed 4) on the keys, a static red on the edge.
bool put_keys_profile(const QString &dataHome, int effect, const char *device = "KVR_Tarsis")
{
    const QString folder = dataHome + "/Kv/KV_PREMIUM_Z7/" + QLatin1String(device);
    return put(folder + "/system/profile_connect.ini",
               "[Setting]\n1=PROFILE 1\n2=PROFILE 2\n3=PROFILE 3\n4=PROFILE 4\n5=PROFILE 5\n6=PROFILE 6\nnumber=1\n")
        && put(folder + "/PROFILE/PROFILE 1/lightfile/light_apply.ini",
               "[Setting]\neffect=" + QByteArray::number(effect) + "\nmode=0\nmode2=0\ncolor_r=255\ncolor_g=0\ncolor_b=0\nspeed=4\nbir=4\npattern=0\n"
               "sync=0\n[outside]\neffect=13\nmode=0\nmode2=0\ncolor_r=255\ncolor_g=0\ncolor_b=0\nspeed=4\nbir=4\n"
               "pattern=0\nsync=0\n");
}

// utime + stime in clock ticks of a process, or of one of its threads
// (`thread`, the process's own id for its main thread), -1 when it cannot be read.
long long cpu_ticks(qint64 pid, qint64 thread = -1)
{
    QFile f(thread < 0 ? QStringLiteral("/proc/%1/stat").arg(pid) : QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(thread));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The command name may hold spaces: the fields count from its ")".
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Fields 14 and 15 of the file, 12 and 13 after the name and the state.
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// Each thread of a process: its name and its cpu_ticks, by thread id.
struct ThreadTicks {
    QString name;
    long long ticks = 0;
};
std::map<qint64, ThreadTicks> thread_ticks(qint64 pid)
{
    std::map<qint64, ThreadTicks> out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &entry : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 tid = entry.toLongLong();
        QFile comm(tasks.filePath(entry + QStringLiteral("/comm")));
        ThreadTicks t;
        if (comm.open(QIODevice::ReadOnly))
            t.name = QString::fromUtf8(comm.readAll()).trimmed();
        t.ticks = cpu_ticks(pid, tid);
        if (t.ticks >= 0)
            out[tid] = t;
    }
    return out;
}

// The share of a core each thread name took between two readings, the
// threads of one name summed, the largest first; a thread that started
// meanwhile counts from nothing, one that ended is not counted.
std::vector<std::pair<QString, double>> thread_shares(const std::map<qint64, ThreadTicks> &before,
                                                      const std::map<qint64, ThreadTicks> &after, double seconds)
{
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::map<QString, double> byName;
    for (const auto &[tid, t] : after) {
        const auto was = before.find(tid);
        const long long from = was == before.end() ? 0 : was->second.ticks;
        byName[t.name.isEmpty() ? QStringLiteral("?") : t.name] += 100.0 * static_cast<double>(t.ticks - from) / hz / seconds;
    }
    std::vector<std::pair<QString, double>> out(byName.begin(), byName.end());
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return out;
}

// Every thread of this process (the emulated devices' among them) asks for a
// short time slice: the emulator stands for hardware, which a busy machine
// does not slow down, so with busy loops on every core it must not be what
// holds each report back by a whole slice. Called once the child has started:
// the child keeps the ordinary slice it was started with.
void shorten_own_slices()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        setTimeSliceOf(tid.toLong(), 100 * 1000);
}

// The figure in kB on the line of a /proc file that starts with `key`, -1
// when there is none.
long long proc_kb(const QString &path, const char *key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool is_frame_report(const QByteArray &r)
{
    return r.size() == 64 && uchar(r[0]) == 0xC0 && uchar(r[1]) == 0x01;
}

// An LED report of the device (a desk also gets height requests on the same
// endpoint).
bool is_led_report(const EmulatedKind &kind, const QByteArray &r)
{
    return !kind.ledHead || (r.size() >= 2 && r[0] == kind.ledHead[0] && r[1] == kind.ledHead[1]);
}

// The index of the first report of each frame that began within [from, to).
// The reports of one frame each carry LEDs of their own, but not always in
// the same order from frame to frame (a keyboard may lead with another group
// of keys): a frame ends where a report's first LED comes again, whether or
// not a pause lay before it (a late frame runs into the next one).
std::vector<int> frame_firsts(const QVector<QByteArray> &reports, const QVector<qint64> &at, qint64 from, qint64 to)
{
    std::vector<int> firsts;
    QSet<int> frame;  // the first LEDs of the frame so far
    for (int i = 0; i < reports.size() && i < at.size(); ++i) {
        if (!is_frame_report(reports[i]))
            continue;
        const int led = uchar(reports[i][4]);
        if (!frame.contains(led)) {
            frame.insert(led);
            continue;
        }
        frame = {led};
        // The first frame seen may have begun before the recording: a
        // frame starts only at a repeat.
        if (at[i] >= from && at[i] < to)
            firsts.push_back(i);
    }
    return firsts;
}

// The first LED report after each pause between frames within [from, to).
std::vector<int> frame_firsts_by_gap(const EmulatedKind &kind, const QVector<QByteArray> &reports,
                                     const QVector<qint64> &at, qint64 from, qint64 to)
{
    std::vector<int> firsts;
    qint64 previous = -1;
    for (int i = 0; i < reports.size() && i < at.size(); ++i) {
        if (!is_led_report(kind, reports[i]))
            continue;
        const qint64 t = at[i];
        // The first report seen may be in a frame's middle: it starts none.
        if (previous >= 0 && t - previous > kFrameGapNs && t >= from && t < to)
            firsts.push_back(i);
        previous = t;
    }
    return firsts;
}

// The frames of one device that began within [from, to): by the first LEDs
// where it got reports in the Tarsis format then (the sender's to every
// device), else by the pause between its LED reports. The last report may be
// another (the program's exit report): the span decides.
struct DeviceFrames {
    std::vector<int> firsts;   // the index of each frame's first report
    std::vector<qint64> starts;
    bool tarsisFormat = false;
};

DeviceFrames device_frames(const EmulatedKind &kind, const QVector<QByteArray> &reports, const QVector<qint64> &at,
                           qint64 from, qint64 to)
{
    DeviceFrames f;
    for (int i = 0; i < reports.size() && i < at.size() && !f.tarsisFormat; ++i)
        f.tarsisFormat = at[i] >= from && at[i] < to && is_frame_report(reports[i]);
    if (f.tarsisFormat)
        f.firsts = frame_firsts(reports, at, from, to);
    if (f.firsts.empty())
        f.firsts = frame_firsts_by_gap(kind, reports, at, from, to);
    for (const int i : f.firsts)
        f.starts.push_back(at[i]);
    return f;
}

// The LED reports of frame k (up to the next frame's first), as one value.
QByteArray frame_bytes(const EmulatedKind &kind, const QVector<QByteArray> &reports, const DeviceFrames &f, size_t k)
{
    QByteArray bytes;
    for (int i = f.firsts[k]; i < f.firsts[k + 1]; ++i)
        if (f.tarsisFormat ? is_frame_report(reports[i]) : is_led_report(kind, reports[i]))
            bytes += reports[i];
    return bytes;
}

// How many frames that began within [from, to) are an exact repeat of the
// frame before them (a moving effect repeats none).
int repeated_frames(const EmulatedKind &kind, const QVector<QByteArray> &reports, const DeviceFrames &f, qint64 from,
                    qint64 to)
{
    int repeats = 0;
    for (size_t k = 1; k + 1 < f.firsts.size(); ++k)
        if (f.starts[k] >= from && f.starts[k] < to && frame_bytes(kind, reports, f, k) == frame_bytes(kind, reports, f, k - 1))
            ++repeats;
    return repeats;
}

// The longest and the shortest frame interval of a device that overlaps
// [from, to); `endsAt` takes the frame start that ended the longest.
struct Intervals {
    double longest = 0;
    double shortest = 0;
};

Intervals intervals_within(const std::vector<qint64> &starts, qint64 from, qint64 to, qint64 *endsAt = nullptr)
{
    Intervals v;
    bool any = false;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double ms = static_cast<double>(starts[i] - starts[i - 1]) / 1e6;
        if (!(starts[i] > from && starts[i - 1] < to))
            continue;
        if (ms > v.longest) {
            v.longest = ms;
            if (endsAt)
                *endsAt = starts[i];
        }
        v.shortest = any ? std::min(v.shortest, ms) : ms;
        any = true;
    }
    return v;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The event loop runs meanwhile: a device put up again needs it.
void spin(double seconds)
{
    const qint64 until = now_ns() + static_cast<qint64>(seconds * 1e9);
    while (now_ns() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

double per_second(int count, double seconds) { return seconds > 0 ? count / seconds : 0.0; }

// Each other device's longest and shortest frame interval from the plug of
// the arriving one until a second after that one's first report, and beside
// them (after the slash) the same in as long a stretch of the measured span,
// from its start; in brackets, when the longest interval ended, from the
// arriving device's first report; then the frames that repeated the one
// before them exactly, in the arrival's stretch and in the calm one, as
// counts and a second (the two stretches' lengths lead the line).
void print_arrival(const Options &o, const std::vector<std::unique_ptr<EmulatedUsbDevice>> &emulated,
                   qint64 plugged, qint64 spanFrom, qint64 to)
{
    const EmulatedUsbDevice &arrived = *emulated[size_t(o.arrival)];
    const QVector<qint64> arrivedAt = arrived.receivedAtNs(o.devices[o.arrival]->out);
    std::printf("%s arrival of %s:", qPrintable(o.label), o.devices[o.arrival]->name);
    if (arrivedAt.isEmpty()) {
        std::printf(" no report after the plug\n");
        return;
    }
    const qint64 until = std::min(to, arrivedAt.front() + kArrivalAfterNs);
    const qint64 calmTo = std::min(to, spanFrom + (until - plugged));
    // The two windows' lengths, for the repeats a second in each.
    const double arrivalS = static_cast<double>(until - plugged) / 1e9;
    const double calmS = static_cast<double>(calmTo - spanFrom) / 1e9;
    std::printf(" first_report_after_plug_ms=%.0f windows_s=%.2f/%.2f frame_interval_ms(longest/shortest arrival,calm) "
                "repeated_frames(arrival/calm,per_second):",
                static_cast<double>(arrivedAt.front() - plugged) / 1e6, arrivalS, calmS);
    double worst = 0, shortest = 1e9;
    int repeats = 0, calmRepeatsOfAll = 0;
    for (size_t d = 0; d < emulated.size(); ++d) {
        if (int(d) == o.arrival)
            continue;
        const EmulatedKind &kind = *o.devices[int(d)];
        const QVector<QByteArray> reports = emulated[d]->received(kind.out);
        const DeviceFrames f =
            device_frames(kind, reports, emulated[d]->receivedAtNs(kind.out), plugged - kFrameGapNs * 10, to);
        qint64 endsAt = plugged;
        const Intervals arrival = intervals_within(f.starts, plugged, until, &endsAt);
        const Intervals calm = intervals_within(f.starts, spanFrom, calmTo);
        const int arrivalRepeats = repeated_frames(kind, reports, f, plugged, until);
        const int calmRepeats = repeated_frames(kind, reports, f, spanFrom, calmTo);
        worst = std::max(worst, arrival.longest);
        shortest = std::min(shortest, arrival.shortest);
        repeats += arrivalRepeats;
        calmRepeatsOfAll += calmRepeats;
        std::printf(" %s=%.1f/%.1f,%.1f/%.1f(ended_%+.0f_ms)repeats_%d/%d,%.1f/%.1f_per_s", kind.name, arrival.longest,
                    arrival.shortest, calm.longest, calm.shortest, static_cast<double>(endsAt - arrivedAt.front()) / 1e6,
                    arrivalRepeats, calmRepeats, per_second(arrivalRepeats, arrivalS), per_second(calmRepeats, calmS));
    }
    std::printf(" worst=%.1f shortest=%.1f repeated=%d/%d,%.1f/%.1f_per_s\n", worst, shortest, repeats,
                calmRepeatsOfAll, per_second(repeats, arrivalS), per_second(calmRepeatsOfAll, calmS));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        std::fprintf(stderr, "usage: kv_stream_cost [--seconds N] [--warmup N] [--label TEXT] [--keys-effect N] [--no-device] "
                             "[--device tarsis|calder|gt|stand|pad|desk]... [--platform QPA] [--arrival NAME] -- COMMAND [ARGS...]\n");
        return 2;
    }
    QTemporaryDir home;
    bool laidDown = home.isValid() && put_keys_profile(home.path() + "/data", o.keysEffect);
    for (const EmulatedKind *k : o.devices)
        laidDown = laidDown && put_keys_profile(home.path() + "/data", o.keysEffect, k->folder);
    if (!laidDown) {
        std::fprintf(stderr, "kv_stream_cost: cannot lay down the private home\n");
        return 1;
    }
    const QString runtime = home.path() + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The preload shows the testbed only once there is one.
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment()) {
        std::fprintf(stderr, "kv_stream_cost: run it under umockdev-wrapper\n");
        return 2;
    }
    std::vector<std::unique_ptr<EmulatedUsbDevice>> emulated;
    for (int i = 0; o.device && i < o.devices.size(); ++i) {
        emulated.push_back(bed.addUsbDevice(o.devices[i]->spec(), i + 1, i + 2));
        if (!emulated.back()) {
            std::fprintf(stderr, "kv_stream_cost: the emulated %s did not come up\n", o.devices[i]->name);
            return 1;
        }
    }
    // The stream counts as started once the first device has its first LED
    // report (a Tarsis-format one where the first device is a keyboard).
    EmulatedUsbDevice *const first = emulated.empty() ? nullptr : emulated.front().get();
    const uint8_t firstOut = first ? o.devices.front()->out : 0;
    const bool firstIsTarsisFormat = first && firstOut == kOut && o.devices.front()->spec == tarsisKeyboardSpec;

    // The child inherits the preload and the testbed's folder from here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", o.platform);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(o.command.first(), o.command.mid(1));
    if (!child.waitForStarted(10000)) {
        std::fprintf(stderr, "kv_stream_cost: %s did not start\n", qPrintable(o.command.first()));
        return 1;
    }
    const qint64 pid = child.processId();
    shorten_own_slices();

    bool streaming = !first;
    for (int i = 0; i < 200 && !streaming && child.state() == QProcess::Running; ++i) {
        for (const QByteArray &r : first->received(firstOut))
            streaming = streaming || !firstIsTarsisFormat || is_frame_report(r);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!streaming) {
        std::fprintf(stderr, "kv_stream_cost: no LED report within 20 s\n");
        child.kill();
        child.waitForFinished(5000);
        return 1;
    }
    qint64 plugged = -1;
    if (o.arrival >= 0) {
        spin(kArrivalSettleS);
        emulated[size_t(o.arrival)]->unplug();
        emulated[size_t(o.arrival)].reset();
        spin(kArrivalAwayS);
        // On a port and at an address of its own: the testbed keeps the old entry.
        const int n = int(emulated.size());
        plugged = now_ns();
        emulated[size_t(o.arrival)] =
            bed.addUsbDevice(o.devices[o.arrival]->spec(), n + 1 + o.arrival, n + 2 + o.arrival);
        if (!emulated[size_t(o.arrival)]) {
            std::fprintf(stderr, "kv_stream_cost: the emulated %s did not come up again\n", o.devices[o.arrival]->name);
            child.kill();
            child.waitForFinished(5000);
            return 1;
        }
        spin(o.warmup);
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(o.warmup));
    }

    const long long ticks0 = cpu_ticks(pid);
    // The program's main thread runs its window: what showing a page costs
    // lies there, without the spread of the emulated devices' transfers.
    const long long window0 = cpu_ticks(pid, pid);
    const long long own0 = cpu_ticks(QCoreApplication::applicationPid());
    const std::map<qint64, ThreadTicks> threads0 = thread_ticks(pid);
    const qint64 t0 = now_ns();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    const long long ticks1 = cpu_ticks(pid);
    const long long window1 = cpu_ticks(pid, pid);
    const long long own1 = cpu_ticks(QCoreApplication::applicationPid());
    const std::map<qint64, ThreadTicks> threads1 = thread_ticks(pid);
    const qint64 t1 = now_ns();
    const long long rssKb = proc_kb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
    const long long pssKb = proc_kb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
    const bool ranThrough = child.state() == QProcess::Running && ticks0 >= 0 && ticks1 >= 0;

    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    if (!ranThrough) {
        std::fprintf(stderr, "kv_stream_cost: the child ended within the measured span\n");
        return 1;
    }

    const double wall = static_cast<double>(t1 - t0) / 1e9;
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double cpu = 100.0 * static_cast<double>(ticks1 - ticks0) / hz / wall;
    const double emulator = 100.0 * static_cast<double>(own1 - own0) / hz / wall;
    const double window = 100.0 * static_cast<double>(window1 - window0) / hz / wall;

    // Per device: its frame starts, periods and missed frames; the line leads
    // with the worst of them, then names each device.
    struct Figures {
        size_t frames = 0;
        int missed = 0;
        double median = 0, p99 = 0, max = 0;
        int distinct = 0;
        double reportsPerSecond = 0;
        double otherReportsPerSecond = 0;  // reports that are no LED report (the desks' height requests)
        double framesPerSecond = 0;
        double shortest = 0;
        double reportBytes = 0;  // the mean length of a report
    };
    std::vector<Figures> each;
    for (size_t d = 0; d < emulated.size(); ++d) {
        const uint8_t out = o.devices[int(d)]->out;
        const EmulatedKind &kind = *o.devices[int(d)];
        const QVector<QByteArray> reports = emulated[d]->received(out);
        const QVector<qint64> arrivals = emulated[d]->receivedAtNs(out);
        const DeviceFrames frames = device_frames(kind, reports, arrivals, t0, t1);
        const bool tarsisFormat = frames.tarsisFormat;
        const std::vector<qint64> &starts = frames.starts;
        int inSpan = 0, otherInSpan = 0;
        qint64 bytes = 0;
        for (int i = 0; i < reports.size() && i < arrivals.size(); ++i) {
            const bool in = arrivals[i] >= t0 && arrivals[i] < t1;
            inSpan += in ? 1 : 0;
            otherInSpan += in && !is_led_report(kind, reports[i]) ? 1 : 0;
            bytes += in ? reports[i].size() : 0;
        }
        // How many different reports went out meanwhile: a moving effect shows
        // many, a still one a handful.
        QSet<QByteArray> distinct;
        for (int i = 0; i < reports.size() && i < arrivals.size(); ++i)
            if (arrivals[i] >= t0 && arrivals[i] < t1 && (!tarsisFormat || is_frame_report(reports[i])))
                distinct.insert(reports[i]);
        std::vector<double> periods;
        Figures f;
        for (size_t i = 1; i < starts.size(); ++i) {
            const double ms = static_cast<double>(starts[i] - starts[i - 1]) / 1e6;
            periods.push_back(ms);
            if (ms >= 60)
                f.missed += static_cast<int>(ms / 40.0 + 0.5) - 1;
        }
        f.frames = starts.size();
        f.median = percentile(periods, 0.5);
        f.p99 = percentile(periods, 0.99);
        f.max = periods.empty() ? 0.0 : *std::max_element(periods.begin(), periods.end());
        f.distinct = int(distinct.size());
        f.reportsPerSecond = inSpan / (static_cast<double>(t1 - t0) / 1e9);
        f.otherReportsPerSecond = otherInSpan / (static_cast<double>(t1 - t0) / 1e9);
        f.framesPerSecond = starts.size() / (static_cast<double>(t1 - t0) / 1e9);
        f.shortest = periods.empty() ? 0.0 : *std::min_element(periods.begin(), periods.end());
        f.reportBytes = inSpan > 0 ? static_cast<double>(bytes) / inSpan : 0.0;
        each.push_back(f);
    }
    Figures worst;
    worst.frames = each.empty() ? 0 : each.front().frames;
    for (const Figures &f : each) {
        worst.frames = std::min(worst.frames, f.frames);
        worst.missed += f.missed;
        worst.median = std::max(worst.median, f.median);
        worst.p99 = std::max(worst.p99, f.p99);
        worst.max = std::max(worst.max, f.max);
        worst.distinct = std::max(worst.distinct, f.distinct);
    }
    std::printf("%s: cpu=%.2f%% devices=%zu frames=%zu expected=%.0f missed=%d period_median_ms=%.2f "
                "period_p99_ms=%.2f period_max_ms=%.2f distinct_reports=%d emulator_cpu=%.2f%% window_thread_cpu=%.2f%% "
                "span_s=%.1f rss_kb=%lld pss_kb=%lld",
                qPrintable(o.label), cpu, emulated.size(), worst.frames, wall * 25.0, worst.missed, worst.median,
                worst.p99, worst.max, worst.distinct, emulator, window, wall, rssKb, pssKb);
    for (size_t d = 0; emulated.size() > 1 && d < emulated.size(); ++d)
        std::printf(" %s=%zu/%d/%.2f/%.0f/%.0f", o.devices[int(d)]->name, each[d].frames, each[d].missed,
                    each[d].p99, each[d].reportsPerSecond, each[d].reportBytes);
    std::printf("\n");
    // Each device's beat: its frames a second, the median, shortest and
    // longest period, and the reports a second that are no LED report.
    std::printf("%s beat:", qPrintable(o.label));
    for (size_t d = 0; d < emulated.size(); ++d)
        std::printf(" %s=%.2f/s,median_%.2f_ms,min_%.1f,max_%.1f,other_%.1f/s", o.devices[int(d)]->name,
                    each[d].framesPerSecond, each[d].median, each[d].shortest, each[d].max,
                    each[d].otherReportsPerSecond);
    std::printf("\n");
    // Where the program's share went, thread by thread.
    std::printf("%s threads:", qPrintable(o.label));
    for (const auto &[name, share] : thread_shares(threads0, threads1, wall)) {
        if (share >= 0.005)
            std::printf(" %s=%.2f%%", qPrintable(QString(name).replace(QLatin1Char(' '), QLatin1Char('_'))), share);
    }
    std::printf("\n");
    if (o.arrival >= 0)
        print_arrival(o, emulated, plugged, t0, t1);
    return 0;
}

// The libpulse capture and the music analyser on it, against a private
// pulseaudio with null outputs: a tone played into the default output lifts
// its band, silence lets it fall, a new default output is followed, a lost or
// absent server gives zeros without a blocked request, and an idle stream is
// corked.
#include "platform/pulse_audio_backend.h"
#include "platform/pulse_connection.h"

#include "lighting/effects/music/computer_volume.h"

#include "private_pulse_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {
namespace {

using test::PrivatePulseServer;

constexpr int kFrameMs = 50;
// Upper bounds on waits for the server; generous for a loaded machine.
constexpr int kWaitMs = 20000;
// A request must come back at once; this bound only catches one that waits.
constexpr qint64 kBlockedMs = 1000;
// The requests a change of sound may take to reach the capture: a tone is in
// the output's next block of 10 ms once play() returns, and the server hands
// each block over as it is done, so this only allows for a busy machine.
constexpr int kDeliveryRequests = 10;
// At the analyser's decay (80 % kept per request) a level of 100 falls to 0 in
// this many requests once the capture hears silence.
constexpr int kFallRequests = 21;

// A tone and the band it lifts. The analyser hears every second frame of the
// first half of each packet; in the server's packets of 10 ms each of these
// tones runs whole periods in that half, so it keeps its phase from packet to
// packet and lands on the bins of its band (bins of 93.75 Hz: band 0 is bins
// 2-3, then 4-5, 10-11, 14-15, 20-21, 24-25, 30-31, 34-35, 40-41, 44-45 and
// band 10 bins 50-51).
struct ToneBand {
    unsigned hertz;
    int band;
};
constexpr ToneBand kToneBands[] = {
    {200, 0}, {400, 1}, {1000, 2}, {1400, 3}, {2000, 4}, {2400, 5},
    {2800, 6}, {3200, 7}, {3800, 8}, {4200, 9}, {4800, 10},
};
constexpr bool everyBandOnceInOrder()
{
    int band = 0;
    for (const ToneBand &row : kToneBands)
        if (row.band != band++ || row.hertz % 200 != 0)
            return false;
    return band == static_cast<int>(std::tuple_size<VolumeLevels>::value);
}
static_assert(everyBandOnceInOrder(), "one tone per band, bands in order, whole periods in 5 ms");
// The tone of the cases that need any sound.
constexpr ToneBand kTone = kToneBands[2];

bool allZero(const VolumeLevels &levels)
{
    return std::all_of(levels.begin(), levels.end(), [](int v) { return v == 0; });
}

QString describe(const VolumeLevels &levels)
{
    QStringList parts;
    for (int v : levels)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

// The "Corked:" state ("yes" or "no") the server shows for this process's
// record stream; empty while it has none. The server's own silent recorder is
// another process and never counts.
QString captureCorked(PrivatePulseServer &server)
{
    const QString ownPid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    const QStringList streams = server.pactl({QStringLiteral("list"), QStringLiteral("source-outputs")})
                                    .split(QStringLiteral("Source Output #"));
    static const QRegularExpression corked(QStringLiteral("Corked: (yes|no)"));
    for (const QString &stream : streams) {
        if (!stream.contains(ownPid))
            continue;
        const QRegularExpressionMatch match = corked.match(stream);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

// Counts the analyser's capture starts (its set-up and rescans) and the
// packets its drains hand over.
class CountingBackend : public AudioBackend
{
public:
    explicit CountingBackend(AudioBackend &real) : m_real(real) {}
    AudioCaptureStart start_capture() override
    {
        ++starts;
        return m_real.start_capture();
    }
    bool drain_capture(AudioPacketSink &sink) override
    {
        struct Counting : AudioPacketSink {
            AudioPacketSink &inner;
            int &count;
            Counting(AudioPacketSink &i, int &c) : inner(i), count(c) {}
            void take_packet(const AudioPacket &packet) override
            {
                ++count;
                inner.take_packet(packet);
            }
        } counting(sink, packets);
        return m_real.drain_capture(counting);
    }
    unsigned long endpoint_generation() const override { return m_real.endpoint_generation(); }
    int starts = 0;
    int packets = 0;

private:
    AudioBackend &m_real;
};

struct Capture {
    PulseConnection connection;
    PulseAudioBackend pulse{connection};
    CountingBackend backend{pulse};
    ComputerVolume volume{backend};
    VolumeLevels last{};
    qint64 longestRequestMs = 0;
    int requests = 0;

    VolumeLevels request()
    {
        QElapsedTimer timer;
        timer.start();
        last = volume.UpdateVolumeArray();
        longestRequestMs = std::max(longestRequestMs, timer.elapsed());
        ++requests;
        return last;
    }

    // Requests every 50 ms, as the music frames do, until `done` holds or the
    // bound passes; answers whether it held.
    bool requestUntil(const std::function<bool(const VolumeLevels &)> &done, int boundMs = kWaitMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < boundMs) {
            if (done(request()))
                return true;
            QThread::msleep(kFrameMs);
        }
        return false;
    }

    // Sums the levels of `count` requests, 50 ms apart.
    VolumeLevels sumOf(int count)
    {
        VolumeLevels sums{};
        for (int i = 0; i < count; ++i) {
            const VolumeLevels levels = request();
            for (std::size_t band = 0; band < sums.size(); ++band)
                sums[band] += levels[band];
            QThread::msleep(kFrameMs);
        }
        return sums;
    }
};

bool bandLit(const VolumeLevels &levels)
{
    return levels[kTone.band] > 0;
}

class PulseCapture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

    PrivatePulseServer server;
};

TEST_F(PulseCapture, AToneGivesLevelsWithinAFewRequestsAndSilenceLetsThemFall)
{
    Capture capture;
    // Sound (the output's silence) flows before the tone starts.
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.backend.packets > 0; }));
    ASSERT_TRUE(allZero(capture.last)) << describe(capture.last).toStdString();
    ASSERT_TRUE(server.play(kTone.hertz)) << server.error().toStdString();
    int before = capture.requests;
    ASSERT_TRUE(capture.requestUntil(bandLit)) << describe(capture.last).toStdString();
    const int riseAfter = capture.requests - before;
    EXPECT_LE(riseAfter, kDeliveryRequests) << describe(capture.last).toStdString();

    server.stopPlaying();
    before = capture.requests;
    ASSERT_TRUE(capture.requestUntil(allZero)) << describe(capture.last).toStdString();
    const int fallAfter = capture.requests - before;
    EXPECT_LE(fallAfter, kFallRequests + kDeliveryRequests);
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

// Each band has a tone of its own: played one after the other, each tone puts
// its band on top and leaves the bands two or more away dark (the band below
// still falls from the tone before).
TEST_F(PulseCapture, EachToneLandsOnItsOwnBand)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.backend.packets > 0; }));
    for (const ToneBand &row : kToneBands) {
        SCOPED_TRACE(testing::Message() << row.hertz << " Hz, band " << row.band);
        ASSERT_TRUE(server.play(row.hertz)) << server.error().toStdString();
        ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &l) { return l[row.band] > 0; }));
        capture.sumOf(4);
        const VolumeLevels sums = capture.sumOf(10);
        const std::string seen = "level sums over 10 frames: " + describe(sums).toStdString();
        for (int band = 0; band < static_cast<int>(sums.size()); ++band) {
            if (band != row.band) {
                EXPECT_LT(sums[band], sums[row.band]) << seen;
            }
            if (std::abs(band - row.band) >= 2) {
                EXPECT_LT(10 * sums[band], sums[row.band]) << seen;
            }
        }
    }
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

TEST_F(PulseCapture, ANewDefaultOutputIsFollowed)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.volume.captureRunning(); }));
    ASSERT_TRUE(server.addNullSink(QStringLiteral("kvtest2")));
    ASSERT_FALSE(server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("kvtest2")}).isNull());

    // The change shows as a request that rescans and answers zeros...
    const int starts = capture.backend.starts;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.backend.starts > starts; }));
    EXPECT_TRUE(allZero(capture.last)) << describe(capture.last).toStdString();
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.volume.captureRunning(); }));
    // ...and the capture now hears the new default output, not the old one.
    ASSERT_TRUE(server.play(kTone.hertz, QStringLiteral("kvtest2"))) << server.error().toStdString();
    EXPECT_TRUE(capture.requestUntil(bandLit)) << describe(capture.last).toStdString();
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

TEST_F(PulseCapture, ALostServerGivesZerosWithoutABlockedRequest)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.volume.captureRunning(); }));
    ASSERT_TRUE(server.play(kTone.hertz)) << server.error().toStdString();
    ASSERT_TRUE(capture.requestUntil(bandLit)) << describe(capture.last).toStdString();

    server.kill();
    ASSERT_TRUE(capture.requestUntil(allZero));
    // From then on: zeros, the capture stopped, every request at once.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(allZero(capture.request())) << describe(capture.last).toStdString();
        QThread::msleep(kFrameMs);
    }
    EXPECT_FALSE(capture.volume.captureRunning());
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

TEST_F(PulseCapture, AnIdleStreamIsCorkedAndTheNextRequestUncorksIt)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) {
        return capture.volume.captureRunning() && captureCorked(server) == QLatin1String("no");
    }));
    EXPECT_FALSE(capture.pulse.capture_corked());

    // A second without requests: corked, as the server sees it.
    QElapsedTimer waited;
    waited.start();
    bool corked = false;
    while (!corked && waited.elapsed() < kWaitMs) {
        QThread::msleep(200);
        corked = captureCorked(server) == QLatin1String("yes");
    }
    EXPECT_TRUE(corked);
    EXPECT_GE(waited.elapsed(), 800);
    EXPECT_TRUE(capture.pulse.capture_corked());

    // The next request uncorks it.
    capture.request();
    EXPECT_FALSE(capture.pulse.capture_corked());
    EXPECT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return captureCorked(server) == QLatin1String("no"); }));
}

TEST(PulseCaptureWithoutServer, EveryRequestAnswersZerosAtOnce)
{
    // Nothing listens there; this case's process has no other server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kv-pellix-test/native");
    {
        Capture capture;
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(allZero(capture.request()));
            QThread::msleep(kFrameMs);
        }
        EXPECT_FALSE(capture.volume.captureRunning());
        EXPECT_LT(capture.longestRequestMs, kBlockedMs);
    }
    qunsetenv("PULSE_SERVER");
}

} // namespace
} // namespace kv

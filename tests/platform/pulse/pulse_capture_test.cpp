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

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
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
};

class PulseCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        tone = server.writeTone(1000.0, 30.0, 0.05f);
        ASSERT_FALSE(tone.isEmpty());
    }

    PrivatePulseServer server;
    QString tone;
};

TEST_F(PulseCapture, AToneGivesLevelsWithinAFewRequestsAndSilenceLetsThemFall)
{
    Capture capture;
    // Sound (the silent player's) flows before the tone starts.
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.backend.packets > 0; }));
    ASSERT_TRUE(server.play(tone));
    const int before = capture.requests;
    // Any band: with packets of 5 ms the sampling's skipped halves turn the
    // phase of 1 kHz over at every packet, which moves its energy off band 2
    // (bins 10 and 11) for as long as the server keeps that packet size.
    ASSERT_TRUE(capture.requestUntil([](const VolumeLevels &l) { return !allZero(l); }))
        << describe(capture.last).toStdString();
    const int riseAfter = capture.requests - before;
    std::printf("1 kHz: levels %s after %d requests\n", qPrintable(describe(capture.last)), riseAfter);
    // Two seconds of requests: the player's own start is part of the wait.
    EXPECT_LE(riseAfter, 40);
    server.stopPlaying();
    EXPECT_TRUE(capture.requestUntil(allZero)) << describe(capture.last).toStdString();
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

// The analyser takes the first half of each packet's frames only, so where a
// tone lands depends on the packet sizes the server chooses too. A 2 kHz tone
// (bins 20 and 21, band 4) keeps its phase across packets of 5 and 10 ms: it
// lifts band 4 to the top or next to it, and leaves the far bands dark.
TEST_F(PulseCapture, AToneLandsOnItsOwnBand)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.volume.captureRunning(); }));
    ASSERT_TRUE(server.play(server.writeTone(2000.0, 30.0, 0.05f)));
    ASSERT_TRUE(capture.requestUntil([](const VolumeLevels &l) { return !allZero(l); }));
    // On a loaded machine the server may hand over other packet sizes for a
    // while (for seconds under a full test run), which moves a 2 kHz tone over
    // the edge between bands 4 and 5; the tone (30 s long) must land there, with
    // the far bands dark, in one of ten windows of 20 frames.
    const auto onItsBand = [](const VolumeLevels &sums) {
        const int top = *std::max_element(sums.begin(), sums.end());
        const int near = std::max(sums[4], sums[5]);
        if (2 * near < top)
            return false;
        for (int band : {0, 1, 2, 9, 10})
            if (10 * sums[band] >= near)
                return false;
        return true;
    };
    VolumeLevels sums{};
    bool landed = false;
    for (int window = 0; window < 10 && !landed; ++window) {
        sums = VolumeLevels{};
        for (int i = 0; i < 20; ++i) {
            const VolumeLevels levels = capture.request();
            for (int band = 0; band < 11; ++band)
                sums[band] += levels[band];
            QThread::msleep(kFrameMs);
        }
        landed = onItsBand(sums);
        std::printf("level sums over 20 frames of a 2 kHz tone: %s\n", qPrintable(describe(sums)));
    }
    EXPECT_TRUE(landed) << "bands 4 and 5 not on top or far bands lit: " << describe(sums).toStdString();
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
    ASSERT_TRUE(server.play(tone, QStringLiteral("kvtest2")));
    EXPECT_TRUE(capture.requestUntil([](const VolumeLevels &l) { return !allZero(l); }))
        << describe(capture.last).toStdString();
    EXPECT_LT(capture.longestRequestMs, kBlockedMs);
}

TEST_F(PulseCapture, ALostServerGivesZerosWithoutABlockedRequest)
{
    Capture capture;
    ASSERT_TRUE(capture.requestUntil([&](const VolumeLevels &) { return capture.volume.captureRunning(); }));
    ASSERT_TRUE(server.play(tone));
    ASSERT_TRUE(capture.requestUntil([](const VolumeLevels &l) { return !allZero(l); }));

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
        return capture.volume.captureRunning()
               && server.pactl({QStringLiteral("list"), QStringLiteral("source-outputs")}).contains(QLatin1String("Corked: no"));
    }));
    EXPECT_FALSE(capture.pulse.capture_corked());

    // A second without requests: corked, as the server sees it.
    QElapsedTimer waited;
    waited.start();
    bool corked = false;
    while (!corked && waited.elapsed() < kWaitMs) {
        QThread::msleep(200);
        corked = server.pactl({QStringLiteral("list"), QStringLiteral("source-outputs")}).contains(QLatin1String("Corked: yes"));
    }
    EXPECT_TRUE(corked);
    EXPECT_GE(waited.elapsed(), 800);
    EXPECT_TRUE(capture.pulse.capture_corked());

    // The next request uncorks it.
    capture.request();
    EXPECT_FALSE(capture.pulse.capture_corked());
    EXPECT_TRUE(capture.requestUntil([&](const VolumeLevels &) {
        return server.pactl({QStringLiteral("list"), QStringLiteral("source-outputs")}).contains(QLatin1String("Corked: no"));
    }));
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

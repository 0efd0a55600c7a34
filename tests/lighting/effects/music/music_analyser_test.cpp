// The system audio analyser on a fake capture: its transform against a
// double-precision DFT, the level rules (decay, saturation, raising only), the
// sampling of packets, and the stopped path (first request, failures, output
// changes, no output).
#include "lighting/effects/music/computer_volume.h"
#include "lighting/effects/music/real_fft.h"

#include "fake_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kv {
namespace {

using test::FakeAudioBackend;

// Mono frames that give the analyser `samples` new samples (it takes every
// fourth float).
std::vector<float> spaced(const std::vector<float> &samples)
{
    std::vector<float> frames(samples.size() * 4, 0.0f);
    for (std::size_t j = 0; j < samples.size(); ++j)
        frames[4 * j] = samples[j];
    return frames;
}

// 256 samples of a tone that lands on transform bin `bin`.
std::vector<float> tone(int bin, float amplitude)
{
    std::vector<float> samples(256);
    for (int j = 0; j < 256; ++j)
        samples[j] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * bin * j / 256.0));
    return samples;
}

std::vector<float> noise(float amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-amplitude, amplitude);
    std::vector<float> samples(256);
    for (float &s : samples)
        s = value(random);
    return samples;
}

// An analyser past its first request (which only sets up the capture).
struct Analyser {
    FakeAudioBackend backend;
    ComputerVolume volume{backend};
    Analyser() { volume.UpdateVolumeArray(); }
    VolumeLevels request(const std::vector<float> &samples)
    {
        backend.feed(spaced(samples));
        return volume.UpdateVolumeArray();
    }
};

bool allZero(const VolumeLevels &levels)
{
    for (int v : levels)
        if (v != 0)
            return false;
    return true;
}

TEST(RealFft, MatchesADoublePrecisionDft)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    float data[512];
    double x[512];
    for (int t = 0; t < 512; ++t)
        x[t] = data[t] = value(random);
    real_fft_512(data);

    for (int k = 0; k <= 256; ++k) {
        double re = 0, im = 0;
        for (int t = 0; t < 512; ++t) {
            re += x[t] * std::cos(2.0 * M_PI * k * t / 512.0);
            im -= x[t] * std::sin(2.0 * M_PI * k * t / 512.0);
        }
        re /= 512.0;
        im /= 512.0;
        if (k == 0) {
            EXPECT_NEAR(data[0], re, 2e-6);
        } else if (k == 256) {
            EXPECT_NEAR(data[1], re, 2e-6);
        } else {
            EXPECT_NEAR(data[2 * k], re, 2e-6) << "bin " << k;
            EXPECT_NEAR(data[2 * k + 1], -im, 2e-6) << "bin " << k;
        }
    }
}

TEST(ComputerVolume, TablesArePeriodicHannAndTheTilt)
{
    FakeAudioBackend backend;
    ComputerVolume volume(backend);
    EXPECT_EQ(volume.hannTable()[0], 0.0f);
    EXPECT_EQ(volume.hannTable()[128], 1.0f);
    // Periodic: element 255 is not 0 but equals element 1.
    EXPECT_FLOAT_EQ(volume.hannTable()[255], volume.hannTable()[1]);
    EXPECT_FLOAT_EQ(volume.tiltTable()[0], 0.1f);
    EXPECT_FLOAT_EQ(volume.tiltTable()[255], 2.0921875f);
    // Nothing is captured before the first request.
    EXPECT_EQ(backend.calls().size(), 0);
}

TEST(ComputerVolume, FirstRequestSetsUpTheCaptureAndAnswersZeros)
{
    FakeAudioBackend backend;
    ComputerVolume volume(backend);
    backend.feed(spaced(noise(100.0f, 1)));
    EXPECT_TRUE(allZero(volume.UpdateVolumeArray()));
    EXPECT_EQ(backend.calls(), (QVector<FakeAudioBackend::Kind>{FakeAudioBackend::Kind::Start}));
    EXPECT_TRUE(volume.captureRunning());

    const VolumeLevels live = volume.UpdateVolumeArray();
    EXPECT_EQ(backend.callCount(FakeAudioBackend::Kind::Drain), 1);
    EXPECT_EQ(backend.callCount(FakeAudioBackend::Kind::Start), 1);
    for (int v : live)
        EXPECT_EQ(v, 100);
}

TEST(ComputerVolume, SilenceTakesAFullLevelToZeroIn21Requests)
{
    Analyser a;
    for (int v : a.request(noise(100.0f, 2)))
        ASSERT_EQ(v, 100);
    const std::vector<float> silence(256, 0.0f);
    for (int r = 1; r <= 21; ++r) {
        const VolumeLevels levels = a.request(silence);
        // The decay is the only fall: 0.8 per request, never faster.
        const int floorOfDecay = static_cast<int>(100.0 * std::pow(0.8, r)) - 1;
        for (int v : levels) {
            EXPECT_GE(v, floorOfDecay) << "request " << r;
            if (r == 20) {
                EXPECT_GT(v, 0);
            }
            if (r == 21) {
                EXPECT_EQ(v, 0);
            }
        }
    }
}

TEST(ComputerVolume, LevelsStayWithin0And100ForAnyInput)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> inputs = {
        std::vector<float>(256, 1e30f), std::vector<float>(256, inf), std::vector<float>(256, -inf),
        std::vector<float>(256, nan), noise(1e6f, 3), noise(1e-12f, 4), std::vector<float>(256, 0.0f),
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Analyser a;
        for (int r = 0; r < 4; ++r) {
            for (const std::vector<float> &input : {inputs[i], noise(1.0f, 5)}) {
                for (int v : a.request(input)) {
                    EXPECT_GE(v, 0) << "input " << i;
                    EXPECT_LE(v, 100) << "input " << i;
                }
            }
        }
    }
}

TEST(ComputerVolume, AToneLiftsItsOwnBandOnTheFirstRequest)
{
    // Band n is the mean of bins b and b + 1.
    const int firstBins[11] = {2, 4, 10, 14, 20, 24, 30, 34, 40, 44, 50};
    for (int band = 0; band < 11; ++band) {
        Analyser a;
        const VolumeLevels levels = a.request(tone(firstBins[band], 0.05f));
        EXPECT_GT(levels[band], 0) << "band " << band;
        for (int other = 0; other < 11; ++other) {
            if (other != band) {
                EXPECT_LT(levels[other], levels[band]) << "band " << band << " other " << other;
            }
        }
    }
}

TEST(ComputerVolume, AnEightFramePacketFeedsFloats0And4Only)
{
    // 8 stereo frames: 16 floats; only floats 0 and 4 lie below the frame
    // count on the sampling grid.
    for (int index = 0; index < 16; ++index) {
        Analyser a;
        std::vector<float> packet(16, 0.0f);
        packet[index] = 1e6f;
        a.backend.feed(packet, 2);
        const VolumeLevels levels = a.volume.UpdateVolumeArray();
        const bool taken = index == 0 || index == 4;
        EXPECT_EQ(!allZero(levels), taken) << "float " << index;
    }
}

TEST(ComputerVolume, EachDrainFeedsOnlyTheAnalyserThatTookIt)
{
    FakeAudioBackend backend;
    ComputerVolume first(backend);
    ComputerVolume second(backend);
    first.UpdateVolumeArray();
    second.UpdateVolumeArray();
    backend.feed(spaced(noise(100.0f, 6)));
    EXPECT_FALSE(allZero(first.UpdateVolumeArray()));
    EXPECT_TRUE(allZero(second.UpdateVolumeArray()));
}

// Zeros on the failing request and on the rescan after it, live values from
// the request after that.
void expectZerosRescanThenLive(Analyser &a, const char *what)
{
    const int starts = a.backend.callCount(FakeAudioBackend::Kind::Start);
    EXPECT_TRUE(allZero(a.volume.UpdateVolumeArray())) << what;
    EXPECT_FALSE(a.volume.captureRunning()) << what;
    EXPECT_TRUE(allZero(a.volume.UpdateVolumeArray())) << what;
    EXPECT_EQ(a.backend.callCount(FakeAudioBackend::Kind::Start), starts + 1) << what;
    EXPECT_FALSE(allZero(a.volume.UpdateVolumeArray())) << what;
    EXPECT_EQ(a.backend.callCount(FakeAudioBackend::Kind::Start), starts + 1) << what;
}

TEST(ComputerVolume, AFailedDrainGivesZerosThenARescanThenLiveValues)
{
    Analyser a;
    ASSERT_FALSE(allZero(a.request(tone(24, 0.05f))));
    a.backend.failNextDrain();
    expectZerosRescanThenLive(a, "failed drain");
    // Again: the state machine does not wear out.
    a.backend.failNextDrain();
    expectZerosRescanThenLive(a, "second failed drain");
}

TEST(ComputerVolume, AnOutputChangeIsFollowedAndTheNewCountAdopted)
{
    Analyser a;
    ASSERT_FALSE(allZero(a.request(tone(24, 0.05f))));
    // An output was added: one request of zeros with a rescan...
    a.backend.setEndpointCount(2);
    a.backend.markEndpointChange();
    const int starts = a.backend.callCount(FakeAudioBackend::Kind::Start);
    EXPECT_TRUE(allZero(a.volume.UpdateVolumeArray()));
    EXPECT_EQ(a.backend.callCount(FakeAudioBackend::Kind::Start), starts + 1);
    // ...and live values for good from then on, with the new count.
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(allZero(a.request(tone(24, 0.05f)))) << "request " << r;
    EXPECT_EQ(a.backend.callCount(FakeAudioBackend::Kind::Start), starts + 1);
}

TEST(ComputerVolume, WithoutAnOutputOrWithARefusedCaptureEveryRequestRescansAndAnswersZeros)
{
    for (const bool refused : {false, true}) {
        FakeAudioBackend backend;
        if (refused)
            backend.setStartFails(true);
        else
            backend.setEndpointCount(0);
        ComputerVolume volume(backend);
        for (int r = 1; r <= 4; ++r) {
            backend.feed(spaced(noise(100.0f, 8)));
            EXPECT_TRUE(allZero(volume.UpdateVolumeArray()));
            EXPECT_EQ(backend.callCount(FakeAudioBackend::Kind::Start), r);
        }
        EXPECT_EQ(backend.callCount(FakeAudioBackend::Kind::Drain), 0);
        EXPECT_FALSE(volume.captureRunning());

        // The output appears (or the server accepts): one rescan, then levels.
        backend.setEndpointCount(1);
        backend.setStartFails(false);
        EXPECT_TRUE(allZero(volume.UpdateVolumeArray()));
        EXPECT_FALSE(allZero(volume.UpdateVolumeArray()));
    }
}

} // namespace
} // namespace kv

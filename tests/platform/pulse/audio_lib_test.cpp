// The system volume on a private pulseaudio: the default output at the time
// of construction, its volume set and read back in percent, changes made by
// another client seen once the server tells, mute and format, and nothing
// changed or blocked without a server.
#include "platform/pulse_audio_lib.h"
#include "platform/pulse_connection.h"

#include "private_pulse_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace kv {
namespace {

using test::PrivatePulseServer;

constexpr int kWaitMs = 20000;

class SystemVolume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        // A 24-bit output as the default one.
        ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=kv24", "format=s24le",
                                   "rate=48000", "channels=2"})
                         .isNull());
        ASSERT_FALSE(server.pactl({"set-default-sink", "kv24"}).isNull());
    }

    // Waits until the library has named its output.
    bool ready(PulseAudioLib &lib)
    {
        return QTest::qWaitFor([&] { return !lib.outputName().isEmpty(); }, kWaitMs);
    }
    int pactlPercent(const QString &sink)
    {
        const QString text = server.pactl({"get-sink-volume", sink});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)%")).match(text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    PrivatePulseServer server;
};

TEST_F(SystemVolume, SetVolumeReadsBackAndReachesTheServer)
{
    PulseConnection connection;
    PulseAudioLib lib(connection);
    ASSERT_TRUE(ready(lib));
    EXPECT_EQ(lib.outputName(), QByteArrayLiteral("kv24"));
    ASSERT_TRUE(lib.SetVolume(50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pactlPercent("kv24") == 50; }, kWaitMs)) << pactlPercent("kv24");
    for (int p = 0; p <= 100; ++p) {
        ASSERT_TRUE(lib.SetVolume(p));
        ASSERT_EQ(lib.GetVolume(), p);
    }
    // Once the server's answers are in, the value stays.
    QTest::qWait(300);
    EXPECT_EQ(lib.GetVolume(), 100);
}

TEST_F(SystemVolume, ChangesByOthersMuteAndFormatAreSeen)
{
    PulseConnection connection;
    PulseAudioLib lib(connection);
    ASSERT_TRUE(ready(lib));
    ASSERT_FALSE(server.pactl({"set-sink-volume", "kv24", "33.7%"}).isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lib.GetVolume() == 33; }, kWaitMs)) << lib.GetVolume().value_or(-1);
    ASSERT_FALSE(server.pactl({"set-sink-mute", "kv24", "1"}).isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lib.GetMute() == true; }, kWaitMs));
    const std::optional<AudioFormat> format = lib.GetFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->bitsPerSample, 24);
    EXPECT_EQ(format->sampleRate, 48000);
    // A new default output is not followed.
    ASSERT_FALSE(server.pactl({"set-default-sink", "kvtest"}).isNull());
    QTest::qWait(300);
    EXPECT_EQ(lib.outputName(), QByteArrayLiteral("kv24"));
}

TEST(SystemVolumeWithoutServer, OutputsStayAsTheyWereAndNothingWaits)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/kv-pellix-test/native");
    {
        PulseConnection connection;
        PulseAudioLib lib(connection);
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(lib.SetVolume(40));
        EXPECT_FALSE(lib.GetVolume());
        EXPECT_FALSE(lib.GetMute());
        EXPECT_FALSE(lib.GetFormat());
        EXPECT_LT(took.elapsed(), 1000);
    }
    qunsetenv("PULSE_SERVER");
}

} // namespace
} // namespace kv

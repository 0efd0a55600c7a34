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
    ASSERT_EQ(lib.SetVolume(50), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pactlPercent("kv24") == 50; }, kWaitMs)) << pactlPercent("kv24");
    for (int p = 0; p <= 100; ++p) {
        ASSERT_EQ(lib.SetVolume(p), 0);
        int got = -1;
        lib.GetVolume(&got);
        ASSERT_EQ(got, p);
    }
    // Once the server's answers are in, the value stays.
    QTest::qWait(300);
    int settled = -1;
    lib.GetVolume(&settled);
    EXPECT_EQ(settled, 100);
}

TEST_F(SystemVolume, ChangesByOthersMuteAndFormatAreSeen)
{
    PulseConnection connection;
    PulseAudioLib lib(connection);
    ASSERT_TRUE(ready(lib));
    ASSERT_FALSE(server.pactl({"set-sink-volume", "kv24", "33.7%"}).isNull());
    int volume = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { lib.GetVolume(&volume); return volume == 33; }, kWaitMs)) << volume;
    ASSERT_FALSE(server.pactl({"set-sink-mute", "kv24", "1"}).isNull());
    bool muted = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return lib.GetMute(&muted) == 0 && muted; }, kWaitMs));
    int bits = 0, rate = 0;
    lib.GetFormat(&bits, &rate);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(rate, 48000);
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
        int volume = 77, bits = 5, rate = 6;
        bool muted = true;
        EXPECT_NE(lib.SetVolume(40), 0);
        lib.GetVolume(&volume);
        EXPECT_NE(lib.GetMute(&muted), 0);
        lib.GetFormat(&bits, &rate);
        EXPECT_EQ(volume, 77);
        EXPECT_TRUE(muted);
        EXPECT_EQ(bits, 5);
        EXPECT_EQ(rate, 6);
        EXPECT_LT(took.elapsed(), 1000);
    }
    qunsetenv("PULSE_SERVER");
}

} // namespace
} // namespace kv

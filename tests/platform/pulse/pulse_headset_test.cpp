// The WirraPro's volume and mute on a private pulseaudio: a null sink and a
// remapped source carry the headset's ids; the settings reach them and nothing
// else, the DSP properties answer 0, and without a server a setting answers
// 0 at once.
#include "platform/pulse_connection.h"
#include "platform/pulse_headset_audio_config.h"
#include "transport/usb_drive_write_WirraPro.h"

#include "fake_usb_transport.h"
#include "private_pulse_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace kv {
namespace {

using test::PrivatePulseServer;

// The bound is generous because it covers a freshly started sound server; a condition that holds
// sooner ends the wait sooner.
constexpr int kWaitMs = 20000;

// Asks first and checks the clock after, so the condition is tried at least once. The pause is a
// plain thread sleep that runs no Qt event loop, so a condition that depends on queued events or
// timers of this thread would never come true here.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > kWaitMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The lock lasts for this one call and is released between the tries of waitFor, so the connection
// isn't kept locked during the sleeps.
bool connected(PulseConnection &connection)
{
    PulseConnection::Lock lock(connection);
    return connection.ensure_connected();
}

class PulseHeadset : public ::testing::Test {
protected:
    // The server comes first, since pactl needs it, and both devices exist before the connection
    // is made. A null answer from pactl counts as failure. The sink's ids are written without 0x
    // and the source's with it, so the match has to accept both spellings.
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=wirra",
                                   "sink_properties=\"device.vendor.id=264a device.product.id=5007\""})
                         .isNull());
        // A recording device of the headset's ids (on the default output's monitor).
        ASSERT_FALSE(server.pactl({"load-module", "module-remap-source", "source_name=wirramic", "master=kvtest.monitor",
                                   "source_properties=\"device.vendor.id=0x264a device.product.id=0x5007\""})
                         .isNull());
        connection = std::make_unique<PulseConnection>();
        ASSERT_TRUE(waitFor([this] { return connected(*connection); }));
    }

    // Runs pactl anew on each try, because a setter may return before the server shows the change.
    bool reads(const QStringList &args, const QString &text)
    {
        return waitFor([&] { return server.pactl(args).contains(text); });
    }

    // Declared before the connection so that it is destroyed after it: the connection ends while
    // its server is still there.
    PrivatePulseServer server;
    std::unique_ptr<PulseConnection> connection;
};

} // namespace

TEST_F(PulseHeadset, VolumeAndMuteReachTheHeadsetsSinkAndSourceOnly)
{
    test::FakeUsbTransport usb;
    // The backend owns the config, which is built on the fixture's connection; that connection
    // outlives both.
    usb_drive_write_WirraPro backEnd(&usb, std::make_unique<PulseHeadsetAudioConfig>(*connection));
    backEnd.init_WirraProSDK();

    EXPECT_EQ(backEnd.headset_set_VolumeControl_Function(55), 1);
    EXPECT_TRUE(reads({"get-sink-volume", "wirra"}, "55%")) << server.pactl({"get-sink-volume", "wirra"}).toStdString();
    EXPECT_EQ(backEnd.headset_set_MuteControl_Function(1), 1);
    EXPECT_TRUE(reads({"get-sink-mute", "wirra"}, "yes"));
    EXPECT_EQ(backEnd.headset_set_MuteControl_Function(0), 1);
    EXPECT_TRUE(reads({"get-sink-mute", "wirra"}, "no"));

    EXPECT_EQ(backEnd.headset_set_MicVolumeControl_Function(30), 1);
    EXPECT_TRUE(reads({"get-source-volume", "wirramic"}, "30%"));
    EXPECT_EQ(backEnd.headset_set_MicMuteControl_Function(1), 1);
    EXPECT_TRUE(reads({"get-source-mute", "wirramic"}, "yes"));

    // The default output is not the headset's and keeps its volume.
    EXPECT_TRUE(server.pactl({"get-sink-volume", "kvtest"}).contains("100%"));
    // The null sink's monitor is a source too, so this shows that the 30 % went to the microphone
    // and not to the sink's monitor.
    EXPECT_TRUE(server.pactl({"get-source-volume", "wirra.monitor"}).contains("100%"));

    // No counterpart on this system.
    EXPECT_EQ(backEnd.headset_set_EQ_Function(1), 0);
    EXPECT_EQ(backEnd.headset_set_DevSampleRateControl_Function(48000), 0);
}

TEST_F(PulseHeadset, WithoutTheHeadsetTheSettersAnswerZeroOnceItWasLookedFor)
{
    // Unloading by module name instead of index takes every null sink loaded that way, the
    // headset's included.
    server.pactl({"unload-module", "module-null-sink"});
    PulseHeadsetAudioConfig config(*connection);
    config.createDeviceList();
    // The setter's 0 is only meaningful once the search has ended with No, so the test polls for
    // that state.
    ASSERT_TRUE(waitFor([&] { return config.found(HeadsetDirection::Render) == PulseHeadsetAudioConfig::Found::No; }));
    HeadsetAudioDevice render;
    // The device entry is handed out even with no sink behind it, so the 0 below comes from the
    // missing headset.
    ASSERT_TRUE(config.deviceById(HeadsetDirection::Render, 0, render));
    HeadsetPropertyValue mute;
    mute.i = 1;
    EXPECT_EQ(config.propertyControl(render, "MuteControl", mute), 0);
}

TEST(PulseHeadsetNoServer, SettersAnswerZeroAtOnce)
{
    // Must be set before the connection is made, so that it looks at a socket path that doesn't
    // exist.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kv-no-server");
    PulseConnection connection;
    PulseHeadsetAudioConfig config(connection);
    EXPECT_EQ(config.init(), -1);
    HeadsetAudioDevice render;
    ASSERT_TRUE(config.deviceById(HeadsetDirection::Render, 0, render));
    HeadsetPropertyValue volume;
    volume.type = HeadsetPropertyValue::Type::Float;
    volume.f = 0.5f;
    QElapsedTimer t;
    // Started after init, so the one-second limit applies to the setter alone.
    t.start();
    EXPECT_EQ(config.propertyControl(render, "VolumeScalarControl", volume), 0);
    EXPECT_LT(t.elapsed(), 1000);
    qunsetenv("PULSE_SERVER");
}

} // namespace kv

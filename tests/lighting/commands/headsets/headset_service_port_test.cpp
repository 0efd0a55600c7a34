// The headset's sound settings as the lighting page sends them: typed service
// calls through the command object's port, each ending in the headset's audio
// configuration under its property name and value; the colour side's
// command objects refuse them.
#include "fake_headset_audio_config.h"
#include "fake_usb_transport.h"

#include "lighting/commands/light_control_cmd_WirraPro.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include <gtest/gtest.h>

using kv::HeadsetAudioDevice;
using kv::HeadsetPropertyValue;
using kv::test::FakeHeadsetAudioConfig;
using kv::test::HeadsetAudioRecord;
namespace svc = kv::pages::svc;
using svc::Headset;

namespace {

HeadsetAudioDevice device(int id, int kind) { return HeadsetAudioDevice{{id, kind, 0, 1}}; }

class HeadsetServicePort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The chosen render device is 12, the chosen capture device 21.
        record->render = {device(11, 7), device(12, 12)};
        record->capture = {device(20, 3), device(21, 2)};
        port = std::make_unique<kv::pages::light_cmd_family_port>(
            std::make_unique<light_control_cmd_WirraPro>(&usb, std::make_unique<FakeHeadsetAudioConfig>(record)),
            session);
        port->start(false);
        port->call(kv::pages::dev::UsbHandle{usb.openFor(0x5007)});
        record->calls.clear();
    }
    void TearDown() override { port->shutdown(); }

    // "device name type=value" per property the configuration was given.
    QStringList settings()
    {
        QStringList out;
        for (const auto &c : record->calls) {
            const bool f = c.value.type == HeadsetPropertyValue::Type::Float;
            out << QStringLiteral("%1 %2 %3=%4")
                       .arg(c.device.v[0])
                       .arg(c.name)
                       .arg(f ? "f" : "i")
                       .arg(f ? double(c.value.f) : c.value.i);
        }
        record->calls.clear();
        return out;
    }

    kv::test::FakeUsbTransport usb;
    kv::Session session;
    std::shared_ptr<HeadsetAudioRecord> record = std::make_shared<HeadsetAudioRecord>();
    std::unique_ptr<kv::pages::light_cmd_family_port> port;
};

} // namespace

TEST_F(HeadsetServicePort, EachPanelsCallReachesTheHeadsetsAudioConfiguration)
{
    struct Case {
        kv::pages::ServiceCall call;
        QStringList settings;
    };
    const Case cases[] = {
        {svc::HeadsetValues{Headset::SpeakersVC, {0, 3, 1}},
         {"12 DevSampleRateControl i=96000", "12 DevBitDepthControl i=24"}},
        {svc::HeadsetValues{Headset::Mic, {9, -1, 40}},
         {"21 MuteControl i=1", "21 AAMuteControl i=0", "21 AAVolumeScalarControl f=0.4"}},
        {svc::HeadsetSwitch{Headset::SpeakersVC, true}, {"12 MuteControl i=1"}},
        {svc::HeadsetLevel{Headset::MicHz, 0}, {"21 DevSampleRateControl i=44100"}},
        {svc::HeadsetLevel{Headset::SpeakersVC, 55}, {"12 VolumeScalarControl f=0.55"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kv::pages::service_call_text(c.call).toStdString());
        port->service(c.call);
        EXPECT_EQ(settings(), c.settings);
    }

    // The equaliser's ten bands, one slider each, in order.
    port->service(svc::HeadsetValues{Headset::Equalizer, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    const QStringList bands = settings();
    ASSERT_EQ(bands.size(), 10);
    EXPECT_EQ(bands.front(), "12 EQ_Slider1 i=1");
    EXPECT_EQ(bands.back(), "12 EQ_Slider10 i=10");
}

TEST_F(HeadsetServicePort, OtherObjectsAndMissingSettingsAreRefused)
{
    // A panel without a value of that kind reaches nothing.
    port->service(svc::HeadsetLevel{Headset::Equalizer, 3});
    EXPECT_TRUE(settings().isEmpty());
    EXPECT_STREQ(kv::pages::service_call_name(svc::HeadsetLevel{Headset::Equalizer, 3}), "?");

    // The headset stand is no headset: its reports stay what the frames send.
    kv::test::FakeUsbTransport standUsb;
    kv::pages::light_cmd_family_port stand(std::make_unique<light_control_cmd_headsetstand>(&standUsb), session);
    stand.start(false);
    stand.call(kv::pages::dev::UsbHandle{standUsb.openFor(0x8002)});
    standUsb.clearCalls();
    stand.service(svc::HeadsetSwitch{Headset::Equalizer, true});
    stand.service(svc::BatteryRead{});
    EXPECT_TRUE(standUsb.calls().isEmpty());
    EXPECT_TRUE(settings().isEmpty());
    stand.shutdown();
}

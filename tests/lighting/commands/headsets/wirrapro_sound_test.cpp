// The WirraPro's sound settings: which device each setting reaches, under
// which property name, with which value and extra argument.
#include "fake_headset_audio_config.h"
#include "fake_usb_transport.h"

#include "lighting/commands/light_control_cmd_WirraPro.h"
#include "transport/usb_drive_write_WirraPro.h"

#include <gtest/gtest.h>

using kv::HeadsetAudioDevice;
using kv::HeadsetPropertyValue;
using kv::test::FakeHeadsetAudioConfig;
using kv::test::HeadsetAudioRecord;

namespace {

// The first value identifies the device and is what the settings text prints; the second is the
// kind the choice goes by, and the last is 0 for an inactive device.
HeadsetAudioDevice device(int id, int kind, int active = 1) { return HeadsetAudioDevice{{id, kind, 0, active}}; }

class WirraProSound : public ::testing::Test {
protected:
    // Render devices: an inactive kind 1, a kind 7 and a kind 12 (chosen);
    // capture: a kind 3 and a kind 2 (chosen).
    void SetUp() override
    {
        // The device to be chosen stands last in both lists, so simply taking the first active
        // entry would fail these tests.
        record->render = {device(10, 1, 0), device(11, 7), device(12, 12)};
        record->capture = {device(20, 3), device(21, 2)};
    }

    // Built on first use, so a test that makes its own command object over the same record does
    // not find an extra initialisation counted. The calls made while initialising are dropped,
    // which lets only() count just the setting under test.
    usb_drive_write_WirraPro &backEnd()
    {
        if (!m_backEnd) {
            m_backEnd = std::make_unique<usb_drive_write_WirraPro>(nullptr, std::make_unique<FakeHeadsetAudioConfig>(record));
            m_backEnd->init_WirraProSDK();
            record->calls.clear();
        }
        return *m_backEnd;
    }

    // A failed count is reported with EXPECT because ASSERT needs a void function. With no call
    // logged the caller gets an empty one to compare against, not a read past the list. The
    // reference points into the record, so use it before the record is cleared or grows.
    const kv::test::HeadsetPropertyCall &only()
    {
        EXPECT_EQ(record->calls.size(), 1);
        static const kv::test::HeadsetPropertyCall none{};
        return record->calls.isEmpty() ? none : record->calls.back();
    }

    std::shared_ptr<HeadsetAudioRecord> record = std::make_shared<HeadsetAudioRecord>();
    std::unique_ptr<usb_drive_write_WirraPro> m_backEnd;
};

} // namespace

TEST_F(WirraProSound, DevicesAreChosenByKindWithTheFallbacks)
{
    // Initialisation has already chosen the devices; no GetDevice call is needed until the lists
    // change.
    EXPECT_EQ(backEnd().render_device(), device(12, 12));
    EXPECT_EQ(backEnd().capture_device(), device(21, 2));

    // Only a kind 4 device: it is used.
    record->render = {device(30, 4), device(31, 5)};
    // The choice is kept in the back-end, so a changed list takes effect only when the devices are
    // read again.
    backEnd().GetDevice();
    EXPECT_EQ(backEnd().render_device(), device(30, 4));

    // No matching render device: the settings go to an all-zero record.
    record->render = {device(40, 5), device(41, 1, 0)};
    backEnd().GetDevice();
    EXPECT_EQ(backEnd().render_device(), HeadsetAudioDevice{});
    backEnd().headset_set_MuteControl_Function(1);
    // The setter still makes its call when no device was found; it does not drop the setting.
    EXPECT_EQ(only().device, HeadsetAudioDevice{});
}

TEST_F(WirraProSound, SettersMapTheirValues)
{
    using E = HeadsetPropertyValue::Extra;
    struct Case {
        int (usb_drive_write_WirraPro::*setter)(int);
        int v;
        const char *name;
        int value;
        E extra;
        std::array<int, 3> selector;
    };
    // Room mode swaps 0 and 2 and passes 5 through, while the two level setters give the input
    // plus 4 (3 becomes 7, 1 becomes 5). The three surround setters share one property name and
    // differ in the second selector number: 0 for room, 1 for music, -1 for the surround switch.
    const Case cases[] = {
        {&usb_drive_write_WirraPro::headset_set_Surround_RoomMode_Function, 0, "VirtualSurroundEffectControl", 2, E::Selector, {4, 0, 0}},
        {&usb_drive_write_WirraPro::headset_set_Surround_RoomMode_Function, 2, "VirtualSurroundEffectControl", 0, E::Selector, {4, 0, 0}},
        {&usb_drive_write_WirraPro::headset_set_Surround_RoomMode_Function, 5, "VirtualSurroundEffectControl", 5, E::Selector, {4, 0, 0}},
        {&usb_drive_write_WirraPro::headset_set_Surround_MusicMode_Function, 0, "VirtualSurroundEffectControl", 1, E::Selector, {4, 1, 0}},
        {&usb_drive_write_WirraPro::headset_set_Surround_Function, 2, "VirtualSurroundEffectControl", 0, E::Selector, {4, -1, 0}},
        {&usb_drive_write_WirraPro::headset_set_AudioBrilliant_Value_Function, 3, "AUDIOBRILLIANT_LEVEL", 7, E::None, {}},
        {&usb_drive_write_WirraPro::headset_set_VoiceClarity_Value_Function, 1, "VOICECLARITY_LEVEL", 5, E::None, {}},
        {&usb_drive_write_WirraPro::headset_set_DynamicBass_Frequency_Function, 80, "VIRTUALBASS_CutOffFrequency", 80, E::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.v));
        // only() expects exactly one call, so the previous case's call must go first.
        record->calls.clear();
        (backEnd().*c.setter)(c.v);
        const auto &call = only();
        EXPECT_EQ(call.device, device(12, 12));
        EXPECT_EQ(call.name, QLatin1String(c.name));
        EXPECT_EQ(call.value.type, HeadsetPropertyValue::Type::Int);
        EXPECT_EQ(call.value.i, c.value);
        EXPECT_EQ(call.value.extra, c.extra);
        if (c.extra == E::Selector) {
            EXPECT_EQ(call.value.selector, c.selector);
        }
    }
}

TEST_F(WirraProSound, VolumesAreFractionsWithTheirSecondValue)
{
    backEnd().headset_set_VolumeControl_Function(55);
    backEnd().headset_set_MicVolumeControl_Function(30);
    backEnd().headset_set_AAVolumeControl_Function(55);
    // Stops the test here if a call is missing, since the loop below indexes the record directly.
    ASSERT_EQ(record->calls.size(), 3);
    const struct {
        HeadsetAudioDevice device;
        const char *name;
        float value;
        int extra;
    } expected[] = {{device(12, 12), "VolumeScalarControl", 0.55f, -1},
                    {device(21, 2), "VolumeScalarControl", 0.30f, -1},
                    {device(21, 2), "AAVolumeScalarControl", 0.55f, 0}};
    for (int i = 0; i < 3; ++i) {
        const auto &call = record->calls[i];
        EXPECT_EQ(call.device, expected[i].device) << i;
        EXPECT_EQ(call.name, QLatin1String(expected[i].name)) << i;
        EXPECT_EQ(call.value.type, HeadsetPropertyValue::Type::Float) << i;
        // Percentages become fractions, 55 to 0.55, which binary floats cannot hold exactly; hence
        // the tolerant comparison.
        EXPECT_FLOAT_EQ(call.value.f, expected[i].value) << i;
        EXPECT_EQ(call.value.extra, HeadsetPropertyValue::Extra::Int) << i;
        EXPECT_EQ(call.value.extraInt, expected[i].extra) << i;
    }
}

TEST_F(WirraProSound, CommandObjectTurnsPanelValuesIntoSettings)
{
    kv::test::FakeUsbTransport usb;
    // The command object builds its own back-end over the shared record, so the fixture's
    // backEnd() is not used in this test.
    light_control_cmd_WirraPro cmd(&usb, std::make_unique<FakeHeadsetAudioConfig>(record));
    cmd.test_init();
    EXPECT_EQ(record->inits, 0);  // no headset yet: the sound side is left alone
    cmd.set_usb_dev_handle(usb.openFor(0x5007));
    EXPECT_EQ(record->inits, 1);
    // Returns the logged settings as text and empties the record, so each comparison sees just the
    // calls since the last one. Both kinds of value are formatted as doubles with six significant
    // digits: 0.4f prints as 0.4, and 96000 stays a plain number.
    const auto settings = [this] {
        QStringList out;
        for (const auto &c : record->calls)
            out << QStringLiteral("%1 %2 %3=%4")
                       .arg(c.device.v[0])
                       .arg(c.name)
                       .arg(c.value.type == HeadsetPropertyValue::Type::Float ? "f" : "i")
                       .arg(c.value.type == HeadsetPropertyValue::Type::Float ? double(c.value.f) : c.value.i);
        record->calls.clear();
        return out;
    };
    // Throws away whatever was logged while the headset was being attached.
    settings();

    // Choice 7 ends at the same 48000 as choice 1. The first array element leads to no setting;
    // the third picks the bit depth, 2 for 16 and 1 for 24.
    for (int choice : {1, 7}) {
        cmd.HeadSet_Set_Speakers_VC_HZ({0, choice, 2});
        EXPECT_EQ(settings(), (QStringList{"12 DevSampleRateControl i=48000", "12 DevBitDepthControl i=16"})) << choice;
    }
    cmd.HeadSet_Set_Speakers_VC_HZ({0, 3, 1});
    EXPECT_EQ(settings(), (QStringList{"12 DevSampleRateControl i=96000", "12 DevBitDepthControl i=24"}));

    // A level of -1 mutes the microphone and sends no volume for it. The monitor's 40 unmutes it
    // and goes out as 0.4; the leading 9 reaches nothing.
    cmd.HeadSet_Set_MicView({9, -1, 40});
    EXPECT_EQ(settings(), (QStringList{"21 MuteControl i=1", "21 AAMuteControl i=0", "21 AAVolumeScalarControl f=0.4"}));
    cmd.HeadSet_Set_MicView({9, 20});  // a short array: the monitor reads 0
    EXPECT_EQ(settings(), (QStringList{"21 MuteControl i=0", "21 VolumeScalarControl f=0.2", "21 AAMuteControl i=0",
                                       "21 AAVolumeScalarControl f=0"}));

    cmd.HeadSet_Set_Enable_Speakers_VC(true);
    // The rate goes to the capture device, 21, while the speaker switch above goes to render
    // device 12.
    cmd.HeadSet_Set_Mic_HZ(0);
    EXPECT_EQ(settings(), (QStringList{"12 MuteControl i=1", "21 DevSampleRateControl i=44100"}));

    cmd.headset_set_Equalizer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const QStringList bands = settings();
    ASSERT_EQ(bands.size(), 10);
    EXPECT_EQ(bands.front(), "12 EQ_Slider1 i=1");
    EXPECT_EQ(bands.back(), "12 EQ_Slider10 i=10");
}

// Outside the fixture, since no configuration is given at all: setters can be called after
// initialisation and return 0, and the device stays an all-zero record.
TEST(WirraProSoundAbsent, WithoutTheConfigurationEverySetterAnswersZero)
{
    usb_drive_write_WirraPro backEnd;
    backEnd.init_WirraProSDK();
    EXPECT_EQ(backEnd.headset_set_VolumeControl_Function(55), 0);
    EXPECT_EQ(backEnd.headset_set_EQ_Slider_Function(QStringLiteral("EQ_Slider1"), 3), 0);
    EXPECT_EQ(backEnd.render_device(), HeadsetAudioDevice{});
}

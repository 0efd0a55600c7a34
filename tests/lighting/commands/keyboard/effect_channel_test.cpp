// The typed effect channel of the family base: calls reach the controller of
// their effect, and one rule refuses, logged and counted, a call for an
// effect the device lacks and settings it does not take.
#include "common/tarsis_fixture.h"

#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

class EffectChannel : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
    }
};

TEST_F(EffectChannel, CallsReachTheControllerOfTheirEffectAndZone)
{
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::PulseSettings{1, 0, 200, 100, 0, true})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Edge, fx::PulseSettings{1, 1, 0, 0, 255, false})));
    EXPECT_EQ(cmd->effects().pulse()->compute()->settings().device, 1);
    EXPECT_TRUE(cmd->effects().pulse()->compute()->settings().flag);
    EXPECT_EQ(cmd->effects().pulse()->outside_compute()->settings().mode, 1);

    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Pulse, EffectZone::Edge, 70)));
    EXPECT_TRUE(cmd->effects().pulse()->zoneRunning(EffectZone::Edge));
    EXPECT_FALSE(cmd->effects().pulse()->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->effects().pulse()->zoneTimer(EffectZone::Edge)->interval(), 70);
    EXPECT_EQ(cmd->frames().period(), 40);

    EXPECT_TRUE(cmd->effect_call(fx::effect_stop(fx::EffectKind::Pulse, EffectZone::Edge)));
    EXPECT_FALSE(cmd->effects().pulse()->zoneRunning(EffectZone::Edge));
    // The family's names are entry points over the same channel.
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Flash, kv::effects::EffectZone::Main, 250));
    EXPECT_TRUE(cmd->effects().flash()->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->refused_calls(), 0);
}

TEST_F(EffectChannel, CallsTheDeviceCannotRunAreRefused)
{
    const fx::EffectCall refused[] = {
        // edge effects of the keyboard, asked for on the key area
        fx::effect_set(EffectZone::Main, fx::RadarSettings{1, 0, 255, 0, 0, 2, 2, 0}),
        fx::effect_set(EffectZone::Main, fx::ScanSettings{0, 255, 0, 0, 2, 2}),
        // settings the pulse controller does not take
        fx::effect_colours(EffectZone::Main, fx::PulseRegionColours{0, {}, -1}),
        fx::effect_set(EffectZone::Edge, fx::PulseRegionSettings{0, 0, 0, 1, 2, 3}),
    };
    int n = 0;
    for (const fx::EffectCall &c : refused) {
        EXPECT_FALSE(cmd->effect_call(c)) << qPrintable(c.text());
        EXPECT_EQ(cmd->refused_calls(), ++n);
    }
}

// A member whose device has no flash (the oldest keyboard's effects) builds
// no flash controller and refuses flash calls; its pulse works.
class NoFlashKeyboard : public light_control_cmd_base {
public:
    static CommandDescriptor descriptor()
    {
        CommandDescriptor d = tarsisDescriptor().command;
        d.deviceType = 0;
        return d;
    }
    NoFlashKeyboard() : light_control_cmd_base(descriptor()) {}

protected:
    int write_report(const unsigned char *) override { return 0; }
    bool device_ready() const override { return true; }
};

TEST(EffectChannelRule, AnEffectTheDeviceLacksIsRefused)
{
    ASSERT_FALSE(kv::effects::has_effect(0, fx::EffectKind::Flash));
    NoFlashKeyboard cmd;
    cmd.test_init();
    EXPECT_EQ(cmd.effects().flash(), nullptr);
    ASSERT_NE(cmd.effects().pulse(), nullptr);
    EXPECT_FALSE(cmd.effect_call(fx::effect_set(EffectZone::Main, fx::FlashSettings{0, 0, 1, 2, 3, false})));
    cmd.effect_call(kv::effects::effect_start(kv::effects::EffectKind::Flash, kv::effects::EffectZone::Main, 250));
    EXPECT_EQ(cmd.refused_calls(), 2);
    EXPECT_TRUE(cmd.effect_call(fx::effect_set(EffectZone::Main, fx::PulseSettings{0, 0, 1, 2, 3, false})));
    EXPECT_EQ(cmd.refused_calls(), 2);
    cmd.shutdown();
}

// A controller's frame reaches the LED frame as one value; colours outside
// the frame, and edge frames on a device without an edge, are dropped.
TEST_F(EffectChannel, AFrameIsStoredAsOneValue)
{
    fx::LedFrame frame;
    frame.add(0, 1, 2, 3);
    frame.add(180, 4, 5, 6);
    frame.add(181, 9, 9, 9);
    frame.add(-1, 9, 9, 9);
    cmd->store_frame(frame);
    const FrameSnapshot snap = cmd->frame_snapshot();
    EXPECT_EQ((std::array<int, 3>{snap.red(0), snap.green(0), snap.blue(0)}), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(snap.red(180), 4);
    EXPECT_EQ(snap.size(), 181);

    // A pulse frame computed by the controller lands the same way.
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{1, 0, 200, 0, 0, false}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 1000000));
    cmd->stop_timer();
    fx::LedFrame pulse = cmd->effects().pulse()->compute()->computeNow();
    pulse.generation = cmd->effects().pulse()->zoneGeneration(EffectZone::Main);
    ASSERT_FALSE(pulse.leds.isEmpty());
    emit cmd->effects().pulse()->compute()->frameComputed(pulse);
    const fx::LedColour first = pulse.leds.first();
    EXPECT_EQ(cmd->frame_snapshot().red(first.led), first.r);
}

TEST(EffectChannelRule, EdgeFramesNeedAnEdge)
{
    class NoEdge : public light_control_cmd_base {
    public:
        static CommandDescriptor descriptor()
        {
            CommandDescriptor d = tarsisDescriptor().command;
            d.frame.edge = {};
            return d;
        }
        NoEdge() : light_control_cmd_base(descriptor()) {}

    protected:
        int write_report(const unsigned char *) override { return 0; }
        bool device_ready() const override { return true; }
    } cmd;
    fx::LedFrame edge;
    edge.zone = EffectZone::Edge;
    edge.add(150, 7, 7, 7);
    cmd.store_frame(edge);
    EXPECT_EQ(cmd.frame_snapshot().red(150), 0);
    edge.zone = EffectZone::Main;
    cmd.store_frame(edge);
    EXPECT_EQ(cmd.frame_snapshot().red(150), 7);
}

// The recorded text of a call is the entry point's name and arguments.
TEST(EffectCallText, NamesAndArgumentsOfTheEntryPoints)
{
    const std::pair<fx::EffectCall, const char *> cases[] = {
        {fx::effect_set(EffectZone::Edge, fx::GyrateSettings{1, {}, 2, true, 3, 4}), "mode_gyrate_outside_set(2,1,3,4,stops)"},
        {fx::effect_set(EffectZone::Edge, fx::RainSettings{1, 2, 3, 4, 5, 6, 7, true}), "set_rain_outside(1,2,3,4,5,6,7)"},
        {fx::effect_colours(EffectZone::Main, fx::StaticRegionColours{2, fx::LedColours::filled(18, 0, 0, 0), 3}),
         "set_mouse_customized_color(2,3,colours[18])"},
        {fx::effect_start(fx::EffectKind::Spectrum, EffectZone::Main, 40), "mode_spectrum(40)"},
        {fx::effect_stop(fx::EffectKind::Marquee, EffectZone::Edge), "mode_marquee_outside_stop()"},
        {fx::effect_stop(fx::EffectKind::Marquee, EffectZone::Main), "mode_marquee_stop()"},
        {fx::effect_colours(EffectZone::Main, fx::RainSettings{}), "rain(?)"},
    };
    for (const auto &[call, text] : cases)
        EXPECT_EQ(call.text(), QString::fromLatin1(text));
}

} // namespace
} // namespace kv::commands::test

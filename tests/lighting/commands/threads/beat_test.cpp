// The frame beat while an effect streams: what a restored profile does again
// whenever another device arrives (the stops, the effect's set and start, the
// paints of the zones) reaches the device with the frame timer's next tick,
// and no frame goes out beside it. The model's frame period here is an hour,
// so every frame written is one the test sent as a tick or one outside the
// beat.
#include "common/tarsis_fixture.h"

#include "lighting/commands/light_control_cmd_keyboard.h"

#include <QCoreApplication>

#include <functional>
#include <string>

using namespace kv::commands;
using namespace kv::commands::test;
namespace fx = kv::effects;

namespace {

constexpr int kHourMs = 3600 * 1000;

// The Tarsis keyboard whose frame timer ticks once an hour.
class HourlyTarsis : public light_control_cmd_keyboard {
public:
    static const KeyboardDescriptor &hourly()
    {
        static const KeyboardDescriptor d = [] {
            KeyboardDescriptor k = tarsisDescriptor();
            k.command.framePeriodMs = kHourMs;
            return k;
        }();
        return d;
    }
    explicit HourlyTarsis(kv::UsbTransport *transport) : light_control_cmd_keyboard(hourly(), transport) {}
};

class FrameBeat : public ::testing::Test {
protected:
    kv::Session session;
    void SetUp() override
    {
        cmd = std::make_unique<HourlyTarsis>(&usb);
        handContext(*cmd, session);
        cmd->frames().set_report_pause([](int) {});
        cmd->test_init();
        cmd->writer()->set_usb_handle(usb.openFor(0x1020));
    }
    void TearDown() override { cmd.reset(); }

    void applyPulse()
    {
        cmd->effect_call(fx::effect_set(fx::EffectZone::Main, fx::PulseSettings{1, 0, 200, 100, 0, false}));
        cmd->effect_call(fx::effect_start(fx::EffectKind::Pulse, fx::EffectZone::Main, 40));
    }

    int frameReports() const
    {
        int n = 0;
        for (const QByteArray &r : usb.writes(0x04))
            n += byteAt(r, 0) == 0xC0 && byteAt(r, 1) == 0x01 ? 1 : 0;
        return n;
    }

    // Some entry of the LED reports written from `from` on carries the colour.
    bool sent(int from, int r, int g, int b) const
    {
        const QVector<QByteArray> writes = usb.writes(0x04);
        for (int i = from; i < writes.size(); ++i) {
            const QByteArray &report = writes[i];
            for (int e = 0; e < byteAt(report, 2) && byteAt(report, 0) == 0xC0; ++e) {
                const int at = 4 + 4 * e;
                if (byteAt(report, at + 1) == r && byteAt(report, at + 2) == g && byteAt(report, at + 3) == b)
                    return true;
            }
        }
        return false;
    }

    kv::test::FakeUsbTransport usb;
    std::unique_ptr<HourlyTarsis> cmd;
};

} // namespace

TEST_F(FrameBeat, WhatAnArrivalAppliesAgainWhileAnEffectStreamsWaitsForTheNextTick)
{
    // What the restore of the stored profile does again on a streaming device.
    // What it does again, and whether it paints the edge 7 8 9 (the keys'
    // colour is the pulse's again by the tick).
    struct Reapply {
        const char *what;
        bool paintsEdge;
        std::function<void(light_control_cmd_base &)> run;
    };
    const Reapply reapplies[] = {
        {"the edge's static colour", true, [](light_control_cmd_base &c) { c.set_full_outside_color(7, 8, 9); }},
        {"the keys' full colour", false, [](light_control_cmd_base &c) { c.set_full_static_color(7, 8, 9); }},
        {"the edge's customised colours", true,
         [](light_control_cmd_base &c) {
             c.set_full_outside_color(7, 8, 9);
             c.customized_outside_apply();
         }},
        {"the whole profile again", true,
         [this](light_control_cmd_base &c) {
             c.all_timer_stop();
             c.outside_all_timer_stop();
             applyPulse();
             c.set_full_outside_color(7, 8, 9);
         }},
    };
    for (const Reapply &reapply : reapplies) {
        SCOPED_TRACE(reapply.what);
        cmd->all_timer_stop();
        cmd->stop_timer();
        applyPulse();
        ASSERT_TRUE(cmd->frames().active()) << "the pulse streams";
        ASSERT_EQ(cmd->frames().period(), kHourMs);
        QCoreApplication::processEvents();
        const int before = frameReports();
        const int writesBefore = usb.writes(0x04).size();

        reapply.run(*cmd);
        QCoreApplication::processEvents();
        EXPECT_EQ(frameReports(), before) << "a frame went out beside the beat";
        EXPECT_TRUE(cmd->frames().active());

        // The next tick carries what was painted, as one frame.
        cmd->send_cmd_timer_function();
        QCoreApplication::processEvents();
        EXPECT_EQ(frameReports() - before, 11);
        if (reapply.paintsEdge) {
            EXPECT_TRUE(sent(writesBefore, 7, 8, 9));
        }
    }
}

// With no frame timer running, a paint is the whole result and goes out at once.
TEST_F(FrameBeat, APaintOfAStillFrameGoesOutAtOnce)
{
    ASSERT_FALSE(cmd->frames().active());
    cmd->set_full_outside_color(7, 8, 9);
    QCoreApplication::processEvents();
    EXPECT_EQ(frameReports(), 11);
    EXPECT_TRUE(sent(0, 7, 8, 9));
}

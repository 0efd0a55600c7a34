// The two effects of one colour on a timer (pulse and flash), each made by its
// effect row's maker and driven through the channel: a frame that is still
// being computed when its zone stops delivers nothing, the zone's timer stops,
// and after a restart at the row's period every LED of the device gets its
// colour again. What each paints is in its own folder's test.
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

struct ColourModeCase {
    EffectKind kind;
    EffectSettings red;  // a red on the premium LED desk (device 2), one colour
    int (*ledCount)(EffectController *);
};

template <class Cmd>
int keyLedCount(EffectController *c)
{
    return static_cast<Cmd *>(c)->compute()->led_count();
}

const ColourModeCase kColourModes[] = {
    {EffectKind::Pulse, PulseSettings{2, 0, 200, 0, 0, false}, &keyLedCount<light_pulse_cmd>},
    {EffectKind::Flash, FlashSettings{2, 0, 200, 0, 0, false}, &keyLedCount<light_flash_cmd>},
};

TEST(ColourModes, AFrameRunningAtTheStopDeliversNothingAndARestartLightsEveryLed)
{
    EffectEnvironment::setKeyboardLayout(0);
    EffectEnvironment::setSyncAnyActive(false);
    for (const ColourModeCase &c : kColourModes) {
        const EffectRow *row = effect_row(c.kind, EffectZone::Main);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->name);
        std::unique_ptr<EffectController> cmd(row->controllerMaker.make(nullptr));
        ASSERT_NE(cmd, nullptr);
        Received got;
        got.connectTo(cmd.get());
        const int period = row_period_ms(*row, 0, 2);
        ASSERT_TRUE(cmd->apply(EffectZone::Main, c.red));

        cmd->start(EffectZone::Main, period);
        cmd->zoneTick(EffectZone::Main);
        ASSERT_TRUE(cmd->zoneComputer(EffectZone::Main)->wait(5000));
        cmd->stop(EffectZone::Main); // the frame's colours are queued, not yet delivered
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(got.main.isEmpty());
        EXPECT_FALSE(cmd->zoneTimer(EffectZone::Main)->isActive());

        cmd->start(EffectZone::Main, period);
        EXPECT_EQ(cmd->zoneTimer(EffectZone::Main)->interval(), period);
        cmd->zoneTick(EffectZone::Main);
        ASSERT_TRUE(cmd->zoneComputer(EffectZone::Main)->wait(5000));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(got.main.size(), c.ledCount(cmd.get()));
        cmd->stop(EffectZone::Main);
    }
}

} // namespace

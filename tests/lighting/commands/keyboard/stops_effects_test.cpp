// The colour-stop effects (the wave, the spiral rainbow) on the Tarsis
// keyboard, one case table over their rows: the key zone paints map 100's
// groups at its row's period, the edge zone runs at its own, the frame goes
// out, and the zone stops end each zone alone.
#include "tests/lighting/commands/common/stops_effects.h"

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "lighting/effects/wave/light_wave_map.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

// Puts the wave and the spiral rainbow through one parameterised test, since both take the same
// colour-stop settings. Each row of the table carries the effect's kind, its group lookup and a
// setter made from this template, so the test body never names an effect. The body starts the key
// zone, ticks it and checks the whole frame, then does the same for the edge, sends the frame and
// stops the zones one after the other. The edge must outlive the stop of the keys.
template <EffectKind K>
fx::EffectCall setStops(EffectZone zone, const fx::ColourStops &stops, int device, int mode, int speed, int bir)
{
    return fx::effect_set(zone, fx::StopsMode<K>{device, stops, mode, false, speed, bir});
}

// One row for each effect. The setter is a plain function pointer, so every instance of setStops
// has to keep this signature. The test dereferences the effect rows of both zones, so a kind added
// here needs a Main and an Edge row.
struct StopsEffect {
    const char *name;
    EffectKind kind;
    fx::GroupLookup groups;
    fx::EffectCall (*set)(EffectZone, const fx::ColourStops &, int device, int mode, int speed, int bir);
};

const StopsEffect kStopsEffects[] = {
    {"Wave", EffectKind::Wave, &fx::waveGroupsForMap, &setStops<EffectKind::Wave>},
    {"Gyrate", EffectKind::Gyrate, &fx::gyrateGroupsForMap, &setStops<EffectKind::Gyrate>},
};

class TarsisStopsEffect : public TarsisStopsFixture, public ::testing::WithParamInterface<StopsEffect> {
protected:
    void tick(fx::EffectController *c, EffectZone zone)
    {
        c->zoneTick(zone);
        // Waits without a time limit, then lets the event loop deliver the finished frame.
        c->zoneComputer(zone)->wait();
        QCoreApplication::processEvents();
    }
};

TEST_P(TarsisStopsEffect, KeysAndEdgePaintTheirGroupsAtTheirRowsPeriodsAndTheZoneStopsEndEachZone)
{
    const StopsEffect &e = GetParam();
    fx::EffectController *c = cmd->effect(e.kind);
    ASSERT_NE(c, nullptr);
    const int type = cmd->device_type();
    const fx::EffectRow &keysRow = *fx::effect_row(e.kind, EffectZone::Main);

    // The last argument dims the colour in fifths: at 4, red 200 becomes 160 and blue 50 becomes
    // 40. Flat stops give all groups the same colour, so the position in the wave does not matter.
    cmd->effect_call(e.set(EffectZone::Main, flatStops(200, 100, 50), 1, 0, 4, 4));
    cmd->effect_call(fx::effect_start(e.kind, EffectZone::Main));
    EXPECT_EQ(c->zoneTimer(EffectZone::Main)->interval(), fx::row_period_ms(keysRow, 4, type));
    // The frames at the device's period, unless the row names its own.
    EXPECT_EQ(cmd->frames().period(),
              keysRow.period.frameMs ? keysRow.period.frameMs : cmd->descriptor().framePeriodMs);
    tick(c, EffectZone::Main);
    const std::set<int> keys = slotsOf(e.groups(100));
    FrameSnapshot snap = cmd->frame_snapshot();
    // The edge has not started yet, so every slot outside the groups of map 100 must be dark, not
    // just the other keys.
    for (int slot = 0; slot < snap.size(); ++slot) {
        const bool lit = keys.count(slot) > 0;
        EXPECT_EQ(snap.red(slot), lit ? 160 : 0) << slot;
        EXPECT_EQ(snap.blue(slot), lit ? 40 : 0) << slot;
    }

    cmd->effect_call(e.set(EffectZone::Edge, flatStops(0, 250, 0), type, 1, 0, 2));
    cmd->effect_call(fx::effect_start(e.kind, EffectZone::Edge));
    EXPECT_EQ(c->zoneTimer(EffectZone::Edge)->interval(),
              fx::row_period_ms(*fx::effect_row(e.kind, EffectZone::Edge), 0, type));
    tick(c, EffectZone::Edge);
    snap = cmd->frame_snapshot();
    // The edge covers slots 141 to 174, and green 250 at 2 fifths gives 100. Slot 175 lies just
    // past it and stays dark.
    for (int slot = 141; slot <= 174; ++slot)
        EXPECT_EQ(snap.green(slot), 100) << slot;
    EXPECT_EQ(snap.green(175), 0);

    // Drops what was recorded so far, so the reports found below come from this send.
    usb.clearCalls();
    cmd->send_cmd_to_keyboard();
    EXPECT_FALSE(reports().isEmpty());
    EXPECT_EQ(cmd->refused_calls(), 0);
    cmd->inside_timer_stop();
    EXPECT_FALSE(c->zoneRunning(EffectZone::Main));
    EXPECT_TRUE(c->zoneRunning(EffectZone::Edge));
    cmd->outside_all_timer_stop();
    EXPECT_FALSE(c->zoneRunning(EffectZone::Edge));
}

// The row's name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TarsisStopsEffect, ::testing::ValuesIn(kStopsEffects),
                         [](const ::testing::TestParamInfo<StopsEffect> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::commands::test

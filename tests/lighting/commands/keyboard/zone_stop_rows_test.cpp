// Every effect zone that runs on a timer stops when another effect is
// applied: the Tarsis command object (every effect, both zones) on the
// recording USB transport, for every timer row of the effect rows. A frame of
// the stopped effect still in flight paints nothing.
#include "common/tarsis_fixture.h"

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/frame_computer.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

class ZoneStopRows : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
    }
    // Starts the row's zone as the program does: its start call, and for the
    // key-driven effects a key press (the first key of the grid that lights).
    bool start(const fx::EffectRow &row, fx::EffectController *c)
    {
        if (row.kind == fx::EffectKind::Scan)
            cmd->effect_call(fx::effect_set(row.zone, fx::ScanSettings{0, 255, 0, 0, 2, 4}));
        if (row.kind == fx::EffectKind::Reactive)
            cmd->effect_call(fx::effect_set(row.zone, fx::ReactiveSettings{0, 255, 0, 0, 2, 4, false}));
        if (row.startEntry) {
            EXPECT_TRUE(cmd->effect_call(fx::effect_start(row.kind, row.zone))) << row.modeId;
        }
        if (row.kind == fx::EffectKind::Reactive && row.zone == EffectZone::Edge) {
            cmd->effect_call(fx::effect_press(row.kind, row.zone, {}));
            return c->zoneRunning(row.zone);
        }
        for (int key = 0; key < 6 * 22 && !c->zoneRunning(row.zone); ++key) {
            const int r = key / 22, col = key % 22;
            const fx::EffectCall press = fx::effect_press(row.kind, row.zone, {r, col});
            if (fx::has_entry(press))
                cmd->effect_call(press);
        }
        return c->zoneRunning(row.zone);
    }
    static void settle(fx::EffectController *c, EffectZone zone)
    {
        if (fx::FrameComputerBase *computer = c->zoneComputer(zone)) {
            EXPECT_TRUE(computer->wait(5000));
        }
        QCoreApplication::processEvents();
    }
    // Starts the row's zone, ticks it, runs the stop: answers whether the zone
    // still runs; `painted` tells whether the LED frame changed from the stop
    // on (a frame in flight arriving, a later tick).
    bool runs_after(const fx::EffectRow &row, void (light_control_cmd_base::*stop)(), bool &painted)
    {
        fx::EffectController *c = cmd->effect(row.kind);
        EXPECT_NE(c, nullptr) << row.name;
        if (!c)
            return true;
        EXPECT_TRUE(start(row, c)) << "mode id " << row.modeId << " does not start";
        c->zoneTick(row.zone);
        (cmd.get()->*stop)();
        const FrameSnapshot stopped = cmd->frame_snapshot();
        settle(c, row.zone);
        c->zoneTick(row.zone);
        settle(c, row.zone);
        painted = cmd->frame_snapshot().rgb != stopped.rgb;
        return c->zoneRunning(row.zone);
    }
};

TEST_F(ZoneStopRows, ApplyingAnotherEffectOfTheZoneStopsEveryTimerRow)
{
    int checked = 0;
    for (const fx::EffectRow &row : fx::kEffectRows) {
        if (row.period.baseMs == 0)
            continue;
        ++checked;
        bool painted = false;
        if (row.stopRank != fx::kNoZoneStop) {
            // The zone's stop alone, as an apply of another effect of the zone runs it.
            auto zoneStop = row.zone == EffectZone::Edge ? &light_control_cmd_base::outside_all_timer_stop
                                                          : &light_control_cmd_base::inside_timer_stop;
            EXPECT_FALSE(runs_after(row, zoneStop, painted)) << "mode id " << row.modeId << " kept running";
        } else {
            // What every apply runs first.
            EXPECT_FALSE(runs_after(row, &light_control_cmd_base::all_timer_stop, painted))
                << "mode id " << row.modeId << " kept running";
        }
        EXPECT_FALSE(painted) << "mode id " << row.modeId << " painted after its stop";
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test

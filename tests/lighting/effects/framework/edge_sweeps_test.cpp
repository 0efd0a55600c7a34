// The two edge sweeps (radar and scan), each made by its effect row's maker:
// the period each start takes from its row at the speed set, the brightness
// scaling the first lit LED, and no colour after a stop. What each sweep
// paints is in its own folder's test.
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/radar/light_radar_cmd.h"
#include "lighting/effects/scan/light_scan_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

struct SweepCase {
    EffectKind kind;
    int firstLed;       // the first LED the Tarsis strip lights on the first frame
    int firstFrameLeds; // the edge LEDs of that frame, at brightness 2
    // The controller's own setter (Tarsis, white, not random) and its start and stop entries.
    std::function<void(EffectController *, int speed, int brightness)> set;
    std::function<void(EffectController *)> start;
    std::function<void(EffectController *)> stop;
};

void PrintTo(const SweepCase &c, std::ostream *os) { *os << effect_kind_name(c.kind); }

const SweepCase kSweeps[] = {
    {EffectKind::Radar, 141, 2,
     [](EffectController *c, int speed, int bir) {
         static_cast<light_radar_cmd *>(c)->set_radar_mode(1, 0, 255, 255, 255, speed, bir, 0);
     },
     [](EffectController *c) { static_cast<light_radar_cmd *>(c)->mode_radar(); },
     [](EffectController *c) { static_cast<light_radar_cmd *>(c)->mode_radar_stop(); }},
    {EffectKind::Scan, 147, 6,
     [](EffectController *c, int speed, int bir) {
         static_cast<light_scan_cmd *>(c)->set_scan_mode(1, 0, 255, 255, 255, speed, bir);
     },
     [](EffectController *c) { static_cast<light_scan_cmd *>(c)->mode_scan(); },
     [](EffectController *c) { static_cast<light_scan_cmd *>(c)->mode_scan_stop(); }},
};

class EdgeSweeps : public ::testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override
    {
        row = effect_row(GetParam().kind, EffectZone::Edge);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->controllerMaker.make, nullptr);
        cmd.reset(row->controllerMaker.make(nullptr));
        ASSERT_NE(cmd, nullptr);
        got.connectTo(cmd.get());
    }
    FrameComputerBase *computer() const { return cmd->zoneComputer(EffectZone::Edge); }

    const EffectRow *row = nullptr;
    std::unique_ptr<EffectController> cmd;
    Received got;
};

TEST_P(EdgeSweeps, EachStartRunsAtItsRowsPeriodForTheSpeedSet)
{
    for (int speed : {0, 4, 2}) {
        GetParam().set(cmd.get(), speed, 4);
        GetParam().start(cmd.get()); // a running sweep takes the new period
        EXPECT_EQ(cmd->zoneTimer(EffectZone::Edge)->interval(), period_at(row->period, speed))
            << "speed " << speed;
        EXPECT_TRUE(cmd->zoneRunning(EffectZone::Edge));
    }
    GetParam().stop(cmd.get());
    EXPECT_FALSE(cmd->zoneTimer(EffectZone::Edge)->isActive());
}

TEST_P(EdgeSweeps, BrightnessScalesTheFirstLitLed)
{
    for (int level : {4, 2, 0}) {
        std::unique_ptr<EffectController> fresh(row->controllerMaker.make(nullptr));
        GetParam().set(fresh.get(), 4, level);
        const int channel = 255 * level / 5;
        EXPECT_EQ(fresh->zoneComputer(EffectZone::Edge)->computeNow().leds.at(0),
                  (LedColour{GetParam().firstLed, channel, channel, channel}))
            << "level " << level;
    }
}

TEST_P(EdgeSweeps, NoColourArrivesAfterAStop)
{
    GetParam().set(cmd.get(), 4, 2);
    GetParam().start(cmd.get());
    cmd->zoneTick(EffectZone::Edge);
    ASSERT_TRUE(computer()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 1);
    EXPECT_EQ(got.edge.size(), GetParam().firstFrameLeds); // the edge LEDs, through the edge gate
    got.clear();
    cmd->zoneTick(EffectZone::Edge); // a frame in flight when the zone stops
    GetParam().stop(cmd.get());
    ASSERT_TRUE(computer()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_TRUE(got.edge.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, EdgeSweeps, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<SweepCase> &info) {
                             return std::string(effect_kind_name(info.param.kind));
                         });

} // namespace

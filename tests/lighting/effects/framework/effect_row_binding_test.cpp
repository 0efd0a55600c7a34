// A controller runs at the periods of the row that made it: an effect folder
// copied for a new effect (its controller's code unchanged, a row of its own
// naming the copied maker) runs at the new row's timing, not at that of the
// row it was copied from.
#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_rows.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::effects;

namespace {

// A new effect, past the engine's own kinds.
constexpr EffectKind kCopy = static_cast<EffectKind>(kEffectKindCount);

// The rows a copied folder would add: the edge radar's folder and the snake
// marquee's, each under a timing of its own (the marquee's with a mice period).
namespace copied {
using namespace row_build;
constexpr EffectZone E = EffectZone::Edge;
constexpr EffectZone M = EffectZone::Main;
// clang-format off
constexpr EffectRow kRadarCopy[] = {
    row(kCopy, E).modeId(27).reportId(27).name("copy").controller("light_radar_cmd").startEntry("mode_radar")
        .period(base(77), step(7)).stopRank(11).allStopRank(kNoAllStop).panel(0)
        .settings<RadarSettings>().sets("set_radar_mode", shape_args::kRadar).makes(&make_radar_controller),
};
constexpr EffectRow kMarqueeCopy[] = {
    row(kCopy, M).modeId(27).reportId(27).name("copy").controller("light_marquee_cmd").startEntry("mode_marquee")
        .period(base(300), step(50)).miceMs(33).stopRank(11).allStopRank(kNoAllStop).panel(0)
        .settings<MarqueeSettings>().sets("set_mode_marquee", shape_args::kMarquee).makes(&make_marquee_controller),
};
// clang-format on
} // namespace copied

int started_period(EffectController &c, EffectZone zone, const EffectSettings &settings)
{
    EXPECT_TRUE(c.apply(zone, settings));
    c.start(zone, 40);
    const int period = c.zoneRunning(zone) && c.zoneTimer(zone) ? c.zoneTimer(zone)->interval() : -1;
    c.stop(zone);
    return period;
}

TEST(EffectRowBinding, ACopiedFolderRunsAtItsOwnRowsPeriod)
{
    QObject owner;
    const EffectRow &radar = *effect_row(EffectKind::Radar, EffectZone::Edge);
    const EffectRow &copy = copied::kRadarCopy[0];
    std::unique_ptr<EffectController> shipped(make_controller(EffectKind::Radar, &owner));
    std::unique_ptr<EffectController> copied(make_controller(kCopy, &owner, copied::kRadarCopy, 1));
    ASSERT_TRUE(shipped && copied);
    EXPECT_EQ(copied->effectKind(), kCopy);
    EXPECT_EQ(copied->zoneRow(EffectZone::Edge), &copy);
    EXPECT_EQ(copied->zoneRow(EffectZone::Main), nullptr);
    for (int speed = 0; speed <= 4; ++speed) {
        RadarSettings s;
        s.device = 1;
        s.speed = speed;
        s.r = 255;
        EXPECT_EQ(started_period(*shipped, EffectZone::Edge, s), radar.period.baseMs - radar.period.stepMs * speed)
            << "speed " << speed;
        EXPECT_EQ(started_period(*copied, EffectZone::Edge, s), copy.period.baseMs - copy.period.stepMs * speed)
            << "speed " << speed;
    }
}

TEST(EffectRowBinding, ACopiedFolderTakesItsOwnRowsMicePeriod)
{
    QObject owner;
    const EffectRow &copy = copied::kMarqueeCopy[0];
    std::unique_ptr<EffectController> marquee(make_controller(kCopy, &owner, copied::kMarqueeCopy, 1));
    ASSERT_TRUE(marquee);
    struct Case {
        int device;
        int speed;
        int period;
    };
    // The Tarsis keyboard by the rule, the Tarsis mouse at the row's mice period.
    for (const Case &c : {Case{1, 0, copy.period.baseMs}, Case{1, 3, copy.period.baseMs - 3 * copy.period.stepMs},
                          Case{6, 0, copy.miceMs}, Case{6, 4, copy.miceMs}}) {
        MarqueeSettings s;
        s.device = c.device;
        s.speed = c.speed;
        EXPECT_EQ(started_period(*marquee, EffectZone::Main, s), c.period) << "device " << c.device << " speed " << c.speed;
    }
}

TEST(EffectRowBinding, AKindWithoutARowMakesNoController)
{
    QObject owner;
    EXPECT_EQ(make_controller(kCopy, &owner), nullptr);
}

} // namespace

// The effect rows and what is read from them: a row left without a stop is
// found, the engine's timing and the channel's names are the rows'.
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace kv::effects;

namespace {

template <std::size_t N>
std::array<EffectRow, N> copy_of(const EffectRow (&rows)[N])
{
    std::array<EffectRow, N> out{};
    std::copy(std::begin(rows), std::end(rows), out.begin());
    return out;
}

int index_of(EffectKind kind, EffectZone zone) { return int(effect_row(kind, zone) - kEffectRows); }

TEST(EffectRows, ARowThatRunsOnATimerWithoutAStopIsFound)
{
    EXPECT_EQ(first_unstopped_row(kEffectRows), -1);
    struct Case {
        EffectKind kind;
        EffectZone zone;
    };
    // Planted: the edge wave (an edge effect that kept painting after another
    // edge effect), a key-area effect, and the all-timers stop's greeting.
    for (const Case &c : {Case{EffectKind::Wave, EffectZone::Edge}, Case{EffectKind::Rain, EffectZone::Main},
                          Case{EffectKind::Hello, EffectZone::Main}}) {
        auto planted = copy_of(kEffectRows);
        const int i = index_of(c.kind, c.zone);
        planted[std::size_t(i)].stopRank = kNoZoneStop;
        planted[std::size_t(i)].allStopRank = kNoAllStop;
        EXPECT_EQ(first_unstopped_row(planted), i) << effect_kind_name(c.kind);
    }
    // A zone without a timer needs no stop.
    auto noTimer = copy_of(kEffectRows);
    noTimer[std::size_t(index_of(EffectKind::Static, EffectZone::Main))].stopRank = kNoZoneStop;
    EXPECT_EQ(first_unstopped_row(noTimer), -1);
}

TEST(EffectRows, EveryZoneWithATimerIsInItsStopOrderOrTheAllTimersStop)
{
    for (const EffectRow &row : kEffectRows) {
        if (row.period.baseMs == 0)
            continue;
        auto in = [](const auto &order, EffectKind k) { return std::find(order.begin(), order.end(), k) != order.end(); };
        const bool inZone = row.zone == EffectZone::Edge ? in(kOutsideStopOrder, row.kind) : in(kInsideStopOrder, row.kind);
        const bool inAll = in(kAllStopOrder, row.kind) || row.kind == kStoppedLastOfAll;
        EXPECT_TRUE(inZone || inAll) << row.modeId;
    }
}

TEST(EffectRows, TheEngineTimingAndTheChannelNamesAreTheRows)
{
    for (const EffectRow &row : kEffectRows) {
        const EffectDescriptor *d = effectDescriptor(row.modeId);
        ASSERT_NE(d, nullptr) << row.modeId;
        EXPECT_STREQ(d->controller, row.controller);
        for (int speed = 0; speed <= 4; ++speed) {
            const int expected = row.period.baseMs == 0 ? 0 : row.period.baseMs - row.period.stepMs * speed;
            EXPECT_EQ(zonePeriodMs(row.modeId, row.zone, speed), expected) << row.modeId << " speed " << speed;
        }
        EXPECT_STREQ(effect_kind_name(row.kind), row.name);
        if (row.startEntry)
            EXPECT_STREQ(effect_start(row.kind, row.zone).name(), row.startEntry) << row.modeId;
        if (row.stopEntry)
            EXPECT_STREQ(effect_stop(row.kind, row.zone).name(), row.stopEntry) << row.modeId;
    }
    EXPECT_EQ(effectDescriptor(kModeIdCount), nullptr);
    EXPECT_EQ(effect_row(kModeIdCount), nullptr);
}

} // namespace

// The effect rows and what is read from them: a row left without a stop is
// found, the engine's timing and the channel's names and arguments are the
// rows', and a settings member of an unknown field name is found.
#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/effects/framework/effect_rows.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <variant>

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
            EXPECT_EQ(row_period_ms(row, speed, 1), expected) << row.modeId << " speed " << speed;
        }
        EXPECT_STREQ(effect_kind_name(row.kind), row.name);
        if (row.startEntry) {
            EXPECT_STREQ(effect_start(row.kind, row.zone).name(), row.startEntry) << row.modeId;
        }
        if (row.stopEntry) {
            EXPECT_STREQ(effect_stop(row.kind, row.zone).name(), row.stopEntry) << row.modeId;
        }
    }
    EXPECT_EQ(effectDescriptor(kModeIdCount), nullptr);
    EXPECT_EQ(effect_row(kModeIdCount), nullptr);
}

// A default value of the settings alternative `index`.
template <std::size_t... I>
EffectSettings settings_at(std::size_t index, std::index_sequence<I...>)
{
    using Make = EffectSettings (*)();
    static constexpr Make make[] = {[]() { return EffectSettings(std::in_place_index<I>); }...};
    return make[index]();
}
EffectSettings settings_at(std::size_t index)
{
    return settings_at(index, std::make_index_sequence<std::variant_size_v<EffectSettings>>{});
}

TEST(EffectRows, EveryRowsSettingsGoOutByItsSetEntryWithItsArguments)
{
    for (const EffectRow &row : kEffectRows) {
        if (!row.set.name)
            continue;
        // Exactly one verb (a set, or the colours call of per-LED colours)
        // reaches the row's entry, and its text lists the entry's arguments.
        int reached = 0;
        for (EffectVerb verb : {EffectVerb::Set, EffectVerb::Colours}) {
            const EffectCall call{row.kind, row.zone, verb, settings_at(row.settings)};
            if (!has_entry(call))
                continue;
            ++reached;
            EXPECT_STREQ(call.name(), row.set.name) << row.modeId;
            const QString text = call.text();
            const QString args = text.mid(text.indexOf('(') + 1).chopped(1);
            int given = 0;
            for (int i = 0; i < row.set.args.count; ++i)
                given += row.set.args.fields[std::size_t(i)] == Field::BirIfGiven ? 0 : 1;  // a default bir is -1
            const int values = args.isEmpty() ? 0 : int(args.split(',').size());
            const bool valueArg = args.endsWith(QLatin1String("stops")) || args.contains(QLatin1String("colours["));
            EXPECT_EQ(values - (valueArg ? 1 : 0), given) << row.modeId << " " << text.toStdString();
        }
        EXPECT_EQ(reached, 1) << row.modeId;
    }
}

// Each effect's controller, made from its rows as a command object makes it
// and started at speed 0 on the Tarsis keyboard, runs each zone its start
// runs at its own row's period (a start that carries one gets the row's).
TEST(EffectRows, EveryControllerRunsAtItsRowsPeriod)
{
    QObject owner;
    for (const EffectRow &row : kEffectRows) {
        if (row.period.baseMs == 0)
            continue;
        std::unique_ptr<EffectController> c(make_controller(row.kind, &owner));
        ASSERT_TRUE(c) << row.modeId;
        c->setDeviceType(1);
        c->apply(row.zone, settings_at(row.settings));
        const int period = period_at(row.period, 0);
        c->start(row.zone, period);
        if (!c->zoneRunning(row.zone)) {
            // Started by a key press (reactive, ripple, flow), or drawn by the
            // device's own compute (the music).
            const bool byKeyOrDevice = row.kind == EffectKind::Reactive || row.kind == EffectKind::Ripple ||
                                       row.kind == EffectKind::Arrow || row.kind == EffectKind::Music;
            EXPECT_TRUE(byKeyOrDevice) << row.name << " " << row.modeId << " did not start";
            continue;
        }
        EXPECT_EQ(c->zoneTimer(row.zone)->interval(), period) << row.name << " " << row.modeId;
        c->stop(row.zone);
    }
}

// Settings members of a name the vocabulary lacks are found: nothing would
// fill or send them.
struct PlantedLevels {
    static constexpr EffectKind kKind = EffectKind::Arrow;
    int mode = 0;
    int level = 0;  // not a field name
    int bir = 0;
};
struct PlantedColourSet {
    int mode = 0;
    ColourSet colours;
    QVector<int> extra;  // not a field name
};

TEST(EffectRows, ASettingsMemberOfAnUnknownNameIsFound)
{
    EXPECT_FALSE(names_every_field<PlantedLevels>());
    EXPECT_FALSE(names_every_field<PlantedColourSet>());
    EXPECT_EQ(member_count<PlantedLevels>(), 3u);
    EXPECT_EQ(member_count<PlantedColourSet>(), 3u);
    EXPECT_TRUE(names_every_field<ArrowLevels>());
    EXPECT_TRUE(names_every_field<MarqueeSettings>());
    EXPECT_TRUE(names_every_field<WaveSettings>());
    EXPECT_EQ(first_unnamed_settings(), std::variant_size_v<EffectSettings>);
}

} // namespace

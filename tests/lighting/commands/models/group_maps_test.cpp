// The LED-group maps of the keyboards against what their frames send: every
// slot a model sends in a layout stands in a horizontal and a vertical wave
// group and in a spiral group, slots that go out under one LED id are
// painted alike, and on the wire the Tarsis GT in UK shows no dark key.
#include "model_fixture.h"

#include "keys/tables/key_table_select.h"
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "lighting/effects/maps/shared_leds.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "lighting/effects/wave/light_wave_map.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <optional>

using namespace kv::commands;
using namespace kv::commands::test;
namespace fx = kv::effects;

namespace {

struct Model {
    const char *name;
    int type;
    const FrameLayout &frame;
};

const Model kModels[] = {
    {"Z7", 0, z7Descriptor().frame},
    {"Tarsis", 1, tarsisDescriptor().command.frame},
    {"Tarsis GT", 5, tarsisGtDescriptor().command.frame},
    {"Calder", 12, calderKeyboardDescriptor().command.frame},
};

// The slots a frame sends, by zone, in frame order.
struct Sent {
    QVector<int> keyZone;
    QVector<int> edge;
    QMap<int, QVector<int>> slotsOfLed;
};

Sent sentSlots(const Model &m, int layout)
{
    Sent s;
    for (const SendStep &step : buildSendPlan(m.frame, m.type, layout)) {
        if (step.ledId < 0)
            continue;
        (m.frame.edge.contains(step.slot) ? s.edge : s.keyZone).append(step.slot);
        s.slotsOfLed[step.ledId].append(step.slot);
    }
    return s;
}

// Slot -> the groups holding it.
QMap<int, QVector<int>> groupsOf(const std::optional<QVector<QVector<int>>> &groups)
{
    QMap<int, QVector<int>> where;
    if (!groups)
        return where;
    for (int g = 0; g < groups->size(); ++g)
        for (int slot : groups->at(g))
            where[slot].append(g);
    return where;
}

struct Maps {
    const char *what;
    QMap<int, QVector<int>> groups;
};

QVector<Maps> mapsOf(int type, int zoneDigits)
{
    return {{"wave horizontal", groupsOf(fx::waveGroupsForMap(type * 100 + zoneDigits))},
            {"wave vertical", groupsOf(fx::waveGroupsForMap(type * 100 + zoneDigits + 2))},
            {"spiral", groupsOf(fx::gyrateGroupsForMap(type * 100 + zoneDigits))}};
}

} // namespace

TEST(GroupMaps, EverySentSlotStandsInAWaveColumnAWaveRowAndASpiralGroup)
{
    for (const Model &m : kModels) {
        for (int layout = 0; layout < kLayoutCount; ++layout) {
            SCOPED_TRACE(testing::Message() << m.name << " layout " << layout);
            const Sent sent = sentSlots(m, layout);
            ASSERT_FALSE(sent.keyZone.isEmpty());
            for (const Maps &map : mapsOf(m.type, 10 * layout)) {
                for (int slot : sent.keyZone)
                    EXPECT_TRUE(map.groups.contains(slot)) << map.what << ": slot " << slot;
            }
            if (sent.edge.isEmpty())
                continue;
            for (const Maps &map : mapsOf(m.type, 90)) {
                for (int slot : sent.edge)
                    EXPECT_TRUE(map.groups.contains(slot)) << "edge " << map.what << ": slot " << slot;
            }
        }
    }
}

// Where two slots of a frame go out under one LED id, the table of shared
// slots names the pair, and every grouped map puts both in the same groups.
TEST(GroupMaps, SlotsThatSendOneLedIdStandInTheSameGroups)
{
    for (const Model &m : kModels) {
        for (int layout = 0; layout < kLayoutCount; ++layout) {
            SCOPED_TRACE(testing::Message() << m.name << " layout " << layout);
            QSet<QPair<int, int>> pairs;
            for (const QVector<int> &senders : sentSlots(m, layout).slotsOfLed) {
                ASSERT_LE(senders.size(), 2);
                if (senders.size() == 2)
                    pairs.insert({qMin(senders[0], senders[1]), qMax(senders[0], senders[1])});
            }
            QSet<QPair<int, int>> named;
            for (const fx::SharedLed &s : fx::sharedLedSlots(m.type, layout))
                named.insert({qMin(s.slot, s.keySlot), qMax(s.slot, s.keySlot)});
            EXPECT_EQ(named, pairs);
            for (const Maps &map : mapsOf(m.type, 10 * layout)) {
                for (const fx::SharedLed &s : fx::sharedLedSlots(m.type, layout))
                    EXPECT_EQ(map.groups.value(s.slot), map.groups.value(s.keySlot))
                        << map.what << ": slots " << s.slot << " and " << s.keySlot;
            }
        }
    }
}

namespace {

// Eleven different colours, each channel lit.
fx::ColourStops rainbowStops()
{
    fx::ColourStops s;
    for (int i = 0; i < fx::kColourStopCount; ++i) {
        s.r[i] = 30 + 20 * i;
        s.g[i] = 240 - 20 * i;
        s.b[i] = 30 + (i * 70) % 200;
        s.used[i] = true;
    }
    return s;
}

enum class Grouped { Wave, Spiral };

class GroupedOnTheWire : public ModelFixture {
protected:
    void TearDown() override
    {
        fx::EffectEnvironment::setKeyboardLayout(0);
        ModelFixture::TearDown();
    }

    // Runs one frame of the effect on the key zone and sends it.
    QVector<Entry> oneFrame(Grouped effect, int type, int layout)
    {
        session.set_layout(layout);
        handContext(*cmd, session);
        fx::EffectEnvironment::setKeyboardLayout(layout);
        fx::EffectController *controller = nullptr;
        if (effect == Grouped::Wave) {
            cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::WaveSettings{type, rainbowStops(), 0, false, 4, 4}));
            cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
            controller = cmd->effect(EffectKind::Wave);
        } else {
            cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::GyrateSettings{type, rainbowStops(), 0, false, 4, 4}));
            cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Gyrate, kv::effects::EffectZone::Main));
            controller = cmd->effect(EffectKind::Gyrate);
        }
        EXPECT_NE(controller, nullptr);
        if (!controller)
            return {};
        controller->zoneTick(fx::EffectZone::Main);
        controller->zoneComputer(fx::EffectZone::Main)->wait();
        QCoreApplication::processEvents();
        usb.clearCalls();
        cmd->send_cmd_to_keyboard();
        return entriesOf(reports());
    }
};

bool dark(const Entry &e) { return e.r == 0 && e.g == 0 && e.b == 0; }

} // namespace

TEST_F(GroupedOnTheWire, GtInUkLightsEverySentKeyInWaveAndSpiral)
{
    for (Grouped effect : {Grouped::Wave, Grouped::Spiral}) {
        SCOPED_TRACE(effect == Grouped::Wave ? "wave" : "spiral");
        make<light_control_cmd_tarsisgt>()->test_init();
        const QVector<Entry> entries = oneFrame(effect, 5, 1);
        EXPECT_EQ(entries.size(), 109);
        QSet<QPair<int, int>> colours;
        for (const Entry &e : entries) {
            EXPECT_FALSE(dark(e)) << "LED " << e.led;
            colours.insert({e.r, e.g * 256 + e.b});
        }
        EXPECT_GT(colours.size(), 5); // groups, not one colour for all
    }
}

// Tarsis UK: slot 40 (the upper part of Enter) goes out after slot 23 (the
// 0 key) under the same LED id; both entries carry the 0 key's colour.
TEST_F(GroupedOnTheWire, TarsisUkSendsTheZeroKeysLedTwiceInOneColour)
{
    for (Grouped effect : {Grouped::Wave, Grouped::Spiral}) {
        SCOPED_TRACE(effect == Grouped::Wave ? "wave" : "spiral");
        make<light_control_cmd_tarsis>()->test_init();
        const int zeroKeyLed = kv::keys::ledIdLookup(1, 1)(23);
        ASSERT_EQ(kv::keys::ledIdLookup(1, 1)(40), zeroKeyLed);
        QVector<Entry> sameLed;
        const QVector<Entry> entries = oneFrame(effect, 1, 1);
        for (const Entry &e : entries) {
            if (e.led == zeroKeyLed)
                sameLed.append(e);
        }
        ASSERT_EQ(sameLed.size(), 2);
        EXPECT_FALSE(dark(sameLed[0]));
        EXPECT_EQ(sameLed[1].r, sameLed[0].r);
        EXPECT_EQ(sameLed[1].g, sameLed[0].g);
        EXPECT_EQ(sameLed[1].b, sameLed[0].b);
    }
}

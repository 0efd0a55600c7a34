#include "lighting/pages/effect_bindings.h"

#include "lighting/effects/framework/effect_sets.h"

#include "core/greeting.h"

namespace kv::pages {

namespace {

using V = light_control_view;
using P = light_effect_page *;
using R = const EffectRecord &;
using F = kv_profile::LightField;
using Z = kv::effects::EffectZone;

// By mode id: 0..12 the key area, 13..26 the edge (22 scan, 23 radar). Ids 25
// and 26 (edge music and temperature) are never applied; 12 and 25.. restore
// nothing.
constexpr EffectBinding kBindings[] = {
    {0, Z::Main,
     {true, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always,
      [](P p, R s) { p->set_effect_static_view(s.mode, s.bir); }, 0}},
    {1, Z::Main,
     {true, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always,
      [](P p, R s) { p->set_effect_pulse_view(s.mode, s.speed); }, 1}},
    {2, Z::Main,
     {true, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always,
      [](P p, R s) { p->set_effect_flash_view(s.mode, s.speed); }, 2}},
    {3, Z::Main,
     {true, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_wave_view(s.mode, s.bir, s.speed); }, -1}},
    {4, Z::Main,
     {true, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_gyrate_view(s.mode, s.bir, s.speed); }, -1}},
    {5, Z::Main,
     {true, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_spectrum_view(s.speed, s.bir); }, -1}},
    {6, Z::Main,
     {true, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always,
      [](P p, R s) { p->set_effect_reactive_view(s.mode, s.speed); }, 6}},
    {7, Z::Main,
     {true, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_arrow_view(s.mode, s.bir, s.speed); }, -1}},
    {8, Z::Main,
     {true, {F::kMode, F::kSpeed, F::kPattern, F::kBir}, SyncRead::None, ColourRead::WhereKept,
      [](P p, R s) { p->set_effect_ripple_view(s.mode, s.bir, s.speed); }, -1}},
    {9, Z::Main,
     {true, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_rain_view(s.mode, s.bir, s.speed); }, -1}},
    {10, Z::Main,
     {true, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::WhereKept,
      [](P p, R s) { p->set_effect_marquee_view(s.mode, s.mode2, s.bir, s.speed); }, -1}},
    {11, Z::Main,
     {true, {F::kMode}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_music_view(s.mode); }, -1}},
    {12, Z::Main,
     {false, {}, SyncRead::None, ColourRead::None, nullptr, -1}},
    {13, Z::Edge,
     {true, {F::kMode, F::kBir}, SyncRead::LowByte, ColourRead::Always,
      [](P p, R s) { p->set_effect_static_outside_view(s.mode, s.bir); }, 13}},
    {14, Z::Edge,
     {true, {F::kMode, F::kBir, F::kSpeed}, SyncRead::LowByte, ColourRead::Always,
      [](P p, R s) { p->set_effect_pulse_outside_view(s.mode, s.speed); }, 14}},
    {15, Z::Edge,
     {true, {F::kMode, F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::Always,
      [](P p, R s) { p->set_effect_flash_outside_view(s.mode, s.speed); }, 15}},
    {16, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_wave_outside_view(s.mode, s.bir, s.speed); }, -1}},
    {17, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kBir, F::kPattern}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_gyrate_outside_view(s.mode, s.bir, s.speed); }, -1}},
    {18, Z::Edge,
     {true, {F::kBir, F::kSpeed}, SyncRead::Whole, ColourRead::None,
      [](P p, R s) { p->set_effect_spectrum_outside_view(s.speed, s.bir); }, -1}},
    // Its restore runs the key area's flag row, as the keyboards always had it.
    {19, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::Always,
      [](P p, R s) { p->set_effect_reactive_outside_view(s.mode, s.speed); }, 6}},
    {20, Z::Edge,
     {true, {F::kPattern, F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_arrow_outside_view(s.mode, s.bir, s.speed); }, -1}},
    {21, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_rain_outside_view(s.mode, s.bir, s.speed); }, -1}},
    {22, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_scan_view(s.mode, s.bir, s.speed); }, -1}},
    {23, Z::Edge,
     {true, {F::kMode, F::kSpeed, F::kMode2, F::kBir}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_radar_view(s.mode, s.mode2, s.bir, s.speed); }, -1}},
    {24, Z::Edge,
     {true, {F::kMode, F::kMode2, F::kBir, F::kSpeed}, SyncRead::None, ColourRead::None,
      [](P p, R s) { p->set_effect_marquee_outside_view(s.mode, s.mode2, s.bir, s.speed); }, -1}},
    {25, Z::Edge, {false, {}, SyncRead::None, ColourRead::None, nullptr, -1}},
    {26, Z::Edge, {false, {}, SyncRead::None, ColourRead::None, nullptr, -1}},
};
static_assert(sizeof(kBindings) / sizeof(kBindings[0]) == kv::effects::kModeIdCount, "one binding per mode id");

constexpr bool bindings_follow_the_rows()
{
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        if (kBindings[id].modeId != id || kBindings[id].zone != kv::effects::kEffectRows[kv::effects::row_index(id)].zone)
            return false;
        // The restore shows a restored record on the page: it needs the page's setter.
        if (kBindings[id].fill.restored && kBindings[id].fill.show == nullptr)
            return false;
    }
    return true;
}
static_assert(bindings_follow_the_rows(), "binding i is mode id i, of its row's zone; a restored one shows itself");

} // namespace

const EffectBinding *effect_binding(int modeId)
{
    constexpr int count = int(sizeof(kBindings) / sizeof(kBindings[0]));
    return modeId >= 0 && modeId < count ? &kBindings[modeId] : nullptr;
}

bool type_runs_effect(int type, int modeId)
{
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    return row && kv::effects::has_effect(type, row->kind);
}

namespace {
// System ids of the oldest keyboard's page numbers 0..11.
constexpr int kOldPageIds[12] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kGreeting = kv_core::kGreetingModeId;

bool old_numbering(int type)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && t->legacyKeyboard;
}
} // namespace

int system_mode_id(int type, int storedId)
{
    if (!old_numbering(type) || storedId == kGreeting)
        return storedId;
    return storedId >= 0 && storedId < 12 ? kOldPageIds[storedId] : -1;
}

int stored_mode_id(int type, int systemId)
{
    if (!old_numbering(type) || systemId == kGreeting)
        return systemId;
    for (int i = 0; i < 12; ++i) {
        if (kOldPageIds[i] == systemId)
            return i;
    }
    return -1;
}

} // namespace kv::pages

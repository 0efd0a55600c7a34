#pragma once
// Which device types each lighting operation serves, as sets over device
// types 0..20 derived from the device-traits table (core/device_traits.h).
// Anything outside that range (99 during a page swap, negative values) is in
// no set.
#include "core/device_traits.h"
#include "core/type_set.h"
#include "lighting/effects/framework/effect_sets.h"

namespace kv::pages {

using kv_catalogue::DeviceTraits;
using kv::effects::EffectKind;

// Per-type tables of the page hold types 0..20.
constexpr int kSettingTypes = kv_catalogue::kTypeCount;

// The sets are made over the traits and model rows (core/type_set.h) and,
// for the effects, over the effect sets of lighting/effects.
using TypeSet = kv_catalogue::TypeSet;

// The types whose effect set lists `kind`.
constexpr TypeSet with_effect(EffectKind kind)
{
    return TypeSet::where([kind](const DeviceTraits &t) { return kv::effects::has_effect(t.type, kind); });
}

namespace types {
// Every device type with a command object.
inline constexpr TypeSet kLit = TypeSet::where([](const DeviceTraits &t) { return t.lit(); });
inline constexpr TypeSet kLitButZ7 = TypeSet::where([](const DeviceTraits &t) { return t.lit() && !t.legacyKeyboard; });
inline constexpr TypeSet kMice = TypeSet::where([](const DeviceTraits &t) { return t.mouse(); });
inline constexpr TypeSet kEdge = TypeSet::where([](const DeviceTraits &t) { return t.hasEdge(); });
// The keyboards: the keyboard group and the oldest keyboard, which has none.
inline constexpr TypeSet kKeyboards = TypeSet::where(
    [](const DeviceTraits &t) { return t.group == kv_catalogue::MenuGroup::Keyboard || t.legacyKeyboard; });
inline constexpr TypeSet kSyncMasters = TypeSet::where([](const DeviceTraits &t) { return t.syncMaster; });
inline constexpr TypeSet kInsideStop = TypeSet::where([](const DeviceTraits &t) { return t.insideStop; });
// set_led_full; the rest paint with set_full_static_color
inline constexpr TypeSet kLedFullOwn = TypeSet::where([](const DeviceTraits &t) { return t.ledFullOwn; });
inline constexpr TypeSet kFlash = with_effect(EffectKind::Flash);
inline constexpr TypeSet kWave = with_effect(EffectKind::Wave);
inline constexpr TypeSet kGyrate = with_effect(EffectKind::Gyrate);
inline constexpr TypeSet kRainMarquee = with_effect(EffectKind::Rain);
inline constexpr TypeSet kArrow = with_effect(EffectKind::Arrow);
inline constexpr TypeSet kRipple = with_effect(EffectKind::Ripple);
inline constexpr TypeSet kHello = with_effect(EffectKind::Hello);
inline constexpr TypeSet kReactive = with_effect(EffectKind::Reactive);
inline constexpr TypeSet kMusic = with_effect(EffectKind::Music);
inline constexpr TypeSet kCpu = with_effect(EffectKind::Cpu);
// The keyboards with an edge clear their sync state with it.
inline constexpr TypeSet kSyncClear = kEdge;
inline constexpr TypeSet kLedFlush = TypeSet::where([](const DeviceTraits &t) { return t.ledFlush; });
// Types with an effect page (10, 11 and 15 never reach the lighting page).
inline constexpr TypeSet kPaged = kLit;
// Types whose old page is deleted when another is selected (the oldest keyboard's page stays).
inline constexpr TypeSet kDeletedOnSwap = kLitButZ7;
// Types whose restored effect choice is put back on a re-created page.
inline constexpr TypeSet kRestoreChoice = TypeSet::where([](const DeviceTraits &t) { return t.restoresChoice; });
// The types whose traits row names `flag`.
constexpr TypeSet with_trait(kv_catalogue::Trait flag)
{
    return TypeSet::where([flag](const DeviceTraits &t) { return t.has(flag); });
}
// Pages whose effect choice shows the device picture again; whose key-area
// choice also shows the effect's panel; that report no colour stops.
inline constexpr TypeSet kChoicePicture = with_trait(kv_catalogue::Trait::ChoicePicture);
inline constexpr TypeSet kChoicePanel = with_trait(kv_catalogue::Trait::ChoicePanel);
inline constexpr TypeSet kWithoutStops = with_trait(kv_catalogue::Trait::PageWithoutStops);
// The mice whose regions are timed one by one.
inline constexpr TypeSet kRegionTimers = with_trait(kv_catalogue::Trait::RegionTimers);
// Pages whose effect popup a press on the main window closes.
inline constexpr TypeSet kPopupClosedByWindow = with_trait(kv_catalogue::Trait::PopupClosedByWindow);
// The types that wear the character edition's mouse skin.
inline constexpr TypeSet kMouseSkin =
    TypeSet::where([](const DeviceTraits &t) { return t.skin == kv_catalogue::Skin::SorraMouse; });
} // namespace types

// Whether the type's page shows the panel of a mode id: the row has a panel,
// the type has the row's effect (and an edge for an edge row), and its effect
// set does not name the effect among those its page offers without a panel.
constexpr bool page_shows_panel(int type, int modeId)
{
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    if (!row || row->panel == kv::effects::kNoPanel || !types::kPaged.has(type))
        return false;
    if (row->zone == kv::effects::EffectZone::Edge && !types::kEdge.has(type))
        return false;
    return kv::effects::has_effect(type, row->kind) && !kv::effects::offered_without_panel(type).has(row->kind);
}

} // namespace kv::pages

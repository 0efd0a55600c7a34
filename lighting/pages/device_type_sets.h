#pragma once
// Which device types each lighting operation serves, as sets over device
// types 0..20 derived from the device-traits table (core/device_traits.h).
// Anything outside that range (99 during a page swap, negative values) is in
// no set.
#include "core/device_traits.h"
#include "lighting/effects/framework/effect_sets.h"

#include <cstdint>
#include <initializer_list>

namespace kv::pages {

using kv_catalogue::DeviceTraits;
using kv::effects::EffectKind;

// Per-type tables of the page hold types 0..20.
constexpr int kSettingTypes = kv_catalogue::kTypeCount;

class TypeSet {
public:
    constexpr TypeSet() = default;
    constexpr TypeSet(std::initializer_list<int> types)
    {
        for (int t : types) {
            if (t >= 0 && t < kSettingTypes)
                m_bits |= (1u << t);
        }
    }
    // The types whose traits row satisfies `pred`.
    template <class Pred>
    static constexpr TypeSet where(Pred pred)
    {
        TypeSet s;
        for (const DeviceTraits &row : kv_catalogue::kDeviceTraits) {
            if (pred(row))
                s.m_bits |= (1u << row.type);
        }
        return s;
    }
    static constexpr TypeSet with_effect(EffectKind kind)
    {
        return where([kind](const DeviceTraits &t) { return kv::effects::has_effect(t.type, kind); });
    }
    constexpr TypeSet operator|(TypeSet o) const
    {
        TypeSet s;
        s.m_bits = m_bits | o.m_bits;
        return s;
    }
    constexpr bool has(int type) const { return type >= 0 && type < kSettingTypes && ((m_bits >> type) & 1u); }
    constexpr uint32_t bits() const { return m_bits; }

private:
    uint32_t m_bits = 0;
};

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
inline constexpr TypeSet kFlash = TypeSet::with_effect(EffectKind::Flash);
inline constexpr TypeSet kWave = TypeSet::with_effect(EffectKind::Wave);
inline constexpr TypeSet kGyrate = TypeSet::with_effect(EffectKind::Gyrate);
inline constexpr TypeSet kRainMarquee = TypeSet::with_effect(EffectKind::Rain);
inline constexpr TypeSet kArrow = TypeSet::with_effect(EffectKind::Arrow);
inline constexpr TypeSet kRipple = TypeSet::with_effect(EffectKind::Ripple);
inline constexpr TypeSet kHello = TypeSet::with_effect(EffectKind::Hello);
inline constexpr TypeSet kReactive = TypeSet::with_effect(EffectKind::Reactive);
inline constexpr TypeSet kMusic = TypeSet::with_effect(EffectKind::Music);
inline constexpr TypeSet kCpu = TypeSet::with_effect(EffectKind::Cpu);
// The keyboards with an edge clear their sync state with it.
inline constexpr TypeSet kSyncClear = kEdge;
inline constexpr TypeSet kLedFlush = TypeSet::where([](const DeviceTraits &t) { return t.ledFlush; });
// Types with an effect page (10, 11 and 15 never reach the lighting page).
inline constexpr TypeSet kPaged = kLit;
// Types whose old page is deleted when another is selected (the oldest keyboard's page stays).
inline constexpr TypeSet kDeletedOnSwap = kLitButZ7;
// Types whose restored effect choice is put back on a re-created page.
inline constexpr TypeSet kRestoreChoice = TypeSet::where([](const DeviceTraits &t) { return t.restoresChoice; });
} // namespace types

} // namespace kv::pages

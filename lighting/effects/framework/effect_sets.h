// The effects of each device type, written out per type: an effect reaches a
// device only when its row names it, and the type's page shows the effect's
// parameter panel unless the row names it among those offered without. The
// command object of a type builds the controllers of its row; the hub's
// per-effect type sets are read from here.
#pragma once

#include "core/device_traits.h"
#include "lighting/effects/framework/effect_rows.h"

#include <array>

namespace kv::effects {

// A type's row: the effects it offers, and those of them its page offers
// without their parameter panel (a restore fills no panel for them).
struct EffectSetRow {
    EffectSet offered;
    EffectSet withoutPanel;
};

namespace sets_detail {
using K = EffectKind;
using S = EffectSet;
// The parameter panel of every effect it offers is on the page.
inline constexpr S kEveryPanel{};
// The sets several models share. Every effect, key area and edge:
inline constexpr S kEveryEffect{K::Static, K::Pulse,  K::Flash,   K::Wave,  K::Gyrate, K::Spectrum, K::Reactive, K::Arrow,
                                K::Ripple, K::Rain,   K::Marquee, K::Music, K::Cpu,    K::Hello,    K::Scan,     K::Radar};
// The first LED desk, stand and pad:
inline constexpr S kFirstLedEffects{K::Static, K::Pulse, K::Gyrate, K::Spectrum, K::Rain, K::Marquee, K::Cpu, K::Music};
// The Tarsis and the Calder wired mouse:
inline constexpr S kMouseEffects{K::Static, K::Pulse, K::Flash, K::Spectrum, K::Wave, K::Rain, K::Marquee, K::Cpu, K::Music};
// The later pads, stand and bungee: the first ones' and Flash.
inline constexpr S kLedEffects{K::Static, K::Pulse, K::Flash, K::Gyrate, K::Spectrum, K::Rain, K::Marquee, K::Cpu, K::Music};
// A type handed over as another has none.
inline constexpr S kNoEffects{};
} // namespace sets_detail

// clang-format off
inline constexpr std::array<EffectSetRow, kv_catalogue::kTypeCount> kEffectSets{{
    // 0 the oldest keyboard: no flash, no edge
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Wave, sets_detail::K::Gyrate,
                    sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow, sets_detail::K::Ripple,
                    sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music, sets_detail::K::Cpu,
                    sets_detail::K::Hello},
     sets_detail::kEveryPanel},
    // 1 Tarsis keyboard: every effect, key area and edge
    {sets_detail::kEveryEffect, sets_detail::kEveryPanel},
    // 2 LED desk
    {sets_detail::kFirstLedEffects, sets_detail::kEveryPanel},
    // 3 headset stand
    {sets_detail::kFirstLedEffects, sets_detail::kEveryPanel},
    // 4 mouse pad
    {sets_detail::kFirstLedEffects, sets_detail::kEveryPanel},
    // 5 Tarsis GT keyboard: no edge, so no scan or radar
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Wave,
                    sets_detail::K::Gyrate, sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow,
                    sets_detail::K::Ripple, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music,
                    sets_detail::K::Cpu, sets_detail::K::Hello},
     sets_detail::S{sets_detail::K::Flash}},
    // 6 Tarsis mouse
    {sets_detail::kMouseEffects, sets_detail::kEveryPanel},
    // 7 extended mouse pad
    {sets_detail::kLedEffects, sets_detail::S{sets_detail::K::Flash, sets_detail::K::Gyrate, sets_detail::K::Marquee}},
    // 8 headset
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                    sets_detail::K::Cpu, sets_detail::K::Music},
     sets_detail::S{sets_detail::K::Flash, sets_detail::K::Music}},
    // 9 R540 mouse pad
    {sets_detail::kLedEffects, sets_detail::S{sets_detail::K::Flash, sets_detail::K::Gyrate, sets_detail::K::Marquee}},
    // 10, 11: handed over as other types
    {sets_detail::kNoEffects, sets_detail::kEveryPanel},
    {sets_detail::kNoEffects, sets_detail::kEveryPanel},
    // 12 Calder keyboard: every effect, key area and edge
    {sets_detail::kEveryEffect, sets_detail::kEveryPanel},
    // 13 Calder wired mouse
    {sets_detail::kMouseEffects, sets_detail::S{sets_detail::K::Flash}},
    // 14 Calder wireless mouse
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                    sets_detail::K::Wave, sets_detail::K::Reactive},
     sets_detail::kEveryPanel},
    // 15: handed over as another type
    {sets_detail::kNoEffects, sets_detail::kEveryPanel},
    // 16 Calder headset stand
    {sets_detail::kLedEffects, sets_detail::S{sets_detail::K::Flash}},
    // 17 mouse bungee
    {sets_detail::kLedEffects, sets_detail::S{sets_detail::K::Flash}},
    // 18 Calder mouse pad
    {sets_detail::kLedEffects, sets_detail::S{sets_detail::K::Flash}},
    // 19 motorised desk: no music
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                    sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu},
     sets_detail::S{sets_detail::K::Gyrate}},
    // 20 Calder headset
    {sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                    sets_detail::K::Cpu, sets_detail::K::Gyrate, sets_detail::K::Rain, sets_detail::K::Marquee},
     sets_detail::kEveryPanel},
}};
// clang-format on

// The effects of a device type; none for anything outside the types.
constexpr EffectSet effects_of(int type)
{
    return kv_catalogue::is_device_type(type) ? kEffectSets[std::size_t(type)].offered : EffectSet{};
}
// The effects a type's page offers without their parameter panel.
constexpr EffectSet offered_without_panel(int type)
{
    return kv_catalogue::is_device_type(type) ? kEffectSets[std::size_t(type)].withoutPanel : EffectSet{};
}
constexpr bool has_effect(int type, EffectKind kind) { return effects_of(type).has(kind); }

namespace sets_detail {
// A type without a command object has no effects and one with a command object
// has some (a row left out leaves the last type's empty); an edge-only effect
// (its rows have no key-area zone) reaches only a type with an edge.
constexpr bool sets_follow_the_traits()
{
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
        const kv_catalogue::DeviceTraits &t = kv_catalogue::kDeviceTraits[std::size_t(type)];
        const EffectSet set = kEffectSets[std::size_t(type)].offered;
        const EffectSet withoutPanel = kEffectSets[std::size_t(type)].withoutPanel;
        if (t.lit() == set.empty())
            return false;
        for (int k = 0; k < kEffectKindCount; ++k) {
            const EffectKind kind = static_cast<EffectKind>(k);
            if (set.has(kind) && !t.hasEdge() && row_index(kind, EffectZone::Main) < 0)
                return false;
            if (withoutPanel.has(kind) && !set.has(kind))
                return false;
        }
    }
    return true;
}
static_assert(sets_follow_the_traits(),
              "folded types have no effects, every other type has its row; edge-only effects need an edge; a page "
              "leaves out only panels of effects its type offers");
} // namespace sets_detail

} // namespace kv::effects

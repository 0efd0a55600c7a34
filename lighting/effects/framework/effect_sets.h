// The effects of each device type, written out per type: an effect reaches a
// device only when its row names it. The command object of a type builds the
// controllers of its row; the hub's per-effect type sets are read from here.
#pragma once

#include "core/device_traits.h"
#include "lighting/effects/framework/effect_rows.h"

#include <array>

namespace kv::effects {

namespace sets_detail {
using K = EffectKind;
using S = EffectSet;
} // namespace sets_detail

// clang-format off
inline constexpr std::array<EffectSet, kv_catalogue::kTypeCount> kEffectSets{{
    // 0 the oldest keyboard: no flash, no edge
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Wave, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow, sets_detail::K::Ripple,
                   sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music, sets_detail::K::Cpu,
                   sets_detail::K::Hello},
    // 1 Tarsis keyboard: every effect, key area and edge
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Wave,
                   sets_detail::K::Gyrate, sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow,
                   sets_detail::K::Ripple, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music,
                   sets_detail::K::Cpu, sets_detail::K::Hello, sets_detail::K::Scan, sets_detail::K::Radar},
    // 2 LED desk
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Gyrate, sets_detail::K::Spectrum,
                   sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu, sets_detail::K::Music},
    // 3 headset stand
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Gyrate, sets_detail::K::Spectrum,
                   sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu, sets_detail::K::Music},
    // 4 mouse pad
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Gyrate, sets_detail::K::Spectrum,
                   sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu, sets_detail::K::Music},
    // 5 Tarsis GT keyboard: no edge, so no scan or radar
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Wave,
                   sets_detail::K::Gyrate, sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow,
                   sets_detail::K::Ripple, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music,
                   sets_detail::K::Cpu, sets_detail::K::Hello},
    // 6 Tarsis mouse
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                   sets_detail::K::Wave, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 7 extended mouse pad
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 8 headset
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                   sets_detail::K::Cpu, sets_detail::K::Music},
    // 9 R540 mouse pad
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 10, 11: handed over as other types
    sets_detail::S{},
    sets_detail::S{},
    // 12 Calder keyboard: every effect, key area and edge
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Wave,
                   sets_detail::K::Gyrate, sets_detail::K::Spectrum, sets_detail::K::Reactive, sets_detail::K::Arrow,
                   sets_detail::K::Ripple, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Music,
                   sets_detail::K::Cpu, sets_detail::K::Hello, sets_detail::K::Scan, sets_detail::K::Radar},
    // 13 Calder wired mouse
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                   sets_detail::K::Wave, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 14 Calder wireless mouse
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                   sets_detail::K::Wave, sets_detail::K::Reactive},
    // 15: handed over as another type
    sets_detail::S{},
    // 16 Calder headset stand
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 17 mouse bungee
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 18 Calder mouse pad
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu,
                   sets_detail::K::Music},
    // 19 motorised desk: no music
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Gyrate,
                   sets_detail::K::Spectrum, sets_detail::K::Rain, sets_detail::K::Marquee, sets_detail::K::Cpu},
    // 20 Calder headset
    sets_detail::S{sets_detail::K::Static, sets_detail::K::Pulse, sets_detail::K::Flash, sets_detail::K::Spectrum,
                   sets_detail::K::Cpu, sets_detail::K::Gyrate, sets_detail::K::Rain, sets_detail::K::Marquee},
}};
// clang-format on

// The effects of a device type; none for anything outside the types.
constexpr EffectSet effects_of(int type)
{
    return kv_catalogue::is_device_type(type) ? kEffectSets[std::size_t(type)] : EffectSet{};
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
        const EffectSet set = kEffectSets[std::size_t(type)];
        if (t.lit() == set.empty())
            return false;
        for (int k = 0; k < kEffectKindCount; ++k) {
            const EffectKind kind = static_cast<EffectKind>(k);
            if (set.has(kind) && !t.hasEdge() && row_index(kind, EffectZone::Main) < 0)
                return false;
        }
    }
    return true;
}
static_assert(sets_follow_the_traits(),
              "folded types have no effects, every other type has its row; edge-only effects need an edge");
} // namespace sets_detail

} // namespace kv::effects

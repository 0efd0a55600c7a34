// The effects the engine provides. The lighting libraries alone know them:
// the device types that have an effect are the effect sets
// (effect_sets.h), its mode ids, timing and stops its rows (effect_rows.h).
#pragma once

#include "core/flag_set.h"

namespace kv::effects {

enum class EffectKind : int {
    Music, Pulse, Cpu, Wave, Gyrate, Spectrum, Arrow, Ripple, Reactive, Rain, Marquee, Static, Hello, Flash,
    Scan, Radar,
};
constexpr int kEffectKindCount = 16;

using EffectSet = kv::FlagSet<EffectKind, kEffectKindCount>;

} // namespace kv::effects

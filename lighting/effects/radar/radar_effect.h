// The radar effect's frames: on the edge strip of the full-size keyboards a
// band of colour grows from both ends to the middle (direction 0) or from the
// middle to both ends (any other direction), then darkness grows the same
// way. Pure functions of settings and state.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>

namespace kv::effects {

// The first slot of the edge strip in a keyboard's frame.
constexpr int kRadarFirstSlot = 141;

// Modes: 0 the chosen colour, 1 a new random colour for every sweep.
struct RadarEffect {
    struct Settings {
        int mode = 0;
        int bir = 2;
        int direction = 0;
        int count = 34; // LEDs of the strip
    };
    struct State {
        int step = 1; // 1..count
        std::array<int, 3> colour{255, 0, 0};
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

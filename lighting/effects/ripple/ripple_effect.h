// The ripple effect's frames: a key press sends a ring of light outwards
// over the key grid, one cell per frame, in one colour or through a
// 23-entry gradient. Pure functions of settings and state, presses included.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <array>

namespace kv::effects {

constexpr int kRippleRows = 6;
constexpr int kRippleColumns = 21;

using RipplePlane = std::array<std::array<int, kRippleColumns>, kRippleRows>;

// Modes: 1 the gradient, any other the fixed colour.
struct RippleEffect {
    struct Settings {
        int device = 0;
        int mode = 0;
        int speed = 2; // stored only
        int bir = 2;
        int r = 255, g = 0, b = 0;
        GradientTable gradient;
    };
    struct State {
        int step = 0;
        RipplePlane keys{};
        RipplePlane previousRight{}, previousLeft{};
        RipplePlane right{}, left{};
    };
    // A press on a grid cell; cells off the grid are ignored.
    static void press(State &st, int row, int column);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

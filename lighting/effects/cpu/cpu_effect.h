// The system temperature effect's frames: every LED of the device shows one
// colour that walks, one step per channel and frame, toward the colour of
// the processor temperature (blue at 41 °C and below through cyan, green,
// yellow and red to purple at 70 °C and above). Pure functions of settings
// and state; the temperature comes in with the frame's inputs.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>

namespace kv::effects {

struct CpuEffect {
    using Colour = std::array<int, 3>;
    struct Settings {
        int count = 0;        // LEDs painted
        bool fanLink = false; // kept; the fans follow the sync flag instead
    };
    struct State {
        Colour colour{0, 0, 255}; // kept across stops and starts
    };
    // The colour of a temperature in whole degrees Celsius.
    static Colour target(int celsius);
    // Every LED in the current colour; the fans get it too while a sync
    // target is on.
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

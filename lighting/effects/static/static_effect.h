// The static effect: fixed colours. A customised apply emits every LED once;
// the only timed frame is the fan relay, which repeats the full colour.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"

namespace kv::effects {

// Customised colours are shown at level x value x 25 / 100 (level 0..4).
constexpr int staticScaled(int level, int value) { return level * value * 25 / 100; }

struct StaticEffect {
    struct Settings {
        int fullR = 0;
        int fullG = 0;
        int fullB = 0;
        int brightness = 4;
        int region = 0;
        LedColours colours; // indexed by LED
    };
    struct State {
        light_effect_mouse_region regionTable;
    };
    // One tick of the fan relay: the full colour, as stored (not scaled).
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
    // The customised apply of the key and zone LEDs.
    static void customizedFrame(const Settings &s, State &st, int deviceType, int layout, LedFrame &out);
};

struct StaticEdgeEffect {
    struct Settings {
        int ledCount = 0;
        int brightness = 4;
        LedColours colours; // indexed by frame slot (141 and up)
    };
    struct State {};
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

// The spectrum cycling effect's frames: one colour walking around the colour
// wheel in steps of 15, over the whole device, per mouse region, or over the
// edge strip. Pure functions of settings and state (see frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"
#include "lighting/effects/maps/mouse_region_pace.h"

#include <array>

namespace kv::effects {

// A wheel position; every channel a multiple of 15 in 0..255.
struct SpectrumWheel {
    int r = 255;
    int g = 0;
    int b = 0;
    // One step: red to yellow, green, cyan, blue, purple and back in 102.
    void step();
};

struct SpectrumMouseRegion {
    bool active = false;
    int speed = 0;
    int bir = 0;
    SpectrumWheel wheel;
    int countdown = 4;
};

// Modes: 0 the whole device, 1 the mouse regions; any other draws nothing.
struct SpectrumEffect {
    struct Settings {
        int device = 0;
        int mode = 0;
        int ledCount = 0;
        int bir = 2;
        bool link = false; // stored with the settings; no frame reads it
    };
    struct State {
        SpectrumWheel wheel;
        std::array<SpectrumMouseRegion, kMouseRegionCount> regions{};
        light_effect_mouse_region regionTable;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The edge LEDs: slots 141 .. 141 + count - 1.
struct SpectrumEdgeEffect {
    struct Settings {
        int ledCount = 0;
        int bir = 2;
    };
    struct State {
        SpectrumWheel wheel;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

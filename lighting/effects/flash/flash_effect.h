// The flash effect's frames: every tick switches the LEDs between lit and
// dark. Pure functions of settings and state (see frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"
#include "lighting/effects/pulse/pulse_effect.h"

#include <array>

namespace kv::effects {

struct FlashRegion {
    bool active = false;
    int mode = 0;
    int speed = 0;
    bool lit = false; // a region starts dark
    int r = 255;
    int g = 0;
    int b = 0;
    int countdown = 4;
};

// Flash modes: 0 one colour, 1 random colour, 2 per-LED colours, 5 mouse
// regions.
struct FlashEffect {
    struct Settings {
        int device = 0;
        int ledCount = 0;
        int mode = 0;
        bool flag = false; // stored with the settings; no frame reads it
        LedColours colours; // indexed by LED
    };
    struct State {
        int r = 255;
        int g = 0;
        int b = 0;
        bool lit = true;
        std::array<FlashRegion, kMouseRegionCount> regions{};
        light_effect_mouse_region regionTable;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

struct FlashEdgeEffect {
    struct Settings {
        int ledCount = 0;
        int mode = 0;
        bool flag = false;
        LedColours colours; // indexed by frame slot (141 and up)
    };
    struct State {
        int r = 255;
        int g = 0;
        int b = 0;
        bool lit = true;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

// The pulse effect's frames: the LEDs breathe in steps of 5 % between full
// and dark. Pure functions of settings and state (see frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"
#include "lighting/effects/maps/mouse_region_pace.h"

#include <array>

namespace kv::effects {

// Size of the pulse's own copy of the per-LED colours.
constexpr int kPulseOwnColourSlots = 300;

// One breath step: rising until 100, then falling until below 1. Returns true
// at the dark turning point (where a random pulse takes its next colour).
bool pulseLevelStep(int &level, bool &rising);

struct PulseRegion {
    bool active = false;
    int mode = 0;
    int speed = 0;
    int r = 255;
    int g = 0;
    int b = 0;
    int countdown = 4;
    bool rising = false;
    int level = 0;
};

// Pulse modes: 0 one colour, 1 random colour, 2 and 3 per-LED colours,
// 5 mouse regions.
struct PulseEffect {
    struct Settings {
        int device = 0;
        int layout = 0;
        int ledCount = 0;
        int mode = 0;
        bool flag = false; // stored with the settings; no frame reads it
        std::array<int, kPulseOwnColourSlots> ownR{};
        std::array<int, kPulseOwnColourSlots> ownG{};
        std::array<int, kPulseOwnColourSlots> ownB{};
    };
    struct State {
        int level = 100;
        bool rising = true;
        int r = 255;
        int g = 0;
        int b = 0;
        std::array<PulseRegion, kMouseRegionCount> regions{};
        light_effect_mouse_region regionTable;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The edge LEDs: slot 141 + i for edge LED i, colours read by slot.
struct PulseEdgeEffect {
    struct Settings {
        int device = 0;
        int ledCount = 0;
        int mode = 0;
        bool flag = false;
        LedColours colours; // indexed by frame slot
    };
    struct State {
        int level = 100;
        bool rising = true;
        int r = 255;
        int g = 0;
        int b = 0;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

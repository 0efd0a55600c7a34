// The reactive effect's frames: a pressed key shows its colour and fades out
// over 25 frames; an edge press lights the whole edge strip and fades over
// 39; on the wireless mouse a press lights both LEDs. Pure functions of
// settings and state, presses included.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>

namespace kv::effects {

constexpr int kReactiveRows = 6;
constexpr int kReactiveColumns = 22;
constexpr int kReactiveCells = kReactiveRows * kReactiveColumns;
constexpr int kReactiveKeyLife = 25;
constexpr int kReactiveEdgeLife = 39;
// A device lit by region as a whole (its traits row, the wireless mouse):
// its presses light its two LEDs instead of a key.
bool reactiveByRegion(int device);

// v x life / full x (level x 20) / 100 in floating point, truncated.
int reactiveFaded(int value, int life, int fullLife, int level);

// Modes: 0 the fixed colour, 1 the customised colours, 2 random colours.
struct ReactiveEffect {
    struct Settings {
        int device = 0;
        int mode = 0;
        int r = 255, g = 0, b = 0;
        int bir = 5;
        bool flag = false; // stored with the settings; no frame reads it
        LedColours customised; // by LED index, for the companion LEDs
    };
    struct State {
        std::array<int, kReactiveCells> life{};
        std::array<int, kReactiveCells> cellR{}, cellG{}, cellB{};
        std::array<bool, kReactiveCells> active{};
        int mouseLife = 0;
        int r = 255, g = 0, b = 0; // the fixed colour (random on the mouse)
    };
    // New settings: every cell dark and inactive (lives stay).
    static void applySettings(Settings &s, State &st, int device, int mode, int r, int g, int b, int bir, bool flag);
    // Puts the customised colours on the grid (not on the mouse).
    static void placeCustomised(Settings &s, State &st, const LedColours &colours, int layout);
    // A press on a grid cell: full life, the mode's colour, and the cell
    // drawn at once into `out`. Cells off the grid are ignored.
    static void press(const Settings &s, State &st, int row, int column, int layout, RandomSource &random,
                      LedFrame &out);
    static void pressMouse(const Settings &s, State &st, RandomSource &random);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The edge strip: slots 141 .. 141 + count - 1.
struct ReactiveEdgeEffect {
    struct Settings {
        int mode = 0;
        int bir = 5;
        int ledCount = 0;
        LedColours customised; // by frame slot
    };
    struct State {
        int life = 0;
        bool active = false;
        int r = 255, g = 0, b = 0;
    };
    static void press(const Settings &s, State &st, RandomSource &random);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

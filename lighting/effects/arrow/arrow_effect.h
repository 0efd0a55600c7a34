// The flow effect's frames: a key press lights its key at once and sends two
// arrows along the key's row (or along the edge strip), one column per frame,
// each trailing a tail that fades through nine stages. Pure functions of
// settings and state, presses included.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <array>

namespace kv::effects {

constexpr int kArrowRows = 6;
// Room for the longest line (the 50-LED Calder strip) and the cell just past it.
constexpr int kArrowLineCells = 51;
// A cell's stage: 0 nothing, 1 black, 2..10 the colour (10 brightest).
using ArrowLine = std::array<int, kArrowLineCells>;

// The flow grid of a keyboard layout: its columns, the keys in each row, and
// the rows whose right-moving head leaves past the last key.
struct ArrowLayout {
    int columns;
    std::array<int, kArrowRows> widths;
    std::array<bool, kArrowRows> exits;
};
// Layouts 0..3 (US, UK, JP, KR); null for any other value.
const ArrowLayout *arrowLayout(int layout);

// What both computers draw with. Mode 1 takes the stage colours from the
// gradient (from the fixed colour while no gradient was handed over); every
// other mode from the fixed colour.
struct ArrowLook {
    int mode = 0;
    int speed = 2;
    int bir = 2;
    int r = 255, g = 255, b = 255;
    GradientTable table;
};

// The two waves of one line and what the last frame showed.
struct ArrowWaves {
    ArrowLine shown{};
    ArrowLine right{};
    ArrowLine left{};
    // Moves both waves one cell along a line of `width` cells; with `exit`
    // the right head leaves past the end instead of fading in the last cell.
    void advance(int width, bool exit);
    // Starts a right and a left arrow from `cell`: the cell itself at stage 9
    // in both waves and the heads beside it at 10 (a right head only while
    // cell + 1 < rightBound, a left head only past cell 0).
    void seed(int cell, int rightBound);
};

// The key area of the four keyboards.
struct ArrowEffect {
    struct Settings {
        int device = 1;
        int layout = 0;
        ArrowLook look;
    };
    struct State {
        std::array<ArrowWaves, kArrowRows> rows{};
    };
    // A press on flow grid row and column: seeds the waves and puts the key's
    // own colour (mode 0 and 1 only) in `now`. Cells off the grid are ignored.
    static void press(const Settings &s, State &st, int row, int column, LedFrame &now);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The edge strip of the Tarsis (34 LEDs) and Calder (50) keyboards: strip
// position k is frame slot 141 + k.
struct ArrowEdgeEffect {
    struct Settings {
        int count = 0;
        ArrowLook look;
    };
    struct State {
        ArrowWaves strip{};
    };
    // A press on flow grid column `column`: the arrows start at strip
    // position column + 6, whose LED takes the fixed colour in every mode.
    static void press(const Settings &s, State &st, int column, LedFrame &now);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

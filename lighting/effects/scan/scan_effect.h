// The scan effect's frames: on the edge strip of the full-size keyboards
// three bars run to the ends of their sections and back, shrinking to one
// LED before each turn. Pure functions of settings and state.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>

namespace kv::effects {

// One section's bar; positions count from 1.
struct ScanSection {
    int length = 0;
    int width = 0;
    int pos = 1;
    int shrink = 1;
    bool back = false; // false: toward the section's end
};

// Where a section's positions lie on the strip: LED = offset + position, on
// each of its runs (the Calder keyboard draws its long section twice).
struct ScanSectionLayout {
    int length;
    int width;
    std::array<int, 2> offsets; // -1: no second run
};
struct ScanStrip {
    int deviceType; // the LED maps' type (kv_catalogue::led_maps_of) whose edge it is
    std::array<ScanSectionLayout, 3> sections; // long, first short, second short
};

// The strip of a keyboard type, or null for a type without one.
const ScanStrip *scanStrip(int deviceType);

// One step of a section: calls draw(position, lit) for the LED the bar
// leaves (black) first, then for every lit position. Returns true when the
// bar has just turned (at its start: toward the end; at its end: back).
template <class Draw>
bool scanStep(ScanSection &s, Draw draw);

// Modes: 0 the chosen colour, 1 random colours.
struct ScanEffect {
    struct Settings {
        int mode = 0;
        int bir = 2;
    };
    struct State {
        const ScanStrip *strip = nullptr;
        std::array<ScanSection, 3> sections{};
        std::array<int, 3> longColour{255, 0, 0};
        std::array<int, 3> shortColour{255, 0, 0};
    };
    // Sets the sections of a strip at their start.
    static void reset(State &st, const ScanStrip *strip);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

template <class Draw>
bool scanStep(ScanSection &s, Draw draw)
{
    const int L = s.length, W = s.width;
    auto lit = [&](int from, int to) {
        for (int p = from; p <= to; ++p)
            draw(p, true);
    };
    if (!s.back) {
        if (s.pos < L) {
            const int old = s.pos++;
            if (old >= W) {
                draw(s.pos - W, false);
                lit(s.pos - W + 1, s.pos);
            } else {
                lit(1, s.pos);
            }
            return false;
        }
        draw(L - W + s.shrink, false);
        lit(L - W + s.shrink + 1, L);
        if (s.shrink + 1 == W) {
            s.back = true;
            s.shrink = 1;
            return true;
        }
        ++s.shrink;
        return false;
    }
    if (s.pos > 1) {
        const int old = s.pos--;
        if (old <= L - W + 1) {
            draw(old + W - 1, false);
            lit(s.pos, s.pos + W - 1);
        } else {
            lit(s.pos, L);
        }
        return false;
    }
    draw(W - s.shrink + 1, false);
    lit(1, W - s.shrink);
    if (s.shrink + 1 == W) {
        s.back = false;
        s.shrink = 1;
        return true;
    }
    ++s.shrink;
    return false;
}

} // namespace kv::effects

// The snake marquee's frames: a ten-step snake with a fading tail runs round
// the device's path (key area), and four-step snakes run one after another
// along the edge LEDs. Pure functions of settings and state (see
// frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <QVector>

namespace kv::effects {

struct MarqueeSettingsValues {
    int device = 0;
    int mode = 0;      // 0 one colour, 1 a random colour per round
    int direction = 0; // 0 or 1; other values draw nothing
    int level = 0;     // brightness 0..4
    bool flag = false; // kept; no frame reads it
    int steps = 0;     // n: the count of the device's marquee map
};

// Key area. The ring holds the intensity 0..10 of every path step; it is a
// value of the state, replaced under the computer's lock by a settings call.
struct MarqueeEffect {
    using Settings = MarqueeSettingsValues;
    struct State {
        QVector<int> ring;
        int r = 0, g = 0, b = 0; // unscaled; the brightness applies per step
    };
    static constexpr int kFull = 10;
    // The initial snake of the device and direction on a ring of n zeros.
    static void placeSnake(const Settings &s, State &st);
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// Edge LEDs (frame slots from 141): values 0..4 per step, kept between frames.
struct MarqueeEdgeEffect {
    using Settings = MarqueeSettingsValues;
    struct State {
        QVector<int> cur;
        QVector<int> next;
        bool launch = true;
        int r = 0, g = 0, b = 0;
    };
    // A snake is launched when the previous head reaches this step (from
    // either end); paths shorter than that launch only the first snake.
    static constexpr int kLaunchStep = 11;
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The snake marquee's random colour: reseed, one draw thrown away, then the
// effect colour.
void takeMarqueeColour(RandomSource &random, int &r, int &g, int &b);

} // namespace kv::effects

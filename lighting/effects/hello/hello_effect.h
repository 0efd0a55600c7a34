// The greeting show's frames: frame after frame of the script, its twelve
// colours stretched over the 21 key-column groups of the keyboard, left to
// right, and handed to the fans as a ring. Pure functions of settings and
// state.
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/hello/hello_kv.h"

#include <QVector>

namespace kv::effects {

constexpr int kHelloGroups = 21;

struct HelloEffect {
    struct Settings {
        QVector<HelloFrame> frames; // empty until the show is prepared
    };
    struct State {
        int position = 0; // kept across stops and starts
    };
    // The LED indices of a key-column group (the same on every keyboard).
    static QVector<int> group(int g);
    // A frame before the show is prepared does nothing.
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

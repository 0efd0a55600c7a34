// The raindrop effect's frames: one new drop per frame at a random LED; a
// drop rises to its colour and fades out over about forty frames. Pure
// functions of settings and state (see frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"

#include <QVector>

namespace kv::effects {

// What every raindrop computer stores from its settings call.
struct RainSettingsValues {
    int device = 0;
    int ledCount = 0;
    int mode = 0; // 0 one fixed colour, otherwise a random colour per drop
    int r = 255;
    int g = 0;
    int b = 0;
    int speed = 2;  // kept; the frame does not read it
    int level = 2;  // brightness 0..4
    bool link = false; // kept; no frame reads it
};

// The drops, one entry per LED: colour and phase (0 no drop). Values of the
// computer's state: a settings call replaces them under the computer's lock,
// so a running frame never reads freed storage.
struct RainDrops {
    QVector<int> r;
    QVector<int> g;
    QVector<int> b;
    QVector<int> phase;

    void reset(int count);
    int size() const { return phase.size(); }
};

// Where a drop at position p of the device lands (the keys that have no LED
// of their own move to one that has).
int rainPositionFilter(int device, int layout, int p);

// The main LEDs of every device but the two three-zone pads.
struct RainEffect {
    using Settings = RainSettingsValues;
    struct State {
        RainDrops drops;
    };
    static constexpr int kNewPhase = 65;
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
    // The desk's start: LED-count drops at random LEDs with random phases.
    static void placeFirstDrops(const Settings &s, State &st, RandomSource &random);
};

// The edge LEDs of device types 1 and 12 (frame slots from 141).
struct RainEdgeEffect {
    using Settings = RainSettingsValues;
    struct State {
        RainDrops drops;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

// The two three-zone mouse pads (device types 7 and 9).
struct RainPadEffect {
    using Settings = RainSettingsValues;
    struct State {
        RainDrops drops;
        int frameCounter = 0;
    };
    static constexpr int kNewPhase = 60;
    // A slow-rain pad (its traits row says so) renews a drop every 18th frame.
    static constexpr int kSlowRainEvery = 18;
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

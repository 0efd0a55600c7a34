// The spiral rainbow's frames: every frame shows one gradient entry per LED
// group, the assignment moving on by one entry per frame. While a sync target
// is on, the key frame also carries a 12-LED fan-ring frame. Pure functions of
// settings and state (see frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"

#include <array>

namespace kv::effects {

constexpr int kGyrateEntries = 23;

struct GyrateFan {
    std::array<int, kFanRingLeds> r{255};
    std::array<int, kFanRingLeds> g{};
    std::array<int, kFanRingLeds> b{};
};

struct GyrateEffect {
    struct Settings {
        int brightness = 2;
        int direction = 0; // 0 clockwise, 1 counterclockwise, others paint nothing
        int flag = 0;      // stored with the settings; no frame reads it
        GradientTable gradient;
        GradientTable picture; // for the on-screen picture; no frame reads it
        GyrateGroups groups = GyrateGroups(kGyrateGroupCount);
    };
    struct State {
        int offset = 0; // kept across stops and restarts
        GyrateFan fan;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

struct GyrateEdgeEffect {
    using Settings = GroupEdgeSettings<kGyrateGroupCount>;
    struct State {
        int offset = 0;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

// The wave's frames: each LED group shows one gradient entry, the assignment
// sliding one group per frame. While a sync target is on, the key frame also
// carries a 12-LED fan-ring frame. Pure functions of settings and state (see
// frame_computer.h).
#pragma once

#include "lighting/effects/framework/effect_random.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/effects/wave/light_wave_map.h"

namespace kv::effects {

constexpr int kWaveEntries = 22;     // gradient entries 0..21
constexpr int kWaveRingEntries = 21; // the key frames' ring of colours, 0..20
constexpr int kWavePaddedEntries = 27;

struct WaveEffect {
    struct Settings {
        int brightness = 2;
        int direction = 0; // 0 left, 1 right, 2 down, 3 up (the panel's codes)
        bool sync = false; // stored with the settings; no frame reads it
        GradientTable gradient;
        GradientTable picture; // for the on-screen picture; no frame reads it
        WaveGroups groups = WaveGroups(kWaveGroupCount);
    };
    struct State {
        int offset = 0; // kept across stops and restarts
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);

    // The fan ring of offset i: ring LED k takes padded entry i + d(k), d the
    // distance from LED 8 around the ring; past the padded table reads 0.
    static void fanRing(const GradientTable &gradient, int brightness, int offset, LedFrame &out);
};

struct WaveEdgeEffect {
    using Settings = GroupEdgeSettings<kWaveGroupCount>;
    struct State {
        int offset = 0;
    };
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out);
};

} // namespace kv::effects

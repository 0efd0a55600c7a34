#pragma once
// What one device model contributes to the family base: its device type, its
// frame and how it goes out, the pause after each report and its frame period;
// the effect controllers it owns come from its type's effect set.
#include "lighting/commands/frame_layout.h"

#include "core/device_traits.h"
#include "lighting/effects/framework/effect_sets.h"

#include <cstdint>

namespace kv::commands {

using kv::effects::EffectKind;
using kv::effects::EffectSet;

// A list of effects, in the order they are served.
struct EffectList {
    const EffectKind *items = nullptr;
    int count = 0;
};

struct CommandDescriptor {
    int deviceType = 0;
    // The current-device type while this model's picture is shown.
    int pictureType = 0;
    FrameLayout frame{};
    int reportPauseUs = 0;
    int framePeriodMs = 40;
    // Wave map of the external colour frame: base + 10 x keyboard layout.
    int waveMapBase = -1;
    // False: the external frame uses waveMapBase in every layout.
    bool waveMapFollowsLayout = true;
    // set_full_static_color and customized_apply stop the frame timer before
    // they send even while an effect zone runs, so a running effect's frames
    // stay on the device's side (without it they stop it once no zone runs).
    bool fullColourStopsFrameTimer = false;
    // An effect start leaves a running frame timer alone (start_cmd_timer)
    // instead of restarting it.
    bool effectStartKeepsFrameTimer = false;
    // The main-zone effects all_timer_stop stops, in this order.
    EffectList allStops{};
    // The device number the temperature effect's count map takes (-1: the
    // device type; the audio headsets take the headset stand's).
    int temperatureDevice = -1;

    // The effect controllers the model owns: its type's row of the effect sets.
    EffectSet effects() const { return kv::effects::effects_of(deviceType); }
};

} // namespace kv::commands

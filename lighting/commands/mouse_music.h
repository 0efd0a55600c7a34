#pragma once
// The wired mice's music display and stops. The music display: level element 3; modes 0 and 2 light LED i
// in colour i mod 6 scaled by the level, mode 1 is the nine-step meter whose
// step s lights its LEDs in its colour once the level exceeds 10 s.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {

constexpr int kMeterSteps = 9;
using MouseMeterSteps = std::array<std::vector<int>, kMeterSteps>;

MusicDisplay mouseMusicDisplay(int ledCount, const MouseMeterSteps &meter);

// What a stop of the wired mice ends after their region effects.
EffectList wiredMouseOtherStops();

} // namespace kv::commands

// The per-device music computes: one frame of LED colours from one reading of
// the analyser. The controller (light_music_cmd) owns one per device kind and
// runs it on its command object's frame worker; the frame copies its sub-mode
// and colours under the computer's lock when it starts.
#pragma once

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/music/computer_volume.h"

#include <functional>
#include <memory>

namespace kv::effects {

struct MusicFrameInput {
    int mode = 0;         // Sound Control sub-mode 0..2
    ColourSet colours;    // the six slot colours of the device
    kv::VolumeLevels levels{};
    FrameInputs inputs;
};

class MusicCompute {
public:
    virtual ~MusicCompute() = default;
    // False when the frame draws nothing at all (no fan levels either).
    virtual bool draws(const MusicFrameInput &) const { return true; }
    // Adds the frame's LED colours to `out`, in emission order.
    virtual void computeFrame(const MusicFrameInput &in, LedFrame &out) = 0;
};

// Where a frame's eleven levels come from (the analyser, or a fake).
class MusicLevelSource {
public:
    virtual ~MusicLevelSource() = default;
    virtual kv::VolumeLevels levels() = 0;
};

using MusicComputeMaker = std::function<std::unique_ptr<MusicCompute>(int deviceType)>;
using MusicLevelSourceMaker = std::function<std::unique_ptr<MusicLevelSource>()>;

} // namespace kv::effects

#pragma once
// The desks' music display: what one step of music mode 0, 1 or 2 paints on
// LED positions 0..277, as a pure function of the levels, the six cycle
// colours and the cycle index.
#include "lighting/commands/light_control_cmd_sync_device.h"
#include "lighting/effects/framework/effect_types.h"

#include <QVector>

#include <array>

namespace kv::commands {

// The six cycle colours are the sync devices' music colours
// (defaultMusicColours): fuchsia, blue, cyan, green, yellow, red.
using DeskMusicColours = MusicColourTable;

// The writes of one step, in order (a later write to the same LED wins).
// Mode 0 (levels[5]): every position in the cycle colour scaled by the level,
// then the cycle index advances (5 wraps to 0). Mode 1 (levels[0..3]): four
// bars, nothing when any of the four is 0. Mode 2 (levels[4]): the step table.
// A level of 0 draws nothing and leaves the cycle alone; a missing level reads
// as 0 and a level is taken within 0..100. Any other mode draws nothing.
QVector<kv::effects::LedColour> deskMusicStep(int mode, const QVector<int> &levels, const DeskMusicColours &colours,
                                              int &cycle);

} // namespace kv::commands

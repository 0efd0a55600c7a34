// The Sound Control drawing of the keyboards with Sound Control (Tarsis,
// Tarsis GT, Calder): the key tables of the layout in force by sub-mode, then
// the keyboard's edge strip by its own rules. A sub-mode past 2 or a layout
// outside 0..3 draws no frame at all (no fan levels either).
#pragma once

#include "lighting/effects/music/music_compute.h"

namespace kv::effects {

enum class MusicEdge { None, Tarsis, Calder };

struct KeyboardMusicDescriptor {
    int type;
    MusicEdge edge;
    // The Tarsis GT numbers a few row-0 keys two higher.
    bool gtNumbering;
};

// The descriptor of a keyboard type, or null.
const KeyboardMusicDescriptor *keyboardMusicDescriptor(int type);

class KeyboardMusicCompute : public MusicCompute {
public:
    explicit KeyboardMusicCompute(const KeyboardMusicDescriptor &keyboard) : keyboard_(keyboard) {}
    bool draws(const MusicFrameInput &in) const override;
    void computeFrame(const MusicFrameInput &in, LedFrame &out) override;

private:
    const KeyboardMusicDescriptor &keyboard_;
};

} // namespace kv::effects

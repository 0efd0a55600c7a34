/*
 * Builds the wired mice's music table from an LED count and a nine-step meter, and supplies the
 * list of effects that their stop ends.
 */
#include "lighting/commands/mouse_music.h"

#include <iterator>

namespace kv::commands {

namespace {
// The colour of each meter step.
constexpr std::array<int, kMeterSteps> kMeterColours{0, 1, 1, 2, 2, 3, 3, 4, 5};
constexpr EffectKind kWiredOtherStops[] = {EffectKind::Wave, EffectKind::Rain, EffectKind::Marquee, EffectKind::Music,
                                           EffectKind::Cpu};
} // namespace

EffectList wiredMouseOtherStops() { return {kWiredOtherStops, static_cast<int>(std::size(kWiredOtherStops))}; }

MusicDisplay mouseMusicDisplay(int ledCount, const MouseMeterSteps &meter)
{
    MusicDisplay d;
    d.levelIndex = 3;
    for (int led = 0; led < ledCount; ++led) {
        d.modes[0].push_back({{led}, 0, led % kMusicColours, true});
        d.modes[2].push_back({{led}, 0, led % kMusicColours, true});
    }
    // The painter tests level >= minLevel, so the added 1 turns that into "exceeds 10 s": step 0
    // lights from level 1, step 8 from 81, and level 0 leaves the whole meter dark. The meter's
    // LEDs are not checked against ledCount.
    for (int s = 0; s < kMeterSteps; ++s)
        d.modes[1].push_back({meter[static_cast<std::size_t>(s)], 10 * s + 1, kMeterColours[static_cast<std::size_t>(s)],
                              false});
    return d;
}

} // namespace kv::commands

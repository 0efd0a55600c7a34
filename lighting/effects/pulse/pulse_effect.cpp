/*
 * Draws one frame of the breath per call and then moves the brightness on by one step. Drawing
 * comes first, so the state holds the level that the next frame will show. The main and edge
 * effects keep one level for all their LEDs, while in mode 5 each mouse region carries its own
 * level and direction. When pulseLevelStep returns true at the dark end, mode 1 swaps its colour.
 */
#include "lighting/effects/pulse/pulse_effect.h"

#include "lighting/effects/maps/led_lists.h"
#include "lighting/effects/maps/mouse_region_pace.h"

namespace kv::effects {
namespace {

// The product is taken before the division and the result is cut, not rounded: 255 at level 55
// gives 14025 / 100 = 140.
inline int scaled(int level, int value) { return level * value / 100; }

// The end key is exclusive. Regions in mode 1 share the one colour in st, so a region that reaches
// dark changes it for the others too, whatever their level.
void drawRegion(const PulseEffect::Settings &s, PulseEffect::State &st, int index, RandomSource &random, LedFrame &out)
{
    PulseRegion &region = st.regions[index];
    const int first = st.regionTable.mouse_device_region_startkey(s.device, index);
    const int end = st.regionTable.mouse_device_region_endkey(s.device, index);
    const int level = region.level;
    switch (region.mode) {
    case 0:
        for (int led = first; led < end; ++led)
            out.add(led, scaled(level, region.r), scaled(level, region.g), scaled(level, region.b));
        break;
    case 1:
        for (int led = first; led < end; ++led)
            out.add(led, scaled(level, st.r), scaled(level, st.g), scaled(level, st.b));
        break;
    case 2:
    case 3:
        for (int led = first; led < end; ++led) {
            // LEDs outside 0..299 have no entry in the own-colour arrays, so they are dropped
            // before the arrays are read.
            if (led < 0 || led >= kPulseOwnColourSlots)
                continue;
            out.add(led, scaled(level, s.ownR[led]), scaled(level, s.ownG[led]), scaled(level, s.ownB[led]));
        }
        break;
    default:
        return; // nothing drawn, no step
    }
    if (pulseLevelStep(region.level, region.rising) && region.mode == 1)
        takeRandomColour(random, st.r, st.g, st.b);
}

} // namespace

// A turning call changes only the direction, so both ends last two frames: 95, 100, 100, 95 and 5,
// 0, 0, 5. A full cycle takes 42 calls: 20 up, 20 down and two turns.
bool pulseLevelStep(int &level, bool &rising)
{
    if (rising) {
        if (level >= 100)
            rising = false;
        else
            level += 5;
        return false;
    }
    if (level < 1) {
        rising = true;
        return true;
    }
    level -= 5;
    return false;
}

void PulseEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out)
{
    switch (s.mode) {
    case 2:
    case 3: {
        const int level = st.level;
        for (const LedSpan &span : pulseCustomLeds(s.device, s.layout)) {
            for (int led = span.first; led <= span.last && led < kPulseOwnColourSlots; ++led) {
                // A black entry is left out of the frame, not painted dark. A coloured LED at
                // level 0 is still added, as 0, 0, 0.
                if (s.ownR[led] == 0 && s.ownG[led] == 0 && s.ownB[led] == 0)
                    continue;
                out.add(led, scaled(level, s.ownR[led]), scaled(level, s.ownG[led]), scaled(level, s.ownB[led]));
            }
        }
        pulseLevelStep(st.level, st.rising);
        return;
    }
    case 5:
        paceMouseRegions(st.regions, [&](int i) { drawRegion(s, st, i, random, out); });
        return;
    default: {
        const int r = scaled(st.level, st.r);
        const int g = scaled(st.level, st.g);
        const int b = scaled(st.level, st.b);
        if (in.syncAnyActive)
            out.setFan(r, g, b);
        out.leds.reserve(s.ledCount);
        for (int led = 0; led < s.ledCount; ++led)
            out.add(led, r, g, b);
        // The colour changes while the level is 0, so the swap is not seen: the next frame is
        // still dark and the new colour first shows at 5 %.
        if (pulseLevelStep(st.level, st.rising) && s.mode == 1)
            takeRandomColour(random, st.r, st.g, st.b);
        return;
    }
    }
}

void PulseEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &random,
                                   LedFrame &out)
{
    const int level = st.level;
    out.leds.reserve(s.ledCount);
    for (int i = 0; i < s.ledCount; ++i) {
        const int slot = kEdgeFirstSlot + i;
        // Only mode 2 reads the per-LED colours here; any other mode, 3 included, draws the one
        // colour in st.
        if (s.mode == 2) {
            if (s.colours.isBlack(slot))
                continue;
            out.add(slot, scaled(level, s.colours.red(slot)), scaled(level, s.colours.green(slot)),
                    scaled(level, s.colours.blue(slot)));
        } else {
            out.add(slot, scaled(level, st.r), scaled(level, st.g), scaled(level, st.b));
        }
    }
    if (pulseLevelStep(st.level, st.rising) && s.mode == 1)
        takeRandomColour(random, st.r, st.g, st.b);
}

} // namespace kv::effects

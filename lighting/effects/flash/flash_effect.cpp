/*
 * Draws one frame per call from a lit flag and flips the flag at the end, so lit and dark frames
 * alternate without a clock here. The main LEDs flash as a whole, by per-LED colours or, in mode
 * 5, by mouse region with a flag for each region. The edge strip follows the same scheme on its
 * own state.
 */
#include "lighting/effects/flash/flash_effect.h"

#include "lighting/effects/maps/mouse_region_pace.h"

namespace kv::effects {
namespace {

// The fan colour (while a sync target is on), then every LED in one colour.
void wholeDevice(int count, int r, int g, int b, const FrameInputs &in, LedFrame &out)
{
    // Dark frames pass black here, so the fans go dark with the LEDs.
    if (in.syncAnyActive)
        out.setFan(r, g, b);
    out.leds.reserve(count);
    for (int led = 0; led < count; ++led)
        out.add(led, r, g, b);
}

void drawRegion(const FlashEffect::Settings &s, FlashEffect::State &st, int index, RandomSource &random, LedFrame &out)
{
    FlashRegion &region = st.regions[index];
    const int first = st.regionTable.mouse_device_region_startkey(s.device, index);
    // Exclusive: the loops below stop before this LED.
    const int end = st.regionTable.mouse_device_region_endkey(s.device, index);
    // This is the region's own mode; the settings' mode is 5 whenever this runs.
    switch (region.mode) {
    case 0:
        for (int led = first; led < end; ++led) {
            if (region.lit)
                out.add(led, region.r, region.g, region.b);
            else
                out.add(led, 0, 0, 0);
        }
        break;
    case 1:
        // Drawn into the colour shared by the whole state, so the region's own r, g and b are not
        // used in this mode.
        takeRandomColour(random, st.r, st.g, st.b);
        for (int led = first; led < end; ++led) {
            if (region.lit)
                out.add(led, st.r, st.g, st.b);
            else
                out.add(led, 0, 0, 0);
        }
        break;
    case 2:
        for (int led = first; led < end; ++led) {
            if (region.lit)
                out.add(led, s.colours.red(led), s.colours.green(led), s.colours.blue(led));
            else
                out.add(led, 0, 0, 0);
        }
        break;
    default:
        break;
    }
    // Flipped only when this region draws, so regions may be out of step with each other.
    region.lit = !region.lit;
}

} // namespace

void FlashEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out)
{
    switch (s.mode) {
    case 2:
        if (st.lit) {
            for (int led = 0; led < s.ledCount; ++led) {
                // Black entries are left out of the lit frame; the dark frame paints them black
                // with the rest.
                if (!s.colours.isBlack(led))
                    out.add(led, s.colours.red(led), s.colours.green(led), s.colours.blue(led));
            }
        } else {
            wholeDevice(s.ledCount, 0, 0, 0, in, out);
        }
        st.lit = !st.lit;
        return;
    case 5:
        paceMouseRegions(st.regions, [&](int i) { drawRegion(s, st, i, random, out); });
        return;
    default:
        if (st.lit) {
            wholeDevice(s.ledCount, st.r, st.g, st.b, in, out);
        } else {
            wholeDevice(s.ledCount, 0, 0, 0, in, out);
            // The next colour is drawn during the dark frame, so the colour last set is shown
            // first: lit A, dark while B is drawn, lit B.
            if (s.mode == 1)
                takeRandomColour(random, st.r, st.g, st.b);
        }
        st.lit = !st.lit;
        return;
    }
}

void FlashEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &random,
                                   LedFrame &out)
{
    out.leds.reserve(s.ledCount);
    for (int i = 0; i < s.ledCount; ++i) {
        // The colour table uses the same slot numbers as the frame: with slots from 141, strip LED
        // 3 reads and writes slot 144.
        const int slot = kEdgeFirstSlot + i;
        if (!st.lit)
            out.add(slot, 0, 0, 0);
        else if (s.mode != 2)
            out.add(slot, st.r, st.g, st.b);
        else if (!s.colours.isBlack(slot))
            out.add(slot, s.colours.red(slot), s.colours.green(slot), s.colours.blue(slot));
    }
    // Drawn once after the loop, so the whole strip shares one colour in the next lit frame.
    if (!st.lit && s.mode == 1)
        takeRandomColour(random, st.r, st.g, st.b);
    st.lit = !st.lit;
}

} // namespace kv::effects

/*
 * Draws the band for the current step and then advances it: the first half of the steps paints
 * colour, the second half paints black over it. Only the band's LEDs enter the frame.
 */
#include "lighting/effects/radar/radar_effect.h"

namespace kv::effects {

void RadarEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &random, LedFrame &out)
{
    const int n = s.count;
    if (n <= 0)
        return;
    // With n = 34, steps 1..17 light and 18..34 darken, each with widths 1..17. Direction 0 starts
    // at slots 141 and 174, the others at 157 and 158.
    const int half = n / 2;
    const bool lighting = st.step <= half;
    const int width = lighting ? st.step : st.step - half;
    const int r = lighting ? levelScaled(st.colour[0], s.bir) : 0;
    const int g = lighting ? levelScaled(st.colour[1], s.bir) : 0;
    const int b = lighting ? levelScaled(st.colour[2], s.bir) : 0;
    const int first = kRadarFirstSlot;
    if (s.direction == 0) {
        for (int i = 0; i < width; ++i)
            out.add(first + i, r, g, b);
        for (int i = 0; i < width; ++i)
            out.add(first - 1 + n - i, r, g, b);
    } else if (lighting) {
        for (int i = 0; i < width; ++i) {
            out.add(first - 1 + half - i, r, g, b);
            out.add(first + half + i, r, g, b);
        }
    } else {
        for (int i = 0; i < width; ++i)
            out.add(first - 1 + half - i, r, g, b);
        for (int i = 0; i < width; ++i)
            out.add(first + half + i, r, g, b);
    }
    if (++st.step > n) {
        st.step = 1;
        if (s.mode == 1) {
            const EffectColour c = randomEffectColour(random);
            st.colour = {c.r, c.g, c.b};
        }
    }
}

} // namespace kv::effects

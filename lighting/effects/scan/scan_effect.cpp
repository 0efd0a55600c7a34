/*
 * Looks up the strip layout for a keyboard type and draws its three bars, one step per frame.
 * reset copies lengths and widths from the constant layout into the moving sections; computeFrame
 * then advances those and uses the layout for LED offsets alone.
 */
#include "lighting/effects/scan/scan_effect.h"

#include "core/device_models.h"

namespace kv::effects {
namespace {

// Sections hold length, width and offsets. Offset 140 with positions 1 to 6 gives LEDs 141 to 146;
// offsets 140 and 165 draw position 1 on both 141 and 166.
constexpr ScanStrip kStrips[] = {
    // 34 LEDs: short 141-146, long 147-166, short 167-174
    {1, {{{20, 4, {146, -1}}, {6, 3, {140, -1}}, {8, 3, {166, -1}}}}},
    // 50 LEDs: long 141-160 and again 166-185, short 186-190, short 161-165
    {12, {{{20, 4, {140, 165}}, {5, 3, {185, -1}}, {5, 3, {160, -1}}}}},
};

constexpr int kLong = 0;
constexpr int kFirstShort = 1;

} // namespace

const ScanStrip *scanStrip(int deviceType)
{
    const int maps = kv_catalogue::led_maps_of(deviceType);
    for (const ScanStrip &s : kStrips) {
        if (s.deviceType == maps)
            return &s;
    }
    return nullptr;
}

void ScanEffect::reset(State &st, const ScanStrip *strip)
{
    st.strip = strip;
    if (!strip)
        return;
    // Position, shrink and direction fall back to their defaults, so each bar starts at position 1
    // moving outwards.
    for (int i = 0; i < 3; ++i)
        st.sections[i] = ScanSection{strip->sections[i].length, strip->sections[i].width};
}

void ScanEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &random, LedFrame &out)
{
    if (!st.strip)
        return;
    for (int i = 0; i < 3; ++i) {
        const ScanSectionLayout &layout = st.strip->sections[i];
        const std::array<int, 3> &colour = i == kLong ? st.longColour : st.shortColour;
        const int r = levelScaled(colour[0], s.bir), g = levelScaled(colour[1], s.bir), b = levelScaled(colour[2], s.bir);
        const bool turned = scanStep(st.sections[i], [&](int pos, bool lit) {
            for (int offset : layout.offsets) {
                if (offset < 0)
                    continue;
                if (lit)
                    out.add(offset + pos, r, g, b);
                else
                    out.add(offset + pos, 0, 0, 0);
            }
        });
        if (!turned || s.mode != 1)
            continue;
        // The long bar takes a new colour back at its start, the short bars
        // when the first of them has turned at its end.
        if (i == kLong && !st.sections[i].back) {
            const EffectColour c = randomEffectColour(random);
            // On the first strip the 6-long bar turns after 5 moves and 2 shrinks, in frame 7,
            // while the 8-long one needs 9. Both share this colour, so the second changes in
            // mid-run, already in this frame.
            st.longColour = {c.r, c.g, c.b};
        } else if (i == kFirstShort && st.sections[i].back) {
            const EffectColour c = randomEffectColour(random);
            st.shortColour = {c.r, c.g, c.b};
        }
    }
}

} // namespace kv::effects

/*
 * Advances a colour wheel by one step and paints the result over a range of LEDs. The wheel keeps
 * full-strength colour, and brightness is applied to a copy while filling, so dimming never
 * disturbs the cycle.
 */
#include "lighting/effects/spectrum/spectrum_effect.h"

#include "lighting/effects/maps/mouse_region_pace.h"

namespace kv::effects {
namespace {

constexpr int kWheelStep = 15;
constexpr int kFull = 255;

// The end is exclusive: first 0 and end 3 paint LEDs 0, 1 and 2, and equal bounds paint nothing.
void fill(LedFrame &out, int first, int end, const SpectrumWheel &w, int level)
{
    const int r = levelScaled(w.r, level), g = levelScaled(w.g, level), b = levelScaled(w.b, level);
    for (int led = first; led < end; ++led)
        out.add(led, r, g, b);
}

} // namespace

void SpectrumWheel::step()
{
    // The order of tests sets the direction. From 255,0,0 green reaches 255 after 17 steps, and
    // step 18 lowers red to 240, which hands over to the green branch. At 255,0,255 this branch
    // wins over blue, so blue falls back to red.
    if (r == kFull) {
        if (b > 0)
            b -= kWheelStep;
        else if (g == kFull)
            r = kFull - kWheelStep;
        else
            g += kWheelStep;
    } else if (g == kFull) {
        if (r > 0)
            r -= kWheelStep;
        else if (b == kFull)
            g = kFull - kWheelStep;
        else
            b += kWheelStep;
    } else if (b == kFull) {
        if (g > 0)
            g -= kWheelStep;
        else
            r += kWheelStep;
    }
}

void SpectrumEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    if (s.mode == 1) {
        paceMouseRegions(st.regions, [&](int i) {
            SpectrumMouseRegion &region = st.regions[i];
            // The step comes before the fill, so a fresh region first shows 255,15,0 before
            // brightness is applied.
            region.wheel.step();
            const int first = st.regionTable.mouse_device_region_startkey(s.device, i);
            const int end = st.regionTable.mouse_device_region_endkey(s.device, i);
            fill(out, first, end, region.wheel, region.bir);
        });
        return;
    }
    if (s.mode != 0)
        return;
    st.wheel.step();
    if (in.syncAnyActive)
        out.setFan(levelScaled(st.wheel.r, s.bir), levelScaled(st.wheel.g, s.bir),
                   levelScaled(st.wheel.b, s.bir));
    out.leds.reserve(s.ledCount);
    fill(out, 0, s.ledCount, st.wheel, s.bir);
}

void SpectrumEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &,
                                      LedFrame &out)
{
    st.wheel.step();
    out.leds.reserve(s.ledCount);
    fill(out, kEdgeFirstSlot, kEdgeFirstSlot + s.ledCount, st.wheel, s.bir);
}

} // namespace kv::effects

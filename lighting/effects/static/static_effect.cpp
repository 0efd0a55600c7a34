/*
 * Fills frames with fixed colours. The key, mouse and edge LEDs go through addScaled, while the
 * fan colour is passed on unscaled. Nothing is animated: the frame inputs and the random source go
 * unused, so the same settings give the same frame.
 */
#include "lighting/effects/static/static_effect.h"

#include "lighting/effects/maps/led_lists.h"

#include "core/device_traits.h"

namespace kv::effects {
namespace {
// Level 4 keeps a value as it is; level 2 turns 255 into 2 * 255 * 25 / 100 = 127, rounded down.
void addScaled(const LedColours &c, int level, int led, LedFrame &out)
{
    out.add(led, staticScaled(level, c.red(led)), staticScaled(level, c.green(led)), staticScaled(level, c.blue(led)));
}
} // namespace

void StaticEffect::computeFrame(const Settings &s, State &, const FrameInputs &, RandomSource &, LedFrame &out)
{
    out.setFan(s.fullR, s.fullG, s.fullB);
}

void StaticEffect::customizedFrame(const Settings &s, State &st, int deviceType, int layout, LedFrame &out)
{
    if (kv_catalogue::is_mouse_type(deviceType)) {
        const int first = st.regionTable.mouse_device_region_startkey(deviceType, s.region);
        // The end key is exclusive, unlike span.last below, which is painted too.
        const int end = st.regionTable.mouse_device_region_endkey(deviceType, s.region);
        for (int led = first; led < end; ++led)
            addScaled(s.colours, s.brightness, led, out);
        return;
    }
    for (const LedSpan &span : staticCustomLeds(deviceType, layout)) {
        for (int led = span.first; led <= span.last; ++led)
            addScaled(s.colours, s.brightness, led, out);
    }
}

// Colours are looked up by frame slot, not from 0: with 34 LEDs and a first slot of 141 the loop
// covers 141 to 174.
void StaticEdgeEffect::computeFrame(const Settings &s, State &, const FrameInputs &, RandomSource &, LedFrame &out)
{
    out.leds.reserve(s.ledCount);
    for (int i = 0; i < s.ledCount; ++i)
        addScaled(s.colours, s.brightness, kEdgeFirstSlot + i, out);
}

} // namespace kv::effects

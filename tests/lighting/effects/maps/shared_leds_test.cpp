// Slots that go out under the LED id of another slot show that slot's colour
// in every effect that paints by groups or by named LEDs: the wave, the
// spiral rainbow, the Sound Control drawings and the flow, for every keyboard
// and layout.
#include "lighting/effects/arrow/arrow_effect.h"
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/effects/gyrate/gyrate_effect.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "lighting/effects/maps/shared_leds.h"
#include "lighting/effects/music/device_music_compute.h"
#include "lighting/effects/wave/light_wave_map.h"
#include "lighting/effects/wave/wave_effect.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>
#include <optional>
#include <tuple>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

using Rgb = std::tuple<int, int, int>;

// What the device keeps of a frame: the last colour written to each slot.
QMap<int, Rgb> kept(const LedFrame &frame)
{
    QMap<int, Rgb> out;
    for (const LedColour &c : frame.leds)
        out[c.led] = {c.r, c.g, c.b};
    return out;
}

ColourStops rainbow()
{
    ColourStops s;
    for (int i = 0; i < kColourStopCount; ++i) {
        s.r[i] = 30 + 20 * i;
        s.g[i] = 240 - 20 * i;
        s.b[i] = 30 + (i * 70) % 200;
        s.used[i] = true;
    }
    return s;
}

struct Drawing {
    const char *what;
    std::function<LedFrame(int type, int layout)> frame;
};

// One frame of a group-painting effect over the groups of a map.
template <class Effect, class Groups>
LedFrame groupedFrame(typename Effect::Settings s, const std::optional<Groups> &groups)
{
    s.brightness = 4;
    if (groups)
        s.groups = *groups;
    typename Effect::State st;
    NoRandom random;
    LedFrame out;
    Effect::computeFrame(s, st, FrameInputs{}, random, out);
    return out;
}

LedFrame waveFrame(int type, int layout, int direction)
{
    WaveEffect::Settings s;
    s.direction = direction;
    s.gradient = wave_color_compute(rainbow());
    return groupedFrame<WaveEffect>(s, waveGroupsForMap(type * 100 + layout * 10 + direction));
}

LedFrame spiralFrame(int type, int layout)
{
    GyrateEffect::Settings s;
    s.gradient = gyrate_color_compute(rainbow());
    return groupedFrame<GyrateEffect>(s, gyrateGroupsForMap(type * 100 + layout * 10));
}

LedFrame musicFrame(int type, int layout, int mode, int level)
{
    LedFrame out;
    auto compute = makeDeviceMusicCompute(type);
    if (!compute)
        return out;
    MusicFrameInput in;
    in.mode = mode;
    for (int k = 0; k < 6; ++k) {
        in.colours.r[k] = 10 * k + 10;
        in.colours.g[k] = 200 - 30 * k;
        in.colours.b[k] = 5 * k;
    }
    in.levels.fill(level);
    in.inputs.keyboardLayout = layout;
    compute->computeFrame(in, out);
    return out;
}

// Every key of the flow grid pressed once.
LedFrame flowFrame(int type, int layout)
{
    ArrowEffect::Settings s;
    s.device = type;
    s.layout = layout;
    s.look.mode = 0;
    s.look.bir = 4;
    s.look.r = 120;
    s.look.g = 60;
    s.look.b = 30;
    ArrowEffect::State st;
    LedFrame out;
    const ArrowLayout *grid = arrowLayout(layout);
    for (int row = 0; grid && row < kArrowRows; ++row) {
        for (int c = 0; c < grid->widths[row]; ++c) {
            LedFrame one;
            ArrowEffect::press(s, st, row, c, one);
            // A different colour per key, so that a slot showing its
            // neighbour's colour is told from one showing its own key's.
            for (LedColour &l : one.leds)
                out.add(l.led, l.r, row * 40 + 1, c * 10 + 1);
        }
    }
    return out;
}

} // namespace

TEST(SharedLeds, EverySharedSlotShowsItsKeysColourInEveryDrawing)
{
    const Drawing drawings[] = {
        {"wave horizontal", [](int t, int l) { return waveFrame(t, l, 0); }},
        {"wave vertical", [](int t, int l) { return waveFrame(t, l, 2); }},
        {"spiral", spiralFrame},
        {"music keyboard", [](int t, int l) { return musicFrame(t, l, 0, 60); }},
        {"music spread", [](int t, int l) { return musicFrame(t, l, 1, 60); }},
        {"music fill", [](int t, int l) { return musicFrame(t, l, 2, 100); }},
        {"flow", flowFrame},
    };
    int checked = 0;
    for (int type : {0, 1, 5, 12}) {
        for (int layout = 0; layout < 4; ++layout) {
            for (const Drawing &d : drawings) {
                SCOPED_TRACE(testing::Message() << "type " << type << " layout " << layout << " " << d.what);
                const QMap<int, Rgb> colours = kept(d.frame(type, layout));
                for (const SharedLed &s : sharedLedSlots(type, layout)) {
                    if (!colours.contains(s.keySlot))
                        continue;
                    ++checked;
                    EXPECT_EQ(colours.value(s.slot), colours.value(s.keySlot))
                        << "slot " << s.slot << " and its key slot " << s.keySlot;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(SharedLeds, GroupsTakeTheSharedSlotBesideItsKeySlotAndNowhereElse)
{
    QVector<QVector<int>> groups = {{1, 40, 2}, {23, 5}, {7}, {40}, {23}};
    placeSharedLeds(groups, 1, 1);
    EXPECT_EQ(groups, (QVector<QVector<int>>{{1, 2}, {23, 40, 5}, {7}, {}, {23, 40}}));
    QVector<QVector<int>> untouched = {{1, 40, 2}, {23, 5}};
    placeSharedLeds(untouched, 1, 0); // no shared slot in the US layout
    EXPECT_EQ(untouched, (QVector<QVector<int>>{{1, 40, 2}, {23, 5}}));
    EXPECT_TRUE(sharedLedSlots(1, 9).isEmpty()); // edge zones
    EXPECT_TRUE(sharedLedSlots(6, 0).isEmpty());
}

/*
 * Animates a marquee in two forms. For the key path, placeSnake fills a ring with one intensity
 * per path step, and computeFrame rotates the ring by one step per call and turns it into colours
 * through the LED lookup of device and layout. placeSnake has to run first, since an empty ring
 * draws nothing. The edge form moves its snakes through two arrays, cur and next, and its launch
 * flag carries a decision from the end of one frame to the start of the next.
 */
#include "lighting/effects/marquee/marquee_effect.h"
#include "core/device_models.h"
#include "core/device_traits.h"

#include "keys/tables/key_table_select.h"

#include <algorithm>
#include <cmath>

namespace kv::effects {
namespace {

// The start shapes of the marquee's paths, by the traits of the path's device.
using kv_catalogue::Trait;
using kv_catalogue::has_trait;
// Fourteen snakes spaced 20 apart start at steps 0, 20 and so on up to 260, so the last one ends
// at step 269 and ten dark steps part two neighbours.
constexpr int kDeskSnakes = 14;
constexpr int kDeskSpacing = 20;
constexpr int kSnakeLength = 10;
constexpr int kUsLayout = 0;

// Series RGB keyboard, US: keys off the path that show a path LED's colour.
struct CopyRow {
    // An LED number as the path lookup returns it, not a path step.
    int from;
    // Unused places hold -1, which the emitting loop skips.
    int to[3];
};
constexpr CopyRow kSeriesUsCopies[] = {
    {0, {104, 105, -1}},    {12, {133, 134, 135}}, {74, {133, 134, 135}}, {26, {132, 131, -1}},
    {77, {132, 131, -1}},   {40, {130, 129, -1}},  {80, {130, 129, -1}},  {53, {128, 127, -1}},
    {73, {126, 125, -1}},   {84, {126, 125, -1}},  {109, {110, -1, -1}},
};

// Level 4 keeps the value and each level below takes off a quarter. Fractions are cut, not
// rounded: 127 at level 2 is 63.5 and gives 63.
int levelled(int value, int level) { return static_cast<int>(std::trunc(value * level * 25 / 100.0)); }

void setStep(QVector<int> &ring, int step, int value)
{
    // The start shapes are written without regard to the ring's length; steps that do not fit a
    // short path are dropped here.
    if (step >= 0 && step < ring.size())
        ring[step] = value;
}

} // namespace

void takeMarqueeColour(RandomSource &random, int &r, int &g, int &b)
{
    const EffectColour c = randomEffectColour(random, 1);
    r = c.r;
    g = c.g;
    b = c.b;
}

void MarqueeEffect::placeSnake(const Settings &s, State &st)
{
    const int n = s.steps > 0 ? s.steps : 0;
    st.ring.fill(0, n);
    if (has_trait(s.device, Trait::LongStrip)) {
        for (int k = 0; k < kDeskSnakes; ++k) {
            for (int i = 0; i < kSnakeLength; ++i)
                setStep(st.ring, k * kDeskSpacing + i, i + 1);
        }
    } else if (has_trait(s.device, Trait::MarqueeDot)) {
        setStep(st.ring, 1, kFull);
    } else if (has_trait(s.device, Trait::MarqueeFromEnd) && s.direction == 1) {
        // Mirrored for direction 1, which moves values towards step 0: with n = 100 the head of 10
        // stands on step 90 and the tail of 1 on step 99, so the head leads.
        for (int i = 0; i < kSnakeLength; ++i)
            setStep(st.ring, n - kSnakeLength + i, kFull - i);
    } else {
        for (int i = 0; i < kSnakeLength; ++i)
            setStep(st.ring, 1 + i, i + 1);
    }
}

void MarqueeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random,
                                 LedFrame &out)
{
    QVector<int> &ring = st.ring;
    const int n = ring.size();
    if (n == 0)
        return;
    // Tested before the rotation, while a head stands on step 0. The state has one colour for the
    // whole ring, so on a long strip all the snakes change together.
    if (s.mode == 1 && ring[0] == kFull)
        takeMarqueeColour(random, st.r, st.g, st.b);
    if (s.direction != 0 && s.direction != 1)
        return;
    if (s.direction == 0) {
        // The value at the end is saved before the shift overwrites it, and closes the ring at the
        // other end.
        const int last = ring[n - 1];
        for (int i = n - 1; i > 0; --i)
            ring[i] = ring[i - 1];
        ring[0] = last;
    } else {
        const int first = ring[0];
        for (int i = 0; i < n - 1; ++i)
            ring[i] = ring[i + 1];
        ring[n - 1] = first;
    }
    // The ring has already moved, so the snake keeps running even while the layout has no path to
    // draw on.
    const kv::keys::IndexLookup path = kv::keys::marqueeLookup(kv_catalogue::key_table_of(s.device), in.keyboardLayout);
    if (!path)
        return;
    const bool copies = kv_catalogue::has_companion_leds(s.device) && in.keyboardLayout == kUsLayout;
    out.leds.reserve(copies ? n * 2 : n);
    auto emitStep = [&](int step) {
        const int v = ring[step];
        // Intensity is applied first and brightness second, each cut to a whole number: 255 at
        // intensity 5 becomes 127 before the level is applied.
        const int r = levelled(static_cast<int>(std::trunc(st.r * v / 10.0)), s.level);
        const int g = levelled(static_cast<int>(std::trunc(st.g * v / 10.0)), s.level);
        const int b = levelled(static_cast<int>(std::trunc(st.b * v / 10.0)), s.level);
        const int led = path(step);
        out.add(led, r, g, b);
        if (!copies)
            return;
        for (const CopyRow &row : kSeriesUsCopies) {
            if (row.from != led)
                continue;
            for (int to : row.to) {
                if (to >= 0)
                    out.add(to, r, g, b);
            }
        }
    };
    if (s.direction == 0) {
        for (int step = n - 1; step >= 0; --step)
            emitStep(step);
    } else {
        for (int step = 0; step < n; ++step)
            emitStep(step);
    }
}

void MarqueeEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &random,
                                     LedFrame &out)
{
    QVector<int> &cur = st.cur;
    QVector<int> &next = st.next;
    const int n = std::min(cur.size(), next.size());
    if (n == 0 || (s.direction != 0 && s.direction != 1))
        return;
    auto emitStep = [&](int step, int value) {
        // Each unit of value is a quarter of the colour: 200 at value 3 gives 150 before the level
        // is applied.
        const int r = levelled(static_cast<int>(std::trunc(st.r * (value * 0.25))), s.level);
        const int g = levelled(static_cast<int>(std::trunc(st.g * (value * 0.25))), s.level);
        const int b = levelled(static_cast<int>(std::trunc(st.b * (value * 0.25))), s.level);
        out.add(kEdgeFirstSlot + step, r, g, b);
    };
    // The step the previous snake's head must reach before the next one
    // enters; a path too short for it has none.
    const bool canLaunch = n > kLaunchStep;
    if (s.direction == 0) {
        if (st.launch) {
            cur[0] = 4;
            st.launch = false;
        }
        for (int j = 0; j < n; ++j) {
            if (cur[j] == 0)
                continue;
            emitStep(j, cur[j]);
            // A value of 1 is the tail. The step behind it has just reached 0 and would be skipped
            // as a zero step, so it is darkened here.
            if (cur[j] == 1 && j > 0)
                emitStep(j - 1, 0);
        }
        // Each value moves one step up and leaves itself less one behind. With 4 on step 5 and 3
        // on step 4, both writes to step 5 give 3, so the snake keeps its shape.
        for (int i = n - 1; i >= 0; --i) {
            if (cur[i] == 0)
                continue;
            if (i + 1 < n)
                next[i + 1] = cur[i];
            next[i] = cur[i] - 1;
        }
        // Both arrays agree after the copy, so the zero steps skipped above hold no stale value in
        // next.
        std::copy(next.cbegin(), next.cbegin() + n, cur.begin());
        // The new head enters step 0 on the next frame, 11 steps behind this one. A new colour
        // also recolours the snake still running.
        if (canLaunch && cur[kLaunchStep] == 4) {
            st.launch = true;
            if (s.mode == 1)
                takeMarqueeColour(random, st.r, st.g, st.b);
        }
        return;
    }
    if (st.launch) {
        cur[n - 1] = 4;
        st.launch = false;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (cur[i] == 0)
            continue;
        emitStep(i, cur[i]);
        // Here the tail's trailing side is the step above. Step n - 1 has none, so step 0 is
        // darkened in its place.
        if (cur[i] == 1)
            emitStep(i == n - 1 ? 0 : i + 1, 0);
    }
    for (int i = 0; i < n; ++i) {
        if (cur[i] == 0)
            continue;
        if (i > 0) {
            next[i - 1] = cur[i];
            next[i] = cur[i] - 1;
        } else {
            next[0] = cur[0] - 1;
        }
    }
    std::copy(next.cbegin(), next.cbegin() + n, cur.begin());
    // Counted from the start at n - 1, this step is ten moves away, so heads run 10 apart in this
    // direction against 11 in the other.
    if (canLaunch && cur[n - kLaunchStep] == 4) {
        st.launch = true;
        if (s.mode == 1)
            takeMarqueeColour(random, st.r, st.g, st.b);
    }
}

} // namespace kv::effects

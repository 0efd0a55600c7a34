/*
 * Starts a drop at a random LED and then moves every drop one step through its rise and fall. A
 * drop is a phase and a colour at the same index of four arrays; phase 0 is dark, values above 40
 * rise and lower ones fall. The main and edge effects share startDrop and advanceDrops, while the
 * pad has its own loop with a faster rise. Position filters move a drop from one LED of a linked
 * group to another, and the drawing step copies its shade back to the rest.
 */
#include "lighting/effects/rain/rain_effect.h"

#include "core/device_models.h"
#include "core/device_traits.h"

#include <cmath>

namespace kv::effects {
namespace {

// Bit n stands for layout n, as layoutBit builds it, so one row can serve several layouts.
constexpr int kUS = 1 << 0, kUK = 1 << 1, kJP = 1 << 2, kKR = 1 << 3, kAll = kUS | kUK | kJP | kKR;

// A range of positions [first, last] that moves to `to`, on the layouts; the
// rows are filed under the type of the LED maps a model draws
// (kv_catalogue::led_maps_of).
struct FilterRow {
    int device; // -1: every device without rows of its own
    int layouts;
    int first;
    int last;
    int to;
};

// The first matching row wins. For device 0, position 110 moves to 109 on kUS but to 0 on kJP.
constexpr FilterRow kFilter[] = {
    {0, kUS, 104, 105, 0},           {0, kUS | kUK | kKR, 110, 110, 109}, {0, kUK | kKR, 106, 107, 0},
    {0, kJP, 109, 110, 0},           {1, kUS, 104, 105, 0},               {1, kAll, 110, 110, 109},
    {5, kUS, 104, 107, 0},           {5, kUS | kUK | kKR, 110, 110, 109}, {5, kUK | kKR, 40, 40, 0},
    {5, kUK | kKR, 106, 109, 0},     {5, kUK | kKR, 114, 114, 0},         {5, kJP, 41, 41, 0},
    {5, kJP, 109, 112, 0},           {5, kJP, 117, 117, 0},               {-1, kAll, 110, 110, 109},
};

// LED `from` of the key area is also shown on `to` (and `to2` when >= 0);
// filed under the LED maps' type as the filter rows are.
struct TwinRow {
    int device;
    int layouts;
    int from;
    int to;
    int to2;
};

// These rows complement the filter: for device 1 on kUS, 104 and 105 move to 0, and a drop on 0 is
// painted on 104 and 105 as well. Pairs such as 125 and 126 are listed both ways because a drop
// can start on either.
constexpr TwinRow kTwins[] = {
    {1, kUS, 0, 104, 105},       {1, kUS, 109, 110, -1},         {1, kUK | kKR, 0, 106, 107},
    {1, kUK | kKR, 111, 112, -1}, {1, kJP, 0, 109, 110},          {1, kJP, 114, 115, -1},
    {1, kAll, 125, 126, -1},      {1, kAll, 126, 125, -1},        {1, kAll, 127, 128, -1},
    {1, kAll, 128, 127, -1},      {1, kAll, 129, 130, -1},        {1, kAll, 130, 129, -1},
    {1, kAll, 131, 132, -1},      {1, kAll, 132, 131, -1},        {1, kAll, 133, 134, -1},
    {1, kAll, 134, 133, -1},      {5, kUS, 0, 104, 105},          {5, kUS, 111, 112, -1},
    {5, kUK, 0, 106, 107},        {5, kUK, 111, 112, -1},         {5, kJP, 0, 106, 107},
    {5, kJP, 116, 117, -1},       {5, kKR, 0, 106, 107},          {5, kKR, 113, 114, -1},
};

// An unknown layout gives 0, which matches no row, so positions stay unfiltered and no twins are
// drawn.
int layoutBit(int layout) { return layout >= 0 && layout < 4 ? 1 << layout : 0; }

bool hasOwnFilterRows(int device)
{
    for (const FilterRow &row : kFilter) {
        if (row.device == device)
            return true;
    }
    return false;
}

// The drop's shown channel: c x f x share / 39, truncated.
int shade(int c, double f, int share) { return static_cast<int>(std::trunc(c * f * share / 39.0)); }

void addShaded(LedFrame &out, int led, const RainDrops &d, int i, double f, int share)
{
    out.add(led, shade(d.r[i], f, share), shade(d.g[i], f, share), shade(d.b[i], f, share));
}

void giveColour(const RainSettingsValues &s, RainDrops &d, int p, RandomSource &random)
{
    takeModeColour(s.mode, s.r, s.g, s.b, d.r[p], d.g[p], d.b[p], random);
}

// Starts today's drop; false when the device has no LEDs (no position is
// computed, so nothing is taken modulo zero).
bool startDrop(const RainSettingsValues &s, RainDrops &d, int layout, RandomSource &random,
               int (*filter)(int, int, int))
{
    const int count = d.size();
    if (count <= 0)
        return false;
    random.reseed();
    // The filter can name an LED that a small device lacks; such a position falls back to 0 before
    // it is used as an index.
    int p = filter(s.device, layout, random.bounded(count));
    if (p < 0 || p >= count)
        p = 0;
    // A drop already running at p starts over with a new colour.
    d.phase[p] = RainEffect::kNewPhase;
    giveColour(s, d, p, random);
    return true;
}

// One step of every drop: rising (phase above 40) or falling; calls
// show(i, share) for each lit LED.
template <class Emit>
void advanceDrops(RainDrops &d, Emit &&show)
{
    // Shares run from 1 to 39. A drop at phase 41 shows share 2 and climbs by one per frame to 39
    // at phase 78; it then jumps to phase 39, which shows full again, and sinks to 0. The shade is
    // emitted before the phase moves.
    for (int i = 0; i < d.size(); ++i) {
        const int q = d.phase[i];
        if (q == 0)
            continue;
        if (q > 40) {
            show(i, q - 39);
            d.phase[i] = q == 78 ? 39 : q + 1;
        } else {
            show(i, q);
            d.phase[i] = q - 1;
        }
    }
}

// Positions 27 and 30 hold no drop of their own; the edge frame paints them from 26 and 29. The
// unused parameters match the filter signature that startDrop expects.
int edgeFilter(int, int, int p)
{
    if (p == 27)
        return 26;
    if (p == 30)
        return 29;
    return p;
}

// Each level adds a quarter: level 2 gives 0.5 and level 4 gives 1.0.
double levelFactor(int level) { return level * 25 / 100.0; }

} // namespace

void RainDrops::reset(int count)
{
    // A negative count becomes 0, so all four arrays end up empty and the frames return early.
    // They have to keep equal sizes, since one index reads them all.
    const int n = count > 0 ? count : 0;
    r.fill(0, n);
    g.fill(0, n);
    b.fill(0, n);
    phase.fill(0, n);
}

int rainPositionFilter(int device, int layout, int p)
{
    const int bit = layoutBit(layout);
    const int maps = kv_catalogue::led_maps_of(device);
    // The -1 rows are a fallback for the whole device, not for single positions: a device with
    // rows of its own never reaches them.
    const int rowsOf = hasOwnFilterRows(maps) ? maps : -1;
    for (const FilterRow &row : kFilter) {
        if (row.device == rowsOf && (row.layouts & bit) && p >= row.first && p <= row.last)
            return row.to;
    }
    return p;
}

void RainEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random, LedFrame &out)
{
    RainDrops &d = st.drops;
    if (!startDrop(s, d, in.keyboardLayout, random, &rainPositionFilter))
        return;
    const double f = levelFactor(s.level);
    const int bit = layoutBit(in.keyboardLayout);
    const int maps = kv_catalogue::led_maps_of(s.device);
    advanceDrops(d, [&](int i, int share) {
        addShaded(out, i, d, i, f, share);
        // Copied by value because the adds below append to the same list and could move its
        // storage. Twins get this finished shade, so they are not scaled twice.
        const LedColour shown = out.leds.constLast();
        for (const TwinRow &twin : kTwins) {
            if (twin.device != maps || !(twin.layouts & bit) || twin.from != i)
                continue;
            out.add(twin.to, shown.r, shown.g, shown.b);
            if (twin.to2 >= 0)
                out.add(twin.to2, shown.r, shown.g, shown.b);
        }
    });
}

void RainEffect::placeFirstDrops(const Settings &s, State &st, RandomSource &random)
{
    RainDrops &d = st.drops;
    const int count = d.size();
    // Positions are drawn with repeats, so a later draw can replace an earlier one and some LEDs
    // stay dark. The random phases spread the drops over different brightnesses. With no LEDs the
    // loop never runs.
    for (int n = 0; n < count; ++n) {
        const int p = random.bounded(count);
        d.phase[p] = random.bounded(kNewPhase);
        giveColour(s, d, p, random);
    }
}

void RainEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random,
                                  LedFrame &out)
{
    RainDrops &d = st.drops;
    if (!startDrop(s, d, in.keyboardLayout, random, &edgeFilter))
        return;
    const double f = levelFactor(s.level);
    advanceDrops(d, [&](int i, int share) {
        addShaded(out, kEdgeFirstSlot + i, d, i, f, share);
        const LedColour shown = out.leds.constLast();
        if (i == 26)
            out.add(kEdgeFirstSlot + 27, shown.r, shown.g, shown.b);
        else if (i == 29)
            out.add(kEdgeFirstSlot + 30, shown.r, shown.g, shown.b);
    });
}

void RainPadEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &random,
                                 LedFrame &out)
{
    RainDrops &d = st.drops;
    const int count = d.size();
    if (count <= 0)
        return;
    random.reseed();
    const int v = random.bounded(count);
    if (kv_catalogue::has_trait(s.device, kv_catalogue::Trait::SlowRain)) {
        // On a SlowRain device a new drop starts on one frame in kSlowRainEvery; the drops already
        // falling still move on every frame.
        if (++st.frameCounter >= kSlowRainEvery) {
            st.frameCounter = 0;
            d.phase[v] = kNewPhase;
        }
    } else {
        d.phase[v] = kNewPhase;
    }
    int p = rainPositionFilter(s.device, in.keyboardLayout, v);
    if (p < 0 || p >= count)
        p = 0;
    if (s.mode == 0) {
        d.r[p] = s.r;
        d.g[p] = s.g;
        // Outside mode 0 a colour is taken only at the starting phase, so a drop keeps it for the
        // rest of its run.
        d.b[p] = s.b;
    } else if (d.phase[p] == kNewPhase) {
        giveColour(s, d, p, random);
    }
    const double f = levelFactor(s.level);
    for (int i = 0; i < count; ++i) {
        const int q = d.phase[i];
        // The rise goes by 2, so a drop from phase 41 passes 77 and lands on 79. Testing for 78 or
        // more catches that, and the fixed share of 39 keeps it from exceeding full brightness.
        if (q >= 78) {
            addShaded(out, i, d, i, f, 39);
            d.phase[i] = 39;
        } else if (q >= 41) {
            addShaded(out, i, d, i, f, q - 39);
            d.phase[i] = q + 2;
        } else if (q >= 1 && q <= 39) {
            addShaded(out, i, d, i, f, q);
            d.phase[i] = q - 1;
        }
    }
}

} // namespace kv::effects

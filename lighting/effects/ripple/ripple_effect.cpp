/*
 * Computes ripple rings as codes moving over two planes of the key grid, one spreading right and
 * one left. A press only flags its key; the next frame lights the key and plants seed codes around
 * it, and each later frame moves the codes one step by the rules in propagate. Any code other than
 * 0 lights its cell, and a cell the ring has left is drawn dark once. The order inside
 * computeFrame matters: draw, shift, propagate, then seed.
 */
#include "lighting/effects/ripple/ripple_effect.h"

#include "keys/tables/key_table_select.h"

#include "core/device_traits.h"

namespace kv::effects {
namespace {

constexpr int kNoKey = 300;
constexpr int kGradientEntries = 23;

// LEDs lit with a key on the series keyboard (device type 1), per layout.
struct Companions {
    int layout;
    int led;
    std::array<int, 3> leds; // -1: none
};
// A key may have several rows: in layout 2 the keys 12 and 79 both light 133, 134 and 135.
constexpr Companions kCompanions[] = {
    {0, 0, {104, 105, -1}},   {0, 12, {133, 134, 135}}, {0, 26, {132, 131, -1}}, {0, 40, {130, 129, -1}},
    {0, 53, {128, 127, -1}},  {0, 73, {126, 125, -1}},  {0, 109, {110, -1, -1}}, {1, 0, {106, 107, -1}},
    {1, 12, {133, 134, 135}}, {1, 26, {132, 131, -1}},  {1, 39, {130, 129, -1}}, {1, 54, {128, 127, 40}},
    {1, 75, {126, 125, -1}},  {1, 111, {112, -1, -1}},  {2, 0, {109, 110, -1}},  {2, 12, {133, 134, 135}},
    {2, 79, {133, 134, 135}}, {2, 27, {132, 131, -1}},  {2, 82, {132, 131, -1}}, {2, 40, {130, 129, -1}},
    {2, 85, {130, 129, -1}},  {2, 55, {128, 127, 41}},  {2, 78, {126, 125, -1}}, {2, 89, {126, 125, -1}},
    {2, 114, {115, -1, -1}},  {3, 0, {106, 107, -1}},   {3, 12, {133, 134, 135}}, {3, 76, {133, 134, 135}},
    {3, 26, {132, 131, -1}},  {3, 79, {132, 131, -1}},  {3, 40, {130, 129, -1}}, {3, 82, {130, 129, -1}},
    {3, 53, {128, 127, -1}},  {3, 75, {126, 125, -1}},  {3, 86, {126, 125, -1}}, {3, 111, {112, -1, -1}},
};

// Seed cells of a press per key row: {row, column offset, code}.
struct Seed {
    int row, offset, code;
};
struct SeedRow {
    std::array<Seed, 7> seeds;
    int count;
};
// Indexed by the row of the press. The offset is added for the right plane and subtracted for the
// left: a press at row 1, column 5 seeds row 1 at columns 6 and 4.
constexpr SeedRow kSeeds[kRippleRows] = {
    {{{{1, 0, 3}, {2, 0, 3}, {3, 0, 4}, {0, 1, 3}, {1, 1, 3}, {2, 1, 3}, {0, 2, 3}}}, 7},
    {{{{0, 0, 3}, {2, 0, 3}, {3, 0, 4}, {1, 1, 3}, {2, 1, 3}}}, 5},
    {{{{1, 0, 3}, {3, 0, 3}, {4, 0, 4}, {2, 1, 3}, {3, 1, 3}}}, 5},
    {{{{1, 0, 3}, {2, 0, 3}, {4, 0, 3}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}}}, 6},
    {{{{3, 0, 3}, {5, 0, 3}, {2, 0, 4}, {3, 1, 3}, {4, 1, 3}}}, 5},
    {{{{3, 0, 3}, {4, 0, 3}, {2, 0, 4}, {3, 1, 3}, {4, 1, 3}, {5, 1, 3}, {5, 2, 3}}}, 7},
};

bool inRow(int r) { return r >= 0 && r < kRippleRows; }
bool inColumn(int c) { return c >= 0 && c < kRippleColumns; }

void set(RipplePlane &p, int r, int c, int code)
{
    // Writes off the grid are dropped, so seeds and rules need no edge checks of their own.
    if (inRow(r) && inColumn(c))
        p[r][c] = code;
}

// One cell's rule in one direction (dir +1 right, -1 left).
void propagate(RipplePlane &cur, int r, int c, int code, int dir)
{
    // Codes 4 to 8 carry the ring to the near edge row and back. From a 4 in row 3, the next
    // frames put 8 in row 4 and 7 in row 5; the 7 turns to 6 and lights rows 4 and 3, the 6 turns
    // to 5 and lights row 4, and the 5 becomes a plain 1.
    const bool upper = r <= 2;
    const int ahead = c + dir;
    const int outward = upper ? -1 : +1; // toward the near top or bottom row
    switch (code) {
    case 1:
        // A front at the last column has no cell ahead and writes nothing, which is how it leaves
        // the grid.
        if (inColumn(ahead)) {
            cur[r][ahead] = 1;
            cur[r][c] = 0;
        }
        break;
    case 3:
        // Widens the ring: from row 2, column 5, going right, it puts a 1 at rows 1, 2 and 3 of
        // column 5 and at row 2, column 6.
        cur[r][c] = 1;
        set(cur, r + 1, c, 1);
        set(cur, r - 1, c, 1);
        set(cur, r, ahead, 1);
        break;
    case 4:
    case 8:
        cur[r][c] = 1;
        set(cur, r + outward, c, code == 4 ? 8 : 7);
        set(cur, r, ahead, 1);
        break;
    case 7:
        cur[r][c] = 6;
        set(cur, r - outward, c, 1);
        set(cur, r - 2 * outward, c, 1);
        break;
    case 6:
        cur[r][c] = 5;
        set(cur, r - outward, c, 1);
        break;
    case 5:
        cur[r][c] = 1;
        break;
    default:
        break;
    }
}

void drawLed(const RippleEffect::Settings &s, int layout, int led, int r, int g, int b, LedFrame &out)
{
    out.add(led, r, g, b);
    if (!kv_catalogue::has_companion_leds(s.device))
        return;
    for (const Companions &c : kCompanions) {
        if (c.layout != layout || c.led != led)
            continue;
        for (int companion : c.leds) {
            if (companion >= 0)
                out.add(companion, r, g, b);
        }
    }
}

// Brightness only, in steps of 20 percent: 255 at level 3 gives 153. A ring does not fade as it
// travels.
int faded(int v, int level) { return static_cast<int>(static_cast<double>(v) * (level * 20) / 100.0); }

} // namespace

void RippleEffect::press(State &st, int row, int column)
{
    if (inRow(row) && inColumn(column))
        st.keys[row][column] = 1;
}

void RippleEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    // The ring colour of this frame.
    int r = s.r, g = s.g, b = s.b;
    if (s.mode == 1) {
        // The step counts up in every mode but wraps to 0 only here, after entry 22.
        if (st.step > kGradientEntries - 1)
            st.step = 0;
        // A table shorter than the step leaves the fixed colour in place for this frame.
        if (st.step < s.gradient.size()) {
            r = s.gradient.r.at(st.step);
            g = s.gradient.g.at(st.step);
            b = s.gradient.b.at(st.step);
        }
    }
    r = faded(r, s.bir);
    g = faded(g, s.bir);
    b = faded(b, s.bir);

    // 1. Light the fronts and the pressed keys, darken what the fronts left.
    const int layout = in.keyboardLayout;
    const kv::keys::CellLookup toKey = kv::keys::rippleToKeyLookup(layout);
    // Without a lookup for the layout nothing is drawn, but the rings below still move on.
    for (int row = 0; row < kRippleRows && toKey; ++row) {
        for (int c = 0; c < kRippleColumns; ++c) {
            const bool lit = st.keys[row][c] || st.right[row][c] || st.left[row][c];
            // The previous planes hold what the last frame lit, so a cell found only there has
            // just been left and is drawn black.
            const bool left = st.previousRight[row][c] || st.previousLeft[row][c];
            if (!lit && !left)
                continue;
            const int led = toKey(row, c);
            if (led == kNoKey)
                continue;
            if (lit)
                drawLed(s, layout, led, r, g, b, out);
            else
                drawLed(s, layout, led, 0, 0, 0, out);
        }
    }
    // 2. Shift.
    st.previousRight = st.right;
    st.previousLeft = st.left;
    // The planes start empty because the rules write only the cells that stay or become lit.
    st.right = RipplePlane{};
    st.left = RipplePlane{};
    // 3. Propagate.
    for (int row = 0; row < kRippleRows; ++row) {
        for (int c = 0; c < kRippleColumns; ++c) {
            // The rules write into the plane being filled, so a later cell can overwrite an
            // earlier one and the scan order is part of the result: right fronts at columns 3 and
            // 4 leave one front, at column 5.
            propagate(st.right, row, c, st.previousRight[row][c], +1);
            propagate(st.left, row, c, st.previousLeft[row][c], -1);
        }
    }
    // 4. Seed the presses.
    for (int row = 0; row < kRippleRows; ++row) {
        for (int c = 0; c < kRippleColumns; ++c) {
            if (st.keys[row][c] != 1)
                continue;
            const SeedRow &seeds = kSeeds[row];
            // Stops at count because the unused entries are all zero: in row 1 they would write
            // code 0 over the seed at row 0, offset 0.
            for (int i = 0; i < seeds.count; ++i) {
                const Seed &seed = seeds.seeds[i];
                set(st.right, seed.row, c + seed.offset, seed.code);
                set(st.left, seed.row, c - seed.offset, seed.code);
            }
            // Cleared so that a press seeds one ring; seeding after the propagation lets the seeds
            // be lit as they stand in the next frame.
            st.keys[row][c] = 0;
        }
    }
    // 5. Next gradient entry.
    ++st.step;
}

} // namespace kv::effects

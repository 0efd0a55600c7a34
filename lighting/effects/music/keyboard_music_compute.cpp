/*
 * Draws sound levels on keyboards from per-layout LED tables. computeFrame checks mode and layout
 * through draws, walks the cells of the mode's table and lets drawCell decide per LED whether to
 * colour it, blacken it or leave it out. Keys come first, then the shared LEDs, then the edge
 * strip the descriptor names. The compute's frame code keeps no counters: each frame follows from
 * its input and the descriptor.
 */
#include "lighting/effects/music/keyboard_music_compute.h"

#include "lighting/effects/maps/shared_leds.h"
#include "lighting/effects/music/keyboard_music_tables.h"

#include <algorithm>

namespace kv::effects {
namespace {

constexpr KeyboardMusicDescriptor kKeyboards[] = {
    {1, MusicEdge::Tarsis, false},
    {5, MusicEdge::None, true},
    {12, MusicEdge::Calder, false},
};

// The edge numbering starts here, so the Tarsis edge ends at LED 174 and the Calder edge at 190.
constexpr int kEdgeFirst = 141;
constexpr int kTarsisEdgeLeds = 34;
constexpr int kCalderEdgeLeds = 50;
constexpr int kEdgeBand = 5;
constexpr int kJpLayout = 2;
constexpr int kGtShiftFrom = 106;

// The Tarsis strips of the fill sub-mode: left and right, each LED lit
// while its band reaches the threshold.
struct StripLed {
    int led;
    int atLeast;
    int slot;
};
// With the ten top pairs on LEDs 147 to 166, the two strips cover the 34 edge LEDs without
// overlap.
constexpr StripLed kLeftStrip[] = {{141, 1, 0}, {142, 15, 1}, {143, 30, 2}, {144, 45, 3}, {145, 60, 4}, {146, 75, 5}};
constexpr StripLed kRightStrip[] = {{174, 1, 0},  {173, 10, 1}, {172, 20, 2}, {171, 40, 3},
                                    {170, 40, 3}, {169, 55, 4}, {168, 85, 5}, {167, 85, 5}};
constexpr int kTopPairs = 10;

class Drawer {
public:
    Drawer(const MusicFrameInput &in, LedFrame &out) : in_(in), out_(out) {}
    // Neither band nor slot is range-checked in this class; callers must pass valid ones.
    int level(int band) const { return in_.levels[band]; }
    void colour(int led, int slot, int scale = 100)
    {
        const ColourSet &c = in_.colours;
        out_.add(led, c.r[slot] * scale / 100, c.g[slot] * scale / 100, c.b[slot] * scale / 100);
    }
    void black(int led) { out_.add(led, 0, 0, 0); }
    void lit(int led, bool on, int slot) { on ? colour(led, slot) : black(led); }

private:
    const MusicFrameInput &in_;
    LedFrame &out_;
};

// The Tarsis GT's numbering of a table LED; false when the GT leaves it out.
bool gtLed(int mode, int layout, int row, int cell, const MusicLed &entry, int &led)
{
    led = entry.led;
    if (row != 0)
        return true;
    // This entry is dropped altogether, so the caller must not use led after a false result.
    if (mode == 0 && layout == kJpLayout && cell == 0 && entry.when == MusicLedWhen::Lit)
        return false;
    // Applies to row 0 alone: two columns of the bar move by two, and in the spread LEDs from 106
    // on do, so 106 becomes 108. The fill keeps the table's numbers.
    if ((mode == 0 && (cell == 9 || cell == 10)) || (mode == 1 && led >= kGtShiftFrom))
        led += 2;
    return true;
}

void drawCell(Drawer &d, const KeyboardMusicTables &t, const MusicCell &cell, bool on, int slot, bool gt, int mode,
              int layout, int row, int index)
{
    // The second bound keeps a cell's range inside the table's LED list.
    for (int i = cell.first; i < cell.first + cell.count && i < t.ledCount; ++i) {
        const MusicLed &entry = t.leds[i];
        int led = entry.led;
        if (gt && !gtLed(mode, layout, row, index, entry, led))
            continue;
        // Always entries are written in both states. Lit entries add nothing while the cell is
        // off, and Dark entries add nothing while it is on, so a cell need not claim an LED it
        // shares.
        if (entry.when == MusicLedWhen::Always)
            d.lit(led, on, slot);
        else if (entry.when == MusicLedWhen::Lit && on)
            d.colour(led, slot);
        else if (entry.when == MusicLedWhen::Dark && !on)
            d.black(led);
    }
}

void scaledEdge(Drawer &d, int count)
{
    const int v = d.level(kEdgeBand);
    // Silence adds no edge LEDs at all, rather than black ones.
    if (v == 0)
        return;
    for (int i = 0; i < count; ++i)
        d.colour(kEdgeFirst + i, 0, v);
}

void tarsisEdge(Drawer &d, int mode)
{
    if (mode == 0) {
        scaledEdge(d, kTarsisEdgeLeds);
    } else if (mode == 1) {
        const int v = d.level(kEdgeBand);
        // Each LED stands for three points: level 50 lights i = 0 to 16. The slot rises about
        // every five LEDs, and the cap is needed from i = 32, where 96 / 16 gives 6.
        for (int i = 0; i < kTarsisEdgeLeds; ++i)
            d.lit(kEdgeFirst + i, 3 * i < v, std::min(5, 3 * i / 16));
    } else {
        for (const StripLed &s : kLeftStrip)
            d.lit(s.led, d.level(0) >= s.atLeast, s.slot);
        for (int j = 0; j < kTopPairs; ++j) {
            // Whole tens count: level 35 lights three pairs, LEDs 154 to 159, and the tenth pair
            // needs 100.
            const bool on = j < d.level(1) / 10;
            d.lit(156 - j, on, 1);
            d.lit(157 + j, on, 1);
        }
        for (const StripLed &s : kRightStrip)
            d.lit(s.led, d.level(2) >= s.atLeast, s.slot);
    }
}

} // namespace

const KeyboardMusicDescriptor *keyboardMusicDescriptor(int type)
{
    for (const KeyboardMusicDescriptor &k : kKeyboards) {
        if (k.type == type)
            return &k;
    }
    return nullptr;
}

bool KeyboardMusicCompute::draws(const MusicFrameInput &in) const
{
    // computeFrame dereferences the layout's tables without a test of its own, so the null check
    // here has to stay.
    return in.mode >= 0 && in.mode <= 2 && keyboardMusicTables(in.inputs.keyboardLayout);
}

void KeyboardMusicCompute::computeFrame(const MusicFrameInput &in, LedFrame &out)
{
    if (!draws(in))
        return;
    const int layout = in.inputs.keyboardLayout;
    const KeyboardMusicTables &t = *keyboardMusicTables(layout);
    const bool gt = keyboard_.gtNumbering;
    Drawer d(in, out);
    if (in.mode == 0) {
        // Each band is a column rising from row 5: level 40 passes the thresholds 0, 17 and 34 and
        // lights rows 5, 4 and 3, but not row 2 at 51. The row is also the colour slot.
        for (int row = kMusicRows - 1; row >= 0; --row) {
            for (int c = 0; c < kMusicColumns; ++c)
                drawCell(d, t, t.keyboard[row][c], d.level(c) > 17 * (5 - row), row, gt, 0, layout, row, c);
        }
    } else if (in.mode == 1) {
        // Here a row shows one band, ten points per position: level 35 lights positions 0 to 3.
        for (int row = 0; row < kMusicRows; ++row) {
            for (int p = 0; p < kMusicSpreadPositions; ++p)
                drawCell(d, t, t.spread[row][p], d.level(row) > 10 * p, row, gt, 1, layout, row, p);
        }
    } else {
        // As in the spread, but with twelve points per position: level 35 lights positions 0 to 2.
        for (int row = 0; row < kMusicRows; ++row) {
            for (int p = 0; p < kMusicFillPositions; ++p)
                drawCell(d, t, t.fill[row][p], d.level(row) > 12 * p, row, gt, 2, layout, row, p);
        }
    }
    paintSharedLeds(out, keyboard_.type, layout);
    if (keyboard_.edge == MusicEdge::Tarsis)
        tarsisEdge(d, in.mode);
    else if (keyboard_.edge == MusicEdge::Calder)
        scaledEdge(d, kCalderEdgeLeds);
}

} // namespace kv::effects

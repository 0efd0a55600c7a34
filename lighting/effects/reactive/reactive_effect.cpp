/*
 * Computes the reactive effect's LED colours from a grid of 6 x 22 cells, each with a colour, a
 * remaining life and an active flag. A press sets the life and the flag and draws the cell; later
 * frames redraw the active cells and count their lives down until they have been drawn dark. The
 * press supplies the colour in modes 0 and 2. In mode 1 it comes from placeCustomised, which has
 * to follow applySettings because that blanks the cells. The mouse and the edge strip each fade as
 * a whole with a single life.
 */
#include "lighting/effects/reactive/reactive_effect.h"

#include "keys/tables/key_table_select.h"

#include "core/device_models.h"
#include "core/device_traits.h"

namespace kv::effects {
namespace {

// The cell-to-key lookup gives this for a cell without a key.
constexpr int kNoKey = 300;
// The key-to-cell lookup gives this for a key without a cell; unpacked it would be row 9, column
// 99, which is off the grid.
constexpr int kNoCell = 999;
constexpr int kUs = 0, kUk = 1, kJp = 2;
// The key count of each layout (US, UK, JP, KR).
constexpr int kKeyCounts[] = {111, 112, 115, 112};

// LEDs lit with a key in the US layout, filed under the type of the LED maps
// a model draws (kv_catalogue::led_maps_of).
struct Companions {
    // Compared with led_maps_of and not with the device type itself, so models that draw the same
    // maps share these rows.
    int device;
    int led;
    std::array<int, 3> leds; // -1: none
};
constexpr Companions kCompanions[] = {
    {1, 0, {104, 105, -1}},  {1, 12, {133, 134, 135}}, {1, 74, {133, 134, 135}}, {1, 26, {132, 131, -1}},
    {1, 77, {132, 131, -1}}, {1, 40, {130, 129, -1}},  {1, 80, {130, 129, -1}},  {1, 53, {128, 127, -1}},
    {1, 73, {126, 125, -1}}, {1, 84, {126, 125, -1}},  {1, 109, {110, -1, -1}},  {5, 0, {104, 105, -1}},
    {5, 109, {110, -1, -1}}, {12, 0, {104, 105, -1}},
};
// The LED that always takes the key's colour, even in customised mode.
constexpr int kKeyColouredCompanion = 110;

// The keyboards: the keyboard group and the oldest keyboard, which has none.
bool servesKeys(int device)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(device);
    // A type without a traits row counts as no keyboard, and drawCell then draws nothing for it.
    return t && (t->group == kv_catalogue::MenuGroup::Keyboard || t->legacyKeyboard);
}
// The oldest keyboard addresses its LEDs by layout.
bool addressesByLayout(int device)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(device);
    return t && t->legacyKeyboard;
}

void drawCell(const ReactiveEffect::Settings &s, const ReactiveEffect::State &st, int cell, int layout, LedFrame &out)
{
    const kv::keys::CellLookup toKey = kv::keys::rippleToKeyLookup(layout);
    if (!toKey || !servesKeys(s.device))
        return;
    // Takes the cell index apart again: cell 80 is row 3, column 14, as 3 x 22 + 14 = 80.
    const int led = toKey(cell / kReactiveColumns, cell % kReactiveColumns);
    if (led == kNoKey)
        return;
    const int life = st.life[cell];
    auto fade = [&](int v) { return reactiveFaded(v, life, kReactiveKeyLife, s.bir); };
    const int r = fade(st.cellR[cell]), g = fade(st.cellG[cell]), b = fade(st.cellB[cell]);
    // On the oldest keyboard one key lights a second LED in two layouts: 54 also lights 40 in UK,
    // 55 also lights 41 in JP.
    if (addressesByLayout(s.device) && ((layout == kUk && led == 54) || (layout == kJp && led == 55)))
        out.add(led == 54 ? 40 : 41, r, g, b);
    out.add(led, r, g, b);
    if (layout != kUs)
        return;
    const int maps = kv_catalogue::led_maps_of(s.device);
    for (const Companions &c : kCompanions) {
        if (c.device != maps || c.led != led)
            continue;
        for (int companion : c.leds) {
            if (companion < 0)
                continue;
            // In mode 1 a companion shows its own customised colour, and the key only lends it the
            // life for the fade.
            if (s.mode == 1 && companion != kKeyColouredCompanion)
                out.add(companion, fade(s.customised.red(companion)), fade(s.customised.green(companion)),
                        fade(s.customised.blue(companion)));
            else
                out.add(companion, r, g, b);
        }
    }
}

void mouseFrame(const ReactiveEffect::Settings &s, ReactiveEffect::State &st, LedFrame &out)
{
    for (int led = 0; led < 2; ++led) {
        const bool own = s.mode == 1;
        const int r = own ? s.customised.red(led) : st.r;
        const int g = own ? s.customised.green(led) : st.g;
        const int b = own ? s.customised.blue(led) : st.b;
        out.add(led, reactiveFaded(r, st.mouseLife, kReactiveKeyLife, s.bir),
                reactiveFaded(g, st.mouseLife, kReactiveKeyLife, s.bir),
                reactiveFaded(b, st.mouseLife, kReactiveKeyLife, s.bir));
    }
    // Counted after drawing and held at 0. The mouse has no active flag, so its frames go on
    // adding both LEDs, dark, once the fade is over.
    if (st.mouseLife > 0)
        --st.mouseLife;
}

} // namespace

int reactiveFaded(int value, int life, int fullLife, int level)
{
    // Level 5 is full brightness. With 255 at life 12 of 25, level 5 gives 122 (from 122.4) and
    // level 3 gives 73 (from 73.44). Working in double puts off the rounding to the end; integer
    // division of life by fullLife would give 0 for every life below full.
    return static_cast<int>(static_cast<double>(value) * life / fullLife * (level * 20) / 100.0);
}

void ReactiveEffect::applySettings(Settings &s, State &st, int device, int mode, int r, int g, int b, int bir,
                                   bool flag)
{
    s.device = device;
    s.mode = mode;
    // Kept twice: key presses in mode 0 copy the colour from the settings, while the mouse draws
    // from the state, where a random press may overwrite it.
    s.r = st.r = r;
    s.g = st.g = g;
    s.b = st.b = b;
    s.bir = bir;
    s.flag = flag;
    st.cellR.fill(0);
    st.cellG.fill(0);
    st.cellB.fill(0);
    // computeFrame skips inactive cells, so key fades under way end here. The lives left over have
    // no effect, because a press sets a full life before the cell is drawn again. The mouse's life
    // also stays, and its fade goes on in the new colour.
    st.active.fill(false);
}

bool reactiveByRegion(int device) { return kv_catalogue::lit_by_region(device); }

void ReactiveEffect::placeCustomised(Settings &s, State &st, const LedColours &colours, int layout)
{
    // Stored ahead of the early returns because the mouse frame and the companion LEDs read their
    // colours from here and not from the cells.
    s.customised = colours;
    // The layout also indexes kKeyCounts, which has four entries, so it must be 0 to 3.
    if (reactiveByRegion(s.device) || layout < 0 || layout > 3)
        return;
    const kv::keys::IndexLookup toCell = kv::keys::keyToRippleLookup(layout);
    if (!toCell)
        return;
    for (int key = 0; key < kKeyCounts[layout]; ++key) {
        const int pos = toCell(key);
        if (pos == kNoCell)
            continue;
        const int row = pos / 100, column = pos % 100;
        // Keeps the cell index below inside the arrays whatever position the table holds.
        if (row < 0 || row >= kReactiveRows || column < 0 || column >= kReactiveColumns)
            continue;
        const int cell = row * kReactiveColumns + column;
        st.cellR[cell] = colours.red(key);
        st.cellG[cell] = colours.green(key);
        st.cellB[cell] = colours.blue(key);
    }
}

void ReactiveEffect::press(const Settings &s, State &st, int row, int column, int layout, RandomSource &random,
                           LedFrame &out)
{
    if (row < 0 || row >= kReactiveRows || column < 0 || column >= kReactiveColumns)
        return;
    const int cell = row * kReactiveColumns + column;
    // Pressing a key that is still fading starts its fade again from full life.
    st.life[cell] = kReactiveKeyLife;
    st.active[cell] = true;
    // Mode 1 has no branch: the cell keeps the colour placeCustomised gave it, or black if none
    // was placed since the last settings.
    if (s.mode == 0) {
        st.cellR[cell] = s.r;
        st.cellG[cell] = s.g;
        st.cellB[cell] = s.b;
    } else if (s.mode == 2) {
        takeRandomColour(random, st.cellR[cell], st.cellG[cell], st.cellB[cell]);
    }
    drawCell(s, st, cell, layout, out);
}

void ReactiveEffect::pressMouse(const Settings &s, State &st, RandomSource &random)
{
    st.mouseLife = kReactiveKeyLife;
    if (s.mode == 2)
        takeRandomColour(random, st.r, st.g, st.b);
}

void ReactiveEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    if (reactiveByRegion(s.device)) {
        mouseFrame(s, st, out);
        return;
    }
    for (int cell = 0; cell < kReactiveCells; ++cell) {
        if (!st.active[cell])
            continue;
        // Drawn first, counted afterwards. Without another press the frames use lives 25 down to
        // 0, and the one at 0 turns the LED dark before the cell goes inactive. Dropping the cell
        // at life 1 would leave out that dark frame.
        drawCell(s, st, cell, in.keyboardLayout, out);
        if (st.life[cell] < 1)
            st.active[cell] = false;
        else
            --st.life[cell];
    }
}

void ReactiveEdgeEffect::press(const Settings &s, State &st, RandomSource &random)
{
    st.life = kReactiveEdgeLife;
    st.active = true;
    if (s.mode == 2)
        takeRandomColour(random, st.r, st.g, st.b);
}

void ReactiveEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &,
                                      LedFrame &out)
{
    // An idle strip adds no LEDs, so the frame is left as it came in.
    if (!st.active)
        return;
    out.leds.reserve(s.ledCount);
    for (int i = 0; i < s.ledCount; ++i) {
        // Customised colours are looked up by the same slot that is lit: a strip of 34 LEDs reads
        // and lights 141 to 174.
        const int slot = kEdgeFirstSlot + i;
        const bool own = s.mode == 1;
        const int r = own ? s.customised.red(slot) : st.r;
        const int g = own ? s.customised.green(slot) : st.g;
        const int b = own ? s.customised.blue(slot) : st.b;
        out.add(slot, reactiveFaded(r, st.life, kReactiveEdgeLife, s.bir),
                reactiveFaded(g, st.life, kReactiveEdgeLife, s.bir), reactiveFaded(b, st.life, kReactiveEdgeLife, s.bir));
    }
    // As with the keys, the strip is drawn once at life 0 before it goes inactive, so a press runs
    // for 40 frames, the last one dark.
    if (st.life < 1)
        st.active = false;
    else
        --st.life;
}

} // namespace kv::effects

#include "lighting/effects/arrow/arrow_effect.h"

#include "core/device_models.h"
#include "keys/tables/key_table_select.h"
#include "lighting/effects/maps/shared_leds.h"

#include <algorithm>
#include <cmath>

namespace kv::effects {
namespace {

constexpr ArrowLayout kLayouts[] = {
    {21, {20, 21, 21, 16, 17, 13}, {true, false, false, false, false, false}}, // US
    {21, {20, 21, 20, 17, 18, 13}, {true, false, true, false, false, false}},  // UK
    {22, {20, 22, 20, 17, 18, 15}, {false, false, false, false, false, false}}, // JP
    {21, {20, 21, 21, 16, 17, 15}, {true, false, false, false, false, false}}, // KR
};

// Keys of the key grid start no right head from column 19 on, in every layout.
constexpr int kKeyRightBound = 20;
// The edge strip: grid column c starts at strip position c + 6.
constexpr int kEdgeOffset = 6;
constexpr int kEdgeCells = 50;

// Stage 2..10: the factor and the gradient entry it shows in mode 1.
constexpr double kStageFactor[11] = {0, 0, 0.5, 0.6, 0.7, 0.7, 0.8, 0.8, 0.9, 0.9, 1};
constexpr int kStageEntry[11] = {0, 0, 16, 14, 12, 10, 8, 6, 4, 2, 0};

// LEDs that show a key's colour too: the side bar of the Tarsis keyboard and
// the keys that span two LEDs; filed under the type of the LED maps a model
// draws (kv_catalogue::led_maps_of).
struct Twins {
    int device;
    int layout;
    int led;
    std::array<int, 3> leds; // -1: none
};
constexpr Twins kTwins[] = {
    {1, 0, 0, {104, 105, -1}},  {1, 0, 12, {133, 134, 135}}, {1, 0, 26, {132, 131, -1}}, {1, 0, 40, {130, 129, -1}},
    {1, 0, 53, {128, 127, -1}}, {1, 0, 73, {126, 125, -1}},  {1, 0, 109, {110, -1, -1}},
    {1, 1, 0, {106, 107, -1}},  {1, 1, 12, {133, 134, 135}}, {1, 1, 26, {132, 131, -1}}, {1, 1, 39, {130, 129, -1}},
    {1, 1, 54, {128, 127, 40}}, {1, 1, 75, {126, 125, -1}},  {1, 1, 111, {112, -1, -1}},
    {1, 2, 0, {109, 110, -1}},  {1, 2, 12, {133, 134, 135}}, {1, 2, 27, {132, 131, -1}}, {1, 2, 40, {130, 129, -1}},
    {1, 2, 55, {128, 127, 40}}, {1, 2, 78, {126, 125, -1}},  {1, 2, 114, {115, -1, -1}},
    {1, 3, 0, {106, 107, -1}},  {1, 3, 12, {133, 134, 135}}, {1, 3, 26, {132, 131, -1}}, {1, 3, 39, {130, 129, -1}},
    {1, 3, 53, {128, 127, 40}}, {1, 3, 75, {126, 125, -1}},  {1, 3, 111, {112, -1, -1}},
    {5, 0, 0, {104, 105, -1}},  {5, 0, 109, {110, -1, -1}},
    {5, 1, 0, {106, 107, -1}},  {5, 1, 54, {40, -1, -1}},    {5, 1, 111, {112, -1, -1}},
    {5, 2, 0, {109, 110, -1}},  {5, 2, 55, {40, -1, -1}},    {5, 2, 114, {115, -1, -1}},
};

int channel(int source, double k, double f) { return static_cast<int>(source * k * f); }

double brightness(const ArrowLook &look) { return look.bir * 25.0 / 100; }

// The stage's colour; false for a stage that shows nothing.
bool stageColour(const ArrowLook &look, int stage, LedColour &c)
{
    if (stage == 1) {
        c.r = c.g = c.b = 0;
        return true;
    }
    if (stage < 2 || stage > 10)
        return false;
    int r = look.r, g = look.g, b = look.b;
    const int entry = kStageEntry[stage];
    if (look.mode == 1 && entry < look.table.size()) {
        r = look.table.r.at(entry);
        g = look.table.g.at(entry);
        b = look.table.b.at(entry);
    }
    const double f = brightness(look);
    const double k = kStageFactor[stage];
    c.r = channel(r, k, f);
    c.g = channel(g, k, f);
    c.b = channel(b, k, f);
    return true;
}

void addKeyLed(const ArrowEffect::Settings &s, int led, int r, int g, int b, LedFrame &out)
{
    out.add(led, r, g, b);
    // A slot that sends another key's LED id shows that key's colour, never
    // the colour of the key it stands beside on the picture.
    const QVector<SharedLed> shared = sharedLedSlots(s.device, s.layout);
    const auto isShared = [&shared](int slot) {
        return std::any_of(shared.begin(), shared.end(), [slot](const SharedLed &l) { return l.slot == slot; });
    };
    const int maps = kv_catalogue::led_maps_of(s.device);
    for (const Twins &t : kTwins) {
        if (t.device != maps || t.layout != s.layout || t.led != led)
            continue;
        for (int twin : t.leds) {
            if (twin >= 0 && !isShared(twin))
                out.add(twin, r, g, b);
        }
    }
    for (const SharedLed &l : shared) {
        if (l.keySlot == led)
            out.add(l.slot, r, g, b);
    }
}

} // namespace

const ArrowLayout *arrowLayout(int layout)
{
    return layout >= 0 && layout < static_cast<int>(std::size(kLayouts)) ? &kLayouts[layout] : nullptr;
}

void ArrowWaves::advance(int width, bool exit)
{
    width = std::clamp(width, 0, kArrowLineCells - 1);
    ArrowLine nextRight{}, nextLeft{};
    // Later writes replace earlier ones: the head copied forward is replaced
    // by the next cell's tail, so the wave moves one cell a frame.
    for (int c = 0; c < width; ++c) {
        const int v = right[c];
        if (v == 0)
            continue;
        if (c == width - 1 && !exit) {
            if (v > 0)
                nextRight[c] = v - 1;
            continue;
        }
        nextRight[c + 1] = v;
        if (c > 0 && v > 0)
            nextRight[c] = v - 1;
    }
    for (int c = width - 1; c >= 0; --c) {
        const int v = left[c];
        if (v == 0)
            continue;
        if (c == 0) {
            nextLeft[0] = v - 1;
            continue;
        }
        nextLeft[c - 1] = v;
        if (v > 0)
            nextLeft[c] = v - 1;
    }
    for (int c = 0; c < kArrowLineCells; ++c)
        shown[c] = std::max(nextRight[c], nextLeft[c]);
    right = nextRight;
    left = nextLeft;
}

void ArrowWaves::seed(int cell, int rightBound)
{
    if (cell < 0 || cell >= kArrowLineCells - 1)
        return;
    right[cell] = 9;
    left[cell] = 9;
    if (cell + 1 < rightBound)
        right[cell + 1] = 10;
    if (cell > 0)
        left[cell - 1] = 10;
}

void ArrowEffect::press(const Settings &s, State &st, int row, int column, LedFrame &now)
{
    const ArrowLayout *layout = arrowLayout(s.layout);
    if (!layout || row < 0 || row >= kArrowRows || column < 0 || column >= layout->columns)
        return;
    st.rows[row].seed(column, kKeyRightBound);
    const kv::keys::CellLookup toLed = kv::keys::arrowToKeyLookup(s.layout);
    if (!toLed || (s.look.mode != 0 && s.look.mode != 1))
        return;
    LedColour c{};
    stageColour(s.look, 10, c);
    addKeyLed(s, toLed(row, column), c.r, c.g, c.b, now);
}

void ArrowEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &, LedFrame &out)
{
    const ArrowLayout *layout = arrowLayout(s.layout);
    const kv::keys::CellLookup toLed = kv::keys::arrowToKeyLookup(s.layout);
    if (!layout || !toLed)
        return;
    for (int row = 0; row < kArrowRows; ++row) {
        const ArrowLine &shown = st.rows[row].shown;
        for (int c = 0; c < layout->widths[row]; ++c) {
            LedColour colour{};
            if (stageColour(s.look, shown[c], colour))
                addKeyLed(s, toLed(row, c), colour.r, colour.g, colour.b, out);
        }
    }
    for (int row = 0; row < kArrowRows; ++row)
        st.rows[row].advance(layout->widths[row], layout->exits[row]);
}

void ArrowEdgeEffect::press(const Settings &s, State &st, int column, LedFrame &now)
{
    const int p = column + kEdgeOffset;
    if (column < 0 || p + 1 >= kEdgeCells)
        return;
    st.strip.seed(p, kEdgeCells);
    // The pressed position shows the fixed colour whatever the mode.
    const double f = brightness(s.look);
    now.add(kEdgeFirstSlot + p, channel(s.look.r, 1, f), channel(s.look.g, 1, f), channel(s.look.b, 1, f));
}

void ArrowEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &, LedFrame &out)
{
    const int n = std::min(s.count, kEdgeCells);
    if (n <= 0)
        return;
    for (int k = 0; k < n; ++k) {
        LedColour colour{};
        if (stageColour(s.look, st.strip.shown[k], colour))
            out.add(kEdgeFirstSlot + k, colour.r, colour.g, colour.b);
    }
    st.strip.advance(n, false);
}

} // namespace kv::effects

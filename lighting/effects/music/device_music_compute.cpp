/*
 * Draws sound levels on devices from tables. The factory looks a type up among the keyboards first
 * and then in kDevices, whose descriptor fixes the LED count, the drawing of each mode and the
 * slot tables. Each frame picks the drawing for its mode and writes through a Painter, which drops
 * LEDs and slots out of range. The cycling drawings advance counters kept in the compute, so the
 * same compute has to serve a device from frame to frame. Several drawings add nothing when their
 * band is silent, which leaves the frame empty rather than black.
 */
#include "lighting/effects/music/device_music_compute.h"

#include "lighting/effects/music/keyboard_music_compute.h"

#include <array>

namespace kv::effects {

struct MusicBarStep {
    int threshold; // lit above
    int slot;
    // Places from count on are zero filler; drawing them would touch LED 0.
    std::array<int, 5> leds;
    int count;
};

namespace {

using D = MusicDrawing;

// Mice: the steps of the bars, in emission order.
constexpr MusicBarStep kTarsisMouseBars[] = {
    {0, 0, {17}, 1},         {10, 1, {7, 8}, 2},  {20, 1, {6, 9}, 2},  {30, 2, {4, 5, 10, 11}, 4},
    {40, 2, {3, 12}, 2},     {50, 3, {2, 13}, 2}, {60, 3, {1, 14}, 2}, {70, 4, {0, 15}, 2},
    {80, 5, {16}, 1},
};
constexpr MusicBarStep kMoravelMouseBars[] = {
    {0, 0, {26, 12, 11, 13}, 4}, {10, 1, {10, 14}, 2}, {20, 1, {9, 15}, 2},          {30, 2, {8, 16}, 2},
    {40, 2, {6, 7, 17, 18}, 4},  {50, 3, {5, 19}, 2},  {60, 3, {4, 20}, 2},          {70, 4, {2, 3, 21, 22}, 4},
    {80, 5, {25, 0, 1, 23, 24}, 5},
};
// Both mouse tables must have exactly this many steps, because the descriptor holds a bare pointer
// without a length.
constexpr int kMouseBarSteps = 9;

// Pads: the slot of each LED in the bar and in the centre drawing.
constexpr int kPadBar[] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
// The lowest slots light first, so the bar grows outward from the LEDs marked 0: LED 4 in the
// first run, with LED 10 and LED 14 following at slot 3.
constexpr int kPadCentre[] = {2, 2, 1, 1, 0, 1, 1, 2, 2, 2, 3, 4, 5, 4, 3};
constexpr int kLongPadBar[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5};
constexpr int kLongPadCentre[] = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
// The bungee: its logo LEDs 10 to 12 take slot 0 in the flood and the
// centre drawing, and slot 3 in the bar.
constexpr int kBungeeBar[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 3, 3, 3};
constexpr int kBungeeCentre[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0, 0};
constexpr int kBungeeFlood[] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 0, 0, 0};

constexpr D kStand[3] = {D::StepCycle, D::RowSpread, D::CentreFill};
constexpr D kMouse[3] = {D::StepCycle, D::MouseBars, D::Flood};
constexpr D kPad[3] = {D::Flood, D::PadBar, D::PadCentre};
constexpr D kDesk[3] = {D::DeskCycle, D::DeskRegions, D::DeskBar};

// Slot tables need at least as many entries as the LED count beside them, since the drawings index
// them by LED with no check of their length.
const MusicDeviceDescriptor kDevices[] = {
    {2, 278, {kDesk[0], kDesk[1], kDesk[2]}},
    {3, 25, {kStand[0], kStand[1], kStand[2]}, 13},
    {4, 15, {kPad[0], kPad[1], kPad[2]}, 0, kPadBar, kPadCentre},
    {6, 18, {kMouse[0], kMouse[1], kMouse[2]}, 0, nullptr, nullptr, nullptr, kTarsisMouseBars},
    // The three-zone pads: the first three LEDs of the small pad's tables.
    {7, 3, {kPad[0], kPad[1], kPad[2]}, 0, kPadBar, kPadCentre},
    {9, 3, {kPad[0], kPad[1], kPad[2]}, 0, kPadBar, kPadCentre},
    {13, 27, {kMouse[0], kMouse[1], kMouse[2]}, 0, nullptr, nullptr, nullptr, kMoravelMouseBars},
    {16, 20, {kStand[0], kStand[1], kStand[2]}, 11},
    {17, 13, {kPad[0], kPad[1], kPad[2]}, 0, kBungeeBar, kBungeeCentre, kBungeeFlood},
    {18, 20, {kPad[0], kPad[1], kPad[2]}, 0, kLongPadBar, kLongPadCentre},
};

// The colour slots of a pad LED are lit above 17 x slot.
constexpr int kPadSlotStep = 17;
// The step cycle shows slots 1..5: the step wraps once it passes 4.
constexpr int kLastCycleStep = 4;
constexpr int kLastBand = 5;
constexpr int kSpreadCentre = 12;
constexpr int kSpreadStep = 8;

class Painter {
public:
    Painter(const MusicFrameInput &in, int leds, LedFrame &out) : in_(in), leds_(leds), out_(out) {}

    // A band outside the levels counts as silent, so callers may pass a counter unchecked.
    int level(int band) const { return band >= 0 && band < static_cast<int>(in_.levels.size()) ? in_.levels[band] : 0; }
    void stored(int led, int slot) { put(led, slot, 100); }
    void scaled(int led, int slot, int level) { put(led, slot, level); }
    void black(int led)
    {
        if (led >= 0 && led < leds_)
            out_.add(led, 0, 0, 0);
    }
    // The comparison is strict: a value equal to the threshold gives black. The LED is written
    // either way, so one lit earlier goes dark when the level falls.
    void litAbove(int led, int slot, int value, int threshold)
    {
        if (value > threshold)
            stored(led, slot);
        else
            black(led);
    }

private:
    void put(int led, int slot, int level)
    {
        // A table or formula may run past the device; such LEDs and slots are dropped here instead
        // of reading outside the colour arrays.
        if (led < 0 || led >= leds_ || slot < 0 || slot > kLastBand)
            return;
        const ColourSet &c = in_.colours;
        out_.add(led, c.r[slot] * level / 100, c.g[slot] * level / 100, c.b[slot] * level / 100);
    }

    const MusicFrameInput &in_;
    const int leds_;
    LedFrame &out_;
};

// A desk region lit from the middle out by its band: pairs of LEDs `down`
// - j / 2 and `up` + j / 2, lit for even j below the band, then black from
// j = band on (an odd band darkens the last lit pair again).
void middleOut(Painter &p, int band, int down, int up)
{
    const int v = p.level(band);
    for (int j = 0; j < v; j += 2) {
        p.stored(down - j / 2, band);
        p.stored(up + j / 2, band);
    }
    for (int j = v; j < 100; j += 2) {
        p.black(down - j / 2);
        p.black(up + j / 2);
    }
}

void deskRegions(Painter &p)
{
    // One silent band among the four suppresses the whole drawing, so this test comes before
    // anything is added.
    for (int band = 0; band < 4; ++band) {
        if (p.level(band) == 0)
            return;
    }
    // Region 0, LEDs 0 to 41.
    const int v0 = p.level(0);
    p.stored(0, 0);
    // LED 0 is lit at any level that gets here and LED 1 from 10 on. From 20 on each further two
    // points add an LED: 30 lights LEDs 2 to 6 and blackens 7 to 41.
    if (v0 < 20) {
        const int lit = v0 < 10 ? 1 : 2;
        if (lit == 2)
            p.stored(1, 0);
        for (int led = lit; led <= 41; ++led)
            p.black(led);
    } else {
        p.stored(1, 0);
        int j = 20;
        for (; j < v0; j += 2)
            p.stored(j / 2 - 8, 0);
        // Starts at v0 itself, so an odd level darkens the last LED lit above: at 31 the loop
        // before lights LED 7 and this one blackens it.
        for (j = v0; j < 100; j += 2)
            p.black(j / 2 - 8);
    }
    // Region 1, LEDs 41 to 140.
    middleOut(p, 1, 90, 91);
    // Region 2, LEDs 179 down to 140.
    const int v2 = p.level(2);
    if (v2 < 20) {
        for (int led = 179; led >= 140; --led)
            p.black(led);
    } else {
        // Runs downward from LED 179: a level of 30 lights 179 to 175 and blackens 174 to 140,
        // while exactly 20 lights none.
        for (int j = 20; j < v2; j += 2)
            p.stored(189 - j / 2, 2);
        for (int j = v2; j < 100; j += 2)
            p.black(189 - j / 2);
    }
    // Region 3, LEDs 180 to 277.
    middleOut(p, 3, 229, 228);
}

// The LEDs of step i of the desk bar.
int deskBarStep(int i, std::array<int, 4> &leds)
{
    // Two arms leave the middle, one upward from 229 and one downward from 228, two LEDs each per
    // step. Step 23 reaches 275 and 276 above, 182 and 181 below.
    if (i <= 23) {
        leds = {229 + 2 * i, 230 + 2 * i, 228 - 2 * i, 227 - 2 * i};
        return 4;
    }
    // The upward arm passes the end of the numbering here, from 277 to 0; later steps continue
    // from LED 1.
    if (i == 24) {
        leds = {277, 0, 180, 179};
        return 4;
    }
    if (i <= 31) {
        leds = {2 * i - 49, 2 * i - 48, 228 - 2 * i, 227 - 2 * i};
        return 4;
    }
    if (i == 32) {
        leds = {15, 164, 163, 0};
        return 3;
    }
    // The upward arm rests at 15 while the downward arm goes on from 162 to 149.
    if (i <= 39) {
        leds = {228 - 2 * i, 227 - 2 * i, 0, 0};
        return 2;
    }
    // One LED per arm from here: 16 and 148 at step 40, 75 and 89 at step 99.
    leds = {i - 24, 188 - i, 0, 0};
    return 2;
}

void deskBar(Painter &p)
{
    const int v = p.level(4);
    if (v == 0)
        return;
    std::array<int, 4> leds{};
    for (int i = 0; i < 100; ++i) {
        const int n = deskBarStep(i, leds);
        // The first n entries alone are valid for this step. Step i is lit when the level exceeds
        // i, so 25 lights steps 0 to 24.
        for (int k = 0; k < n; ++k)
            p.litAbove(leds[k], 0, v, i);
    }
}

} // namespace

// The result points into a static table, so it stays valid for as long as the program runs and may
// be kept by reference.
const MusicDeviceDescriptor *musicDeviceDescriptor(int type)
{
    for (const MusicDeviceDescriptor &d : kDevices) {
        if (d.type == type)
            return &d;
    }
    return nullptr;
}

void DeviceMusicCompute::computeFrame(const MusicFrameInput &in, LedFrame &out)
{
    if (in.mode < 0 || in.mode > 2)
        return;
    const MusicDeviceDescriptor &d = device_;
    Painter p(in, d.leds, out);
    switch (d.drawings[in.mode]) {
    case D::StepCycle:
        // The band of the current step decides whether the cycle moves; the step is then raised
        // and the next band drawn. From step 0 with band 0 sounding, slot 1 appears at the level
        // of band 1. On silence the step stays, so the cycle waits for that band.
        if (step_ > kLastCycleStep)
            step_ = 0;
        if (p.level(step_) == 0)
            return;
        ++step_;
        for (int led = 0; led < d.leds; ++led)
            p.scaled(led, step_, p.level(step_));
        return;
    case D::CentreFill: {
        // The counter moves before the silence test, so a silent band costs one frame and is then
        // passed. Starting at -1 makes band 0 the first.
        if (++centre_ > kLastBand)
            centre_ = 0;
        if (p.level(centre_) == 0)
            return;
        const float v = p.level(centre_) / 17.0f;
        // Height and position are compared in slot units: level 51 gives 3.0, so LED 12 at 2.79 is
        // lit in slot 2 and LED 13 at 3.02 is black.
        for (int led = 0; led < d.leds; ++led) {
            const float t = led / 4.3f;
            if (v >= t)
                p.stored(led, static_cast<int>(t));
            else
                p.black(led);
        }
        return;
    }
    case D::RowSpread:
        if (++row_ > kLastBand)
            row_ = 0;
        if (p.level(row_) == 0)
            return;
        // LEDs past the device's count are left out.
        for (int k = 0; k < d.spread; ++k) {
            // Level 40 lights k = 0 to 4, LEDs 8 to 16; at k = 5 the threshold is 40 and no longer
            // exceeded. For k = 0 both calls write LED 12.
            p.litAbove(kSpreadCentre - k, row_, p.level(row_), kSpreadStep * k);
            p.litAbove(kSpreadCentre + k, row_, p.level(row_), kSpreadStep * k);
        }
        return;
    case D::Flood:
        // There is no silence test: a level of 0 writes black to the LEDs.
        for (int led = 0; led < d.leds; ++led)
            p.scaled(led, d.floodSlots ? d.floodSlots[led] : led % 6, p.level(3));
        return;
    case D::MouseBars:
        for (int s = 0; s < kMouseBarSteps && d.mouseBars; ++s) {
            const MusicBarStep &step = d.mouseBars[s];
            for (int k = 0; k < step.count; ++k)
                p.litAbove(step.leds[k], step.slot, p.level(3), step.threshold);
        }
        return;
    case D::PadBar:
    case D::PadCentre: {
        const int *table = d.drawings[in.mode] == D::PadBar ? d.barSlots : d.centreSlots;
        // Level 51 lights slots 0 to 2, as slot 3 needs more than 51.
        for (int led = 0; led < d.leds && table; ++led)
            p.litAbove(led, table[led], p.level(3), kPadSlotStep * table[led]);
        return;
    }
    case D::DeskCycle:
        if (p.level(5) == 0)
            return;
        // Draws before advancing, unlike the step cycle, so slot 0 takes part; a silent band 5
        // holds the slot.
        for (int led = 0; led < d.leds; ++led)
            p.scaled(led, step_, p.level(5));
        if (++step_ > kLastBand)
            step_ = 0;
        return;
    case D::DeskRegions:
        deskRegions(p);
        return;
    case D::DeskBar:
        deskBar(p);
        return;
    case D::None:
        return;
    }
}

// Callers must handle a null result for a type found in neither table.
std::unique_ptr<MusicCompute> makeDeviceMusicCompute(int type)
{
    if (const KeyboardMusicDescriptor *k = keyboardMusicDescriptor(type))
        return std::make_unique<KeyboardMusicCompute>(*k);
    const MusicDeviceDescriptor *d = musicDeviceDescriptor(type);
    return d ? std::make_unique<DeviceMusicCompute>(*d) : nullptr;
}

} // namespace kv::effects

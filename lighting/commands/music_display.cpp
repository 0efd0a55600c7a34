/*
 * Music displays are built here as tables of steps and painted into an LED frame by one common
 * routine. The builders turn a slot count, and for pads two meters, into steps for three modes;
 * paintMusicFrame picks one level from the array and colours each step's slots. SyncTargetDisplay
 * keeps the mode and colours between calls and passes them to that routine.
 */
#include "lighting/commands/music_display.h"

namespace kv::commands {

MusicColourTable defaultMusicColours()
{
    return {{{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}}};
}

MusicDisplay standMusicDisplay(int drawnSlots)
{
    MusicDisplay d;
    d.levelIndex = 5;
    for (int slot = 0; slot < drawnSlots; ++slot)
        d.modes[0].push_back({{slot}, 0, 0, true});
    for (int i = 0; i < 12; ++i) {
        // Slot 12 + i is the higher of the pair, so testing it covers both. With 20 drawn slots
        // the last pair is (4, 19), at i = 7.
        if (12 + i < drawnSlots)
            d.modes[1].push_back({{11 - i, 12 + i}, 8 * i + 1, i / 2, false});
    }
    // Integer division forms groups of four: slot 9 gets colour 2 from level 48. There are six
    // colours, so drawnSlots must not exceed 24.
    for (int slot = 0; slot < drawnSlots; ++slot)
        d.modes[2].push_back({{slot}, 16 * (slot / 4 + 1), slot / 4, false});
    return d;
}

namespace {

// Keeps the order of the remaining slots. With three LEDs the rising step {2, 3} becomes {2} and
// {4, 5} becomes empty; an empty step stays in the table and paints nothing.
std::vector<int> below(const std::vector<int> &steps, int ledCount)
{
    std::vector<int> out;
    for (int slot : steps) {
        if (slot >= 0 && slot < ledCount)
            out.push_back(slot);
    }
    return out;
}

} // namespace

MusicDisplay meterMusicDisplay(int ledCount, const MeterSteps &rising, const MeterSteps &centred)
{
    MusicDisplay d;
    d.levelIndex = 3;
    for (int slot = 0; slot < ledCount; ++slot)
        d.modes[0].push_back({{slot}, 0, slot % kMusicColours, true});
    for (int k = 0; k < kMusicColours; ++k) {
        d.modes[1].push_back({below(rising[static_cast<std::size_t>(k)], ledCount), 17 * k + 1, k, false});
        d.modes[2].push_back({below(centred[static_cast<std::size_t>(k)], ledCount), 17 * k + 1, k, false});
    }
    return d;
}

const MeterSteps &mousePadRisingMeter()
{
    static const MeterSteps m{{{0, 1}, {2, 3}, {4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}}};
    return m;
}

const MeterSteps &mousePadCentredMeter()
{
    static const MeterSteps m{{{4}, {2, 3, 5, 6}, {0, 1, 7, 8, 9}, {10, 14}, {11, 13}, {12}}};
    return m;
}

void SyncTargetDisplay::fill(LedFrameStore &frame, int r, int g, int b)
{
    for (int slot = 0; slot < frame.size(); ++slot)
        frame.set(slot, r, g, b);
}

// Before the first call the colours are all zero, so a draw until then paints its slots black.
void SyncTargetDisplay::setMusicMode(int mode)
{
    m_mode = mode;
    m_colours = defaultMusicColours();
}

void SyncTargetDisplay::draw(LedFrameStore &frame, const QVector<int> &levels) const
{
    paintMusicFrame(m_music, m_mode, m_colours, levels, frame);
}

// Slots that no step of the mode names keep their previous colour. If a slot is in several steps,
// the last one decides.
void paintMusicFrame(const MusicDisplay &display, int mode, const MusicColourTable &colours,
                     const QVector<int> &levels, LedFrameStore &frame)
{
    if (mode < 0 || mode >= static_cast<int>(display.modes.size()))
        return;
    const int index = display.levelIndex;
    const int level = index >= 0 && index < levels.size() ? levels[index] : 0;
    for (const MusicStep &step : display.modes[static_cast<std::size_t>(mode)]) {
        const auto &c = colours[static_cast<std::size_t>(step.colour)];
        int r = 0, g = 0, b = 0;
        if (step.scaled) {
            // Multiplying before dividing keeps the fraction: 255 * 50 / 100 gives 127, while 50 /
            // 100 alone would be 0 in integers.
            r = c[0] * level / 100;
            g = c[1] * level / 100;
            b = c[2] * level / 100;
        } else if (level >= step.minLevel) {
            r = c[0];
            g = c[1];
            b = c[2];
        }
        for (int slot : step.frameSlots)
            frame.set(slot, r, g, b);
    }
}

} // namespace kv::commands

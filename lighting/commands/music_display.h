#pragma once
// The music display and sync colours of the sync targets (headset stands,
// USB mouse pads, bungee, the extended pad), drawn from the model's music
// table into its LED frame.
//
// Threads: the display is used from the thread of the page's relays; it
// only writes the frame, which has its own lock.
#include "lighting/commands/led_frame_store.h"

#include <QVector>

#include <array>
#include <vector>

namespace kv::commands {

// One step of a music mode: its frame slots get the table colour
// `colour` once the level reaches minLevel, else black; a scaled step gets
// the colour times level / 100 at every level.
struct MusicStep {
    std::vector<int> frameSlots;
    int minLevel;
    int colour;
    bool scaled;
};

struct MusicDisplay {
    int levelIndex = 0;                       // the element of the level array read
    std::array<std::vector<MusicStep>, 3> modes; // modes 0, 1, 2; others draw nothing
};

// The six colours of the music display after setMusicMode.
constexpr int kMusicColours = 6;
using MusicColourTable = std::array<std::array<int, 3>, kMusicColours>;
MusicColourTable defaultMusicColours();

// The stands' display over `drawnSlots` slots (level element 5): mode 0 every
// slot in colour 0 scaled; mode 1 the pairs (11 - i, 12 + i) in colour i / 2
// from level 8 i + 1, a pair reaching past the drawn slots left out whole;
// mode 2 slot i in colour i / 4 from level 16 (i / 4 + 1).
MusicDisplay standMusicDisplay(int drawnSlots);

// The pads' and bungee's display over `ledCount` slots (level element 3):
// mode 0 slot i in colour i mod 6 scaled; modes 1 and 2 the two meters, step
// k lighting its slots in colour k once the level exceeds 17 k. Meter slots
// from ledCount on are left out.
using MeterSteps = std::array<std::vector<int>, 6>;
MusicDisplay meterMusicDisplay(int ledCount, const MeterSteps &rising, const MeterSteps &centred);

// The first-series pad's two meters; the three-zone pads use them on slots 0..2.
const MeterSteps &mousePadRisingMeter();
const MeterSteps &mousePadCentredMeter();

// Paints one music frame of `mode` from the level array (an array too short
// for the display's element reads as level 0); a mode the display lacks
// paints nothing.
void paintMusicFrame(const MusicDisplay &display, int mode, const MusicColourTable &colours,
                     const QVector<int> &levels, LedFrameStore &frame);

// The stored music mode and colours of one device, and its drawing.
class SyncTargetDisplay {
public:
    explicit SyncTargetDisplay(const MusicDisplay &music) : m_music(music) {}

    // One colour in every slot.
    static void fill(LedFrameStore &frame, int r, int g, int b);
    // Stores the mode and restores the six default music colours.
    void setMusicMode(int mode);
    // Draws one step of the stored mode; a level array too short for the
    // model's element reads as level 0.
    void draw(LedFrameStore &frame, const QVector<int> &levels) const;

    int mode() const { return m_mode; }
    MusicColourTable colours() const { return m_colours; }

private:
    const MusicDisplay &m_music;
    int m_mode = 0;
    MusicColourTable m_colours{};
};

} // namespace kv::commands

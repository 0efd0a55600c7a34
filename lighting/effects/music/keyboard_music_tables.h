// The LED tables of the keyboards' Sound Control drawings, one set per
// keyboard layout (0 US, 1 UK, 2 JP, 3 KR), shared by the Tarsis and Calder
// keyboards; the Tarsis GT applies its differences when it reads them.
//
// Keyboard sub-mode: 6 rows x 11 columns, column c follows band c. Spread
// sub-mode: 6 rows x positions p0..p9 from the middle of the row outward.
// Fill sub-mode: 6 rows x positions 0..20 from the left end. A cell lists
// the LEDs it writes in order; some are written only while the cell is lit,
// some only while it is dark.
#pragma once

namespace kv::effects {

constexpr int kMusicRows = 6;
constexpr int kMusicColumns = 11;
constexpr int kMusicSpreadPositions = 10;
constexpr int kMusicFillPositions = 21;

enum class MusicLedWhen : unsigned char { Always, Lit, Dark };

struct MusicLed {
    int led;
    MusicLedWhen when;
};

// A run of the layout's LED list.
struct MusicCell {
    int first;
    int count;
};

struct KeyboardMusicTables {
    const MusicLed *leds;
    int ledCount;
    const MusicCell (*keyboard)[kMusicColumns];
    const MusicCell (*spread)[kMusicSpreadPositions];
    const MusicCell (*fill)[kMusicFillPositions];
};

// The tables of a layout, or null outside 0..3.
const KeyboardMusicTables *keyboardMusicTables(int layout);

} // namespace kv::effects

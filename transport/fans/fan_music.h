#pragma once
// The music gradient shared by the fan controllers, the power-supply ring and
// the older library's mice, and the music frames of the 12-LED devices (a
// `wirra` port and the power-supply ring).
#include <array>

namespace kv::fans {

constexpr int kGradientEntries = 13;
constexpr int kTwelveLeds = 12;

// Red through yellow to green; blue stays dark. Brightness 1.0 everywhere.
constexpr std::array<int, kGradientEntries> kMusicGradientRed = {
    255, 255, 255, 255, 255, 255, 255, 213, 170, 128, 85, 43, 0};
constexpr std::array<int, kGradientEntries> kMusicGradientGreen = {
    0, 43, 85, 128, 170, 213, 255, 255, 255, 255, 255, 255, 255};
constexpr std::array<int, kGradientEntries> kMusicGradientBlue = {};

struct LedColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const LedColour &other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// A colour table with a brightness factor (0.0..1.0) per entry, as a 12-LED
// device holds its music template.
struct MusicTable {
    std::array<int, kGradientEntries> red{};
    std::array<int, kGradientEntries> green{};
    std::array<int, kGradientEntries> blue{};
    std::array<float, kGradientEntries> brightness{};
};

// The gradient with brightness 1.0 on every entry.
MusicTable musicGradientTable();

using TwelveLedFrame = std::array<LedColour, kTwelveLeds>;

// One music frame of a 12-LED device: type 0 all LEDs at the level, 1 meter,
// 2 pair over a dim ring, 3 centre bar; any other type is dark. Single-precision
// arithmetic, cut toward zero.
TwelveLedFrame twelveLedMusicFrame(int type, int level, const MusicTable &table);

} // namespace kv::fans

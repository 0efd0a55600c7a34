#include "transport/fans/fan_music.h"

namespace kv::fans {

namespace {

// The level at which LED k of the meter is full, and the lower bound of band k
// of the pair frame: 100 k / 12, cut.
constexpr std::array<int, kTwelveLeds> kLevelSteps = {0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91};

// The centre bar grows from LED 5 outward: from level `from` LED `led` shows
// gradient entry `entry` at the level.
struct CentreBarStep {
    int from;
    int led;
    int entry;
};
constexpr CentreBarStep kCentreBar[] = {
    {1, 5, 6},   {16, 4, 5},  {16, 6, 7},  {31, 3, 4}, {31, 7, 8},  {46, 2, 3},
    {46, 8, 9},  {61, 1, 2},  {61, 9, 10}, {76, 0, 1}, {76, 10, 11}, {91, 11, 12},
};

int cut(float value)
{
    return static_cast<int>(value);
}

// Each channel x brightness x level / 100.
LedColour full(const MusicTable &t, int e, int level)
{
    const float d = t.brightness[e];
    const float l = float(level);
    return {cut(float(t.red[e]) * d * l / 100.0f), cut(float(t.green[e]) * d * l / 100.0f),
            cut(float(t.blue[e]) * d * l / 100.0f)};
}

// Each channel x brightness.
LedColour plain(const MusicTable &t, int e)
{
    const float d = t.brightness[e];
    return {cut(float(t.red[e]) * d), cut(float(t.green[e]) * d), cut(float(t.blue[e]) * d)};
}

// A tenth of the plain colour, cut only at the end.
LedColour dim(const MusicTable &t, int e)
{
    const float d = t.brightness[e];
    return {cut(float(t.red[e]) * d / 10.0f), cut(float(t.green[e]) * d / 10.0f),
            cut(float(t.blue[e]) * d / 10.0f)};
}

void meter(TwelveLedFrame &leds, int level, const MusicTable &t)
{
    if (level < 0 || level > 99)
        return;
    leds[0] = full(t, 0, level);
    for (int k = 1; k < kTwelveLeds; ++k) {
        if (level >= kLevelSteps[k]) {
            leds[k] = full(t, k, level);
        } else {
            leds[k] = dim(t, k);
            break;
        }
    }
}

void pair(TwelveLedFrame &leds, int level, const MusicTable &t)
{
    for (int k = 0; k < kTwelveLeds; ++k)
        leds[k] = dim(t, k);
    if (level < 0 || level > 100)
        return;
    int band = 0;
    for (int k = 0; k < kTwelveLeds; ++k)
        if (level >= kLevelSteps[k])
            band = k;
    const int first = band % 6;
    leds[first] = plain(t, first);
    leds[first + 6] = plain(t, first + 6);
}

void centreBar(TwelveLedFrame &leds, int level, const MusicTable &t)
{
    if (level < 1 || level > 99)
        return;
    for (const CentreBarStep &step : kCentreBar)
        if (level >= step.from)
            leds[step.led] = full(t, step.entry, level);
}

} // namespace

MusicTable musicGradientTable()
{
    MusicTable table;
    table.red = kMusicGradientRed;
    table.green = kMusicGradientGreen;
    table.blue = kMusicGradientBlue;
    table.brightness.fill(1.0f);
    return table;
}

TwelveLedFrame twelveLedMusicFrame(int type, int level, const MusicTable &table)
{
    TwelveLedFrame leds{};
    switch (type) {
    case 0:
        for (int k = 0; k < kTwelveLeds; ++k)
            leds[k] = full(table, k, level);
        break;
    case 1:
        meter(leds, level, table);
        break;
    case 2:
        pair(leds, level, table);
        break;
    case 3:
        centreBar(leds, level, table);
        break;
    default:
        break;
    }
    return leds;
}

} // namespace kv::fans

// Values that travel from a frame computer to its controller and on to a
// device command object. Only values cross threads: a frame is a QVector of
// colours, implicitly shared, never a pointer into somebody's array.
#pragma once

#include <QMetaType>
#include <algorithm>
#include <QVector>

#include <array>

namespace kv::effects {

// Zones of an effect: the main LEDs of a device and, on the two keyboards with
// an edge strip, the edge LEDs (frame slots from 141).
enum class EffectZone : int { Main = 0, Edge = 1 };
constexpr int kZoneCount = 2;

// First frame slot of the edge LEDs on the keyboards of device types 1 and 12.
constexpr int kEdgeFirstSlot = 141;

// The fan ring of a sync target: 12 LED colours and 11 brightness factors.
constexpr int kFanRingLeds = 12;
constexpr int kFanRingFactors = 11;

struct LedColour {
    int led;
    int r;
    int g;
    int b;
};

inline bool operator==(const LedColour &a, const LedColour &b)
{
    return a.led == b.led && a.r == b.r && a.g == b.g && a.b == b.b;
}

// One computed frame: the LEDs it lights, in emission order, and optionally
// one colour for all fan LEDs or a whole fan-ring frame (sent before the
// LEDs). The fan-ring frame is a copy: a receiver never sees it refilled.
struct LedFrame {
    QVector<LedColour> leds;
    bool hasFan = false;
    int fanR = 0;
    int fanG = 0;
    int fanB = 0;
    bool hasFanFrame = false;
    QVector<int> fanFrameR;
    QVector<int> fanFrameG;
    QVector<int> fanFrameB;
    QVector<float> fanFactors;
    // The eleven sound levels of a music frame, for the fans (sub-mode too).
    bool hasMusicLevels = false;
    int musicMode = 0;
    QVector<int> musicLevels;
    EffectZone zone = EffectZone::Main;
    quint64 generation = 0;

    void add(int led, int r, int g, int b) { leds.append(LedColour{led, r, g, b}); }
    void setFan(int r, int g, int b)
    {
        hasFan = true;
        fanR = r;
        fanG = g;
        fanB = b;
    }
    // The ring's colours with every factor 1.0.
    void setFanFrame(const std::array<int, kFanRingLeds> &r, const std::array<int, kFanRingLeds> &g,
                     const std::array<int, kFanRingLeds> &b)
    {
        hasFanFrame = true;
        fanFrameR = QVector<int>(r.begin(), r.end());
        fanFrameG = QVector<int>(g.begin(), g.end());
        fanFrameB = QVector<int>(b.begin(), b.end());
        fanFactors = QVector<float>(kFanRingFactors, 1.0f);
    }
};

// Per-LED colours handed in by the lighting control page, copied by value.
// Entries past the end read as black, so a short array never reads outside
// its storage.
struct LedColours {
    QVector<int> r;
    QVector<int> g;
    QVector<int> b;

    int size() const { return std::min(r.size(), std::min(g.size(), b.size())); }
    bool isEmpty() const { return size() == 0; }
    int red(int i) const { return i >= 0 && i < size() ? r.at(i) : 0; }
    int green(int i) const { return i >= 0 && i < size() ? g.at(i) : 0; }
    int blue(int i) const { return i >= 0 && i < size() ? b.at(i) : 0; }
    bool isBlack(int i) const { return red(i) == 0 && green(i) == 0 && blue(i) == 0; }

    static LedColours filled(int count, int red, int green, int blue);
};

// One LED of a frame as the device's picture shows it.
struct PictureColour {
    int slot;
    int r;
    int g;
    int b;
};

// The picture colours of one sent frame, in send order: handed to the page as
// one value per frame rather than one signal per LED.
struct PictureFrame {
    QVector<PictureColour> leds;
};

// A channel value at a brightness level 0..4: value x level x 20 / 100,
// truncated (level 4 turns 255 into 204).
constexpr int levelScaled(int value, int level) { return value * level * 20 / 100; }

// What a frame reads of the process at the moment it starts.
struct FrameInputs {
    bool syncAnyActive = false;
    int keyboardLayout = 0;
    int cpuTemperature = 0; // degrees Celsius, as last read
};

// Registers the queued-connection types once; called by the controllers.
void registerEffectTypes();

} // namespace kv::effects

Q_DECLARE_METATYPE(kv::effects::LedFrame)
Q_DECLARE_METATYPE(kv::effects::LedColours)
Q_DECLARE_METATYPE(kv::effects::PictureFrame)

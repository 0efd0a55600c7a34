#pragma once
// How the hub's one apply path runs the effect of a mode id: what its saved
// record keeps, and the few facts in which effects of the same shape differ.
// The effect itself (its zone, settings type, start and stop, period) is its
// effect row (lighting/effects/framework/effect_rows.h); the types that take
// it are the effect sets (key area) and the edge types (edge).
//
// An effect applied this way: the zone stopped by its rows, what the zone
// shows first, one set call of the stored settings, the call the run names
// after it, then its start (brightness on, or always where the run says so)
// or its stop and a blank zone (brightness off), then its records written.
#include <cstddef>

namespace kv::pages {

// The fields of the stored settings its record keeps (the others are 0; the
// colour is the type's lighting colour unless kept, the speed and brightness
// the stored ones unless fixed at 4 for an effect that has neither).
enum Kept : unsigned {
    kKeptNone = 0, kKeptMode = 1, kKeptMode2 = 2, kKeptPattern = 4, kKeptSync = 8,
    kKeptColour = 16, kFixedLevels = 32
};
// When the stored colour becomes the page's current colour.
enum class TakesColour { Never, WhenOn, ModeZero, WhenCurrent };

// The call after the set: the settings alternative `settings` at mode `mode`
// (kAnyMode: at every mode), `otherwise` at the other modes. Alternative 0
// (the start's period) is no call. Per-LED and sound-control colours go as a
// colours call, the customised colours saved after it; the others as a set.
inline constexpr int kAnyMode = -1;
struct ThenCall {
    std::size_t settings;
    int mode;
    std::size_t otherwise;
};
// What the key area shows before the set: nothing, black (device and
// picture), blue on the device with a black picture, or black on the device
// with the picture as it is.
enum class Before { Nothing, Blank, Blue, DeviceBlank };
// When the start is sent: brightness on, or whatever the brightness (then
// with no stop), with the zone blanked after it.
enum class Starts { WhenOn, Always, AlwaysThenBlank };
// The records an apply writes: its own; its own and the edge's record of the
// edge's static settings (an effect that takes both zones); those and the
// sound-control colours; none.
enum class Records { Own, WithEdge, WithEdgeAndMusic, None };
// What the apply stops besides the zone the mode id belongs to: nothing, the
// edge (an effect that takes both zones), or the key area and the edge.
enum class AlsoStops { Nothing, Edge, BothZones };

// What an apply does besides the set and the start of a timed effect (the
// value-initialised one: nothing more).
struct RunExtras {
    ThenCall then;        // the call after the set
    Before before;        // what the key area shows before the set
    Starts starts;        // when the start is sent
    bool arms;            // brightness on: a key press in the zone runs the effect
    bool keyboardsSet;    // the set reaches the keyboards only (the fan link is theirs)
    Records records;
    AlsoStops alsoStops;
    // The current keyboard's pending single-LED entries go out as a report
    // before and after the apply (its send flag off, then on): the snake
    // marquee starts from no half-filled report and leaves none behind.
    bool flushesReports;
};

struct EffectRun {
    int modeId;
    unsigned kept;       // Kept bits
    bool regions;        // key area: the record goes to the mouse region(s)
    bool blankWhenOn;    // brightness on: the zone is blanked before the start
    bool stopsWhenOff;   // brightness off: the effect's stop is sent
    bool stopThenBlank;  // brightness off: stop first, then blank (else blank first)
    bool clearsSync;     // after its stop the edge keyboards clear their sync targets
    bool timedStart;     // the start carries the row's period
    TakesColour colour;
    RunExtras extras;
};

// The run of a mode id, or null when the id applies otherwise.
const EffectRun *effect_run(int modeId);

} // namespace kv::pages

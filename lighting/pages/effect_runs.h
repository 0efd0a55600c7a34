#pragma once
// How the hub's one apply path runs the effect of a mode id: what its saved
// record keeps, and the few facts in which effects of the same shape differ.
// The effect itself (its zone, settings type, start and stop, period) is its
// effect row (lighting/effects/framework/effect_rows.h); the types that take
// it are the effect sets (key area) and the edge types (edge).
//
// An effect applied this way: the zone stopped by its rows, what the key area
// shows first, one set call of the stored settings, its own step, its
// customised colours and the call after the set where its run names them,
// then its start (brightness on) or its stop and a blank zone (brightness
// off), then its records written.
#include <cstddef>

namespace kv::effects {
struct EffectRow;
}

namespace kv::pages {

class light_control_view;
class light_cmd_port;
struct EffectRecord;

// The fields of the stored settings its record keeps (the others are 0).
enum Kept : unsigned { kKeptNone = 0, kKeptMode = 1, kKeptMode2 = 2, kKeptPattern = 4, kKeptSync = 8 };
// When the stored colour becomes the page's current colour: never, at
// brightness on, in mode 0 (these after the start), or first of all when the
// type is the current one.
enum class TakesColour { Never, WhenOn, ModeZero, WhenCurrent };
// What brightness off leaves dark: the zone (device and picture), the
// picture only, or nothing.
enum class OffBlank { Zone, Picture, None };
// The colour its record keeps: the type's lighting colour, the stored
// settings' colour, or the stored one except on the mice (their type's).
enum class RecordColour { Type, Stored, StoredButMice };
// Which types take the customised colours in their per-region form.
enum class ColoursByRegion { Never, RegionColourTypes, Mice };

// The customised colours the run sends as its second call (copies of the
// type's), when the stored mode is `mode`; they are saved afterwards.
struct CustomisedStep {
    int mode = -1;  // -1: none
    bool blankFirst = false;  // the zone's LEDs go black first
    bool withBir = false;     // the colours carry the stored brightness
    bool applied = false;     // the customised apply (key area or edge) shows them
    ColoursByRegion byRegion = ColoursByRegion::Never;
};

struct EffectRun;

// What a run's own step works on.
struct RunStep {
    light_control_view &hub;
    int type;
    int current;  // the shown device type
    const kv::effects::EffectRow &row;
    const EffectRun &run;
    EffectRecord &stored;
    light_cmd_port *cmd;  // null: the type has no command object or does not light the zone
    bool savesColours = true;  // the customised colours are saved after their call
};
using RunHook = void (*)(RunStep &step);

// A step of the effect's own after its set call, in one stored mode.
struct OwnStep {
    int mode = -1;  // -1: none
    RunHook run = nullptr;
};

// The call after the set: the settings alternative `settings` at mode `mode`
// (kAnyMode: at every mode), `otherwise` at the other modes. Alternative 0
// (the start's period) is no call. The sound-control colours go as a colours
// call, the others as a set.
inline constexpr int kAnyMode = -1;
struct ThenCall {
    std::size_t settings = 0;
    int mode = 0;
    std::size_t otherwise = 0;
};
// What the key area shows before the set: nothing, black (device and
// picture), blue on the device with a black picture, or black on the device
// with the picture as it is.
enum class Before { Nothing, Blank, Blue, DeviceBlank };
// The records an apply writes: its own; its own and the edge's record of the
// edge's static settings (an effect that takes both zones); those and the
// sound-control colours; none.
enum class Records { Own, WithEdge, WithEdgeAndMusic, None };
// Whether the records also hold the edge's: an effect that takes both zones
// writes its own mode id into the edge's record too.
constexpr bool records_edge_too(Records r) { return r == Records::WithEdge || r == Records::WithEdgeAndMusic; }
// What the apply stops besides the zone the mode id belongs to: nothing, the
// edge (an effect that takes both zones), or the key area and the edge.
enum class AlsoStops { Nothing, Edge, BothZones };

// What an apply does besides (the value-initialised one: nothing more).
struct RunExtras {
    ThenCall then{};                       // the call after the set
    Before before = Before::Nothing;       // what the key area shows before the set
    bool blankAfter = false;               // the zone is blanked after the start or stop
    bool arms = false;                     // brightness on: a key press in the zone runs the effect
    bool keyboardsSet = false;             // the set reaches the keyboards only (the fan link is theirs)
    int recordBir = -1;                    // the brightness its record says (-1: the stored one)
    Records records = Records::Own;
    AlsoStops alsoStops = AlsoStops::Nothing;
    // The current keyboard's pending single-LED entries go out as a report
    // before and after the apply (its send flag off, then on): the snake
    // marquee starts from no half-filled report and leaves none behind.
    bool flushesReports = false;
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
    bool sets = true;    // the stored settings go out as one set call
    OwnStep own{};
    CustomisedStep customised{};
    OffBlank offBlank = OffBlank::Zone;
    bool startsWhenOff = false;  // brightness off: started all the same
    int modeStarts = -1;         // in this stored mode it starts before the brightness step too
    int recordSpeed = -1;        // the speed its record says (-1: the stored speed)
    RecordColour recordColour = RecordColour::Type;
    RunExtras extras{};
};

// The run of a mode id, or null when the id applies otherwise.
const EffectRun *effect_run(int modeId);

// The own steps of the runs (effect_run_steps.cpp).
namespace run_steps {
// The static colour of the key area in full, on the picture and the fan.
void static_colour(RunStep &step);
// The static colour of the edge in full, on the edge of the shown picture.
void static_edge_colour(RunStep &step);
// The character edition's pulse preset: painted into the customised colours
// of a skinned type, which then pulse as customised (unsaved).
void pulse_preset(RunStep &step);
} // namespace run_steps

} // namespace kv::pages

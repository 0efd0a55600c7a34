#pragma once
// How the hub's one apply path runs the effect of a mode id: what its saved
// record keeps, and the few facts in which effects of the same shape differ.
// The runs are the `.applies` of the mode ids' rows (effect_bindings.cpp).
// The effect itself (its zone, settings type, start and stop, period) is its
// effect row (lighting/effects/framework/effect_rows.h); the types that take
// it are the effect sets (key area) and the edge types (edge).
//
// An effect applied this way: the zone stopped by its rows, what the key area
// shows first, one set call of the stored settings, its own step, its
// customised colours and the call after the set where its run names them,
// then its start (brightness on) or its stop and a blank zone (brightness
// off), then its records written.
#include "core/flag_set.h"

#include <cstddef>

namespace kv::effects {
struct EffectRow;
}

namespace kv::pages {

class effect_session;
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

// How the customised colours go out: the zone's LEDs black first, the
// colours carrying the stored brightness, the customised apply (key area or
// edge) showing them.
enum class ColoursFlag { BlankFirst, WithBir, Applied, Count };
using ColoursFlags = kv::FlagSet<ColoursFlag, int(ColoursFlag::Count)>;
inline constexpr ColoursFlags kBlankFirst{ColoursFlag::BlankFirst};
inline constexpr ColoursFlags kWithBir{ColoursFlag::WithBir};
inline constexpr ColoursFlags kApplied{ColoursFlag::Applied};

// The customised colours the run sends as its second call (copies of the
// type's), when the stored mode is `mode`; they are saved afterwards.
struct CustomisedStep {
    int mode = -1;  // -1: none
    ColoursFlags flags{};
    ColoursByRegion byRegion = ColoursByRegion::Never;

    constexpr bool has(ColoursFlag f) const { return flags.has(f); }
};

struct EffectRun;

// What a run's own step works on.
struct RunStep {
    effect_session &session;
    int type;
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

// The yes-or-no facts of a run, each by its name.
enum class RunFlag {
    Regions,         // key area: the record goes to the mouse region(s)
    BlankWhenOn,     // brightness on: the zone is blanked before the start
    StopsWhenOff,    // brightness off: the effect's stop is sent
    StopThenBlank,   // brightness off: stop first, then blank (else blank first)
    ClearsSync,      // after its stop the edge keyboards clear their sync targets
    TimedStart,      // the start carries the row's period
    NoSetCall,       // the stored settings do not go out as a set call (its own step paints)
    StartsWhenOff,   // brightness off: started all the same
    BlankAfter,      // the zone is blanked after the start or stop
    Arms,            // brightness on: a key press in the zone runs the effect
    KeyboardsSet,    // the set reaches the keyboards only (the fan link is theirs)
    // The current keyboard's pending single-LED entries go out as a report
    // before and after the apply (its send flag off, then on): the snake
    // marquee starts from no half-filled report and leaves none behind.
    FlushesReports,
    Count
};
using RunFlags = kv::FlagSet<RunFlag, int(RunFlag::Count)>;
inline constexpr RunFlags kNoRunFlags{};
inline constexpr RunFlags kRegions{RunFlag::Regions};
inline constexpr RunFlags kBlankWhenOn{RunFlag::BlankWhenOn};
inline constexpr RunFlags kStopsWhenOff{RunFlag::StopsWhenOff};
inline constexpr RunFlags kStopThenBlank{RunFlag::StopThenBlank};
inline constexpr RunFlags kClearsSync{RunFlag::ClearsSync};
inline constexpr RunFlags kTimedStart{RunFlag::TimedStart};
inline constexpr RunFlags kNoSetCall{RunFlag::NoSetCall};
inline constexpr RunFlags kStartsWhenOff{RunFlag::StartsWhenOff};
inline constexpr RunFlags kBlankAfter{RunFlag::BlankAfter};
inline constexpr RunFlags kArms{RunFlag::Arms};
inline constexpr RunFlags kKeyboardsSet{RunFlag::KeyboardsSet};
inline constexpr RunFlags kFlushesReports{RunFlag::FlushesReports};

// A run row: its mode id, the record's kept fields, when it takes the
// colour and its flags; everything else is named where a row sets it
// (`effect_run(3, kChoice, TakesColour::Never, kRegions).records(...)`).
struct EffectRun {
    int modeId;
    unsigned kept;  // Kept bits
    TakesColour colour;
    RunFlags flags;
    OwnStep own{};
    CustomisedStep customised{};
    OffBlank offBlank = OffBlank::Zone;
    int modeStarts = -1;         // in this stored mode it starts before the brightness step too
    int recordSpeed = -1;        // the speed its record says (-1: the stored speed)
    int recordBir = -1;          // the brightness its record says (-1: the stored one)
    RecordColour recordColour = RecordColour::Type;
    ThenCall then{};             // the call after the set
    Before before = Before::Nothing;  // what the key area shows before the set
    Records records = Records::Own;
    AlsoStops alsoStops = AlsoStops::Nothing;

    constexpr bool has(RunFlag f) const { return flags.has(f); }

    constexpr EffectRun ownStep(int mode, RunHook hook) const { EffectRun r = *this; r.own = {mode, hook}; return r; }
    constexpr EffectRun withColours(CustomisedStep c) const { EffectRun r = *this; r.customised = c; return r; }
    constexpr EffectRun blanksWhenOff(OffBlank b) const { EffectRun r = *this; r.offBlank = b; return r; }
    constexpr EffectRun startsInMode(int mode) const { EffectRun r = *this; r.modeStarts = mode; return r; }
    constexpr EffectRun recordsSpeed(int speed) const { EffectRun r = *this; r.recordSpeed = speed; return r; }
    constexpr EffectRun recordsBir(int bir) const { EffectRun r = *this; r.recordBir = bir; return r; }
    constexpr EffectRun recordsColour(RecordColour c) const { EffectRun r = *this; r.recordColour = c; return r; }
    constexpr EffectRun thenCalls(ThenCall t) const { EffectRun r = *this; r.then = t; return r; }
    constexpr EffectRun showsBefore(Before b) const { EffectRun r = *this; r.before = b; return r; }
    constexpr EffectRun writes(Records w) const { EffectRun r = *this; r.records = w; return r; }
    constexpr EffectRun stopsAlso(AlsoStops a) const { EffectRun r = *this; r.alsoStops = a; return r; }
};
constexpr EffectRun effect_run_row(int modeId, unsigned kept, TakesColour colour, RunFlags flags)
{
    return EffectRun{modeId, kept, colour, flags};
}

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

#pragma once
// How the hub's one apply path runs the effect of a mode id: what its saved
// record keeps, and the few facts in which effects of the same shape differ.
// The effect itself (its zone, settings type, start and stop, period) is its
// effect row (lighting/effects/framework/effect_rows.h); the types that take
// it are the effect sets (key area) and the edge types (edge).
//
// An effect applied this way: the zone stopped by its rows, one set call of
// the stored settings, then its start (brightness on) or its stop and a blank
// zone (brightness off), then its record written.
namespace kv::pages {

// The fields of the stored settings its record keeps (the others are 0).
enum Kept : unsigned { kKeptNone = 0, kKeptMode = 1, kKeptMode2 = 2, kKeptPattern = 4, kKeptSync = 8 };
// When the stored colour becomes the page's current colour.
enum class TakesColour { Never, WhenOn, ModeZero };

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
};

// The run of a mode id, or null when the id applies otherwise.
const EffectRun *effect_run(int modeId);

} // namespace kv::pages

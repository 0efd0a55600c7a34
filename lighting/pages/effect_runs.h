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

struct EffectRun {
    int modeId;
    bool regions;        // key area: the record goes to the mouse region(s)
    bool keepsChoice;    // the record keeps mode, pattern and fan link (else 0)
    bool stopThenBlank;  // brightness off: stop first, then blank (else blank first)
    bool timedStart;     // the start carries the row's period
};

// The run of a mode id, or null when the id applies otherwise.
const EffectRun *effect_run(int modeId);

} // namespace kv::pages

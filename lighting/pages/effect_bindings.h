#pragma once
// What the lighting page knows of each effect, by effect mode id: one row per
// id holds the effect's restore row and its timing (the engine's descriptor);
// its apply is its run row (effect_runs.h) and the fields its panel sets are
// the flag rows of light_control_flags.cpp. Adding an effect to the page is
// one row here.
#include "lighting/pages/light_control_view.h"

#include "core/light_record.h"
#include "lighting/effects/framework/effect_descriptor.h"

namespace kv::pages {

// How a restored record's fan-link value reads: not at all, its low byte, or whole.
enum class SyncRead { None, LowByte, Whole };
// Whether a restored record's colour is taken: never, always, or where the
// restore keeps it (the Calder keyboard's and the one-record devices').
enum class ColourRead { None, Always, WhereKept };

using PageShow = void (*)(light_effect_page *, const EffectRecord &);

// One effect's restore: whether it fills the setting of its mode id, the record's fields taken in
// order (kEffect ends the list), the fan link and colour, the page's setter
// showing it (the restore of its mode id's panel, from the panel's own
// table), and the mode id whose flag row runs with the restored mode when
// the page is told (-1: none, as for most).
struct FillRow {
    bool restored;
    kv_profile::LightField fields[4];
    SyncRead sync;
    ColourRead colour;
    PageShow show;
    int flagId;
};

struct EffectBinding {
    int modeId;
    kv::effects::EffectZone zone;
    FillRow fill;      // restore (not restored: nothing)
};

// The row of an effect mode id 0..26; null for any other id.
const EffectBinding *effect_binding(int modeId);

// The oldest keyboard's page numbers its effects 0..11 (no flash, no edge
// effects): the system's mode id of a type's stored id, and the stored id of
// a system id (-1 when the type has no number for it). The greeting id and
// every other type's ids pass unchanged.
int system_mode_id(int type, int storedId);
int stored_mode_id(int type, int systemId);

// Whether the effect of a system mode id is one of the type's effect set.
bool type_runs_effect(int type, int modeId);

// The engine's description of the effect of a mode id (controller, periods).
inline const kv::effects::EffectDescriptor *effect_timing(int modeId)
{
    return kv::effects::effectDescriptor(modeId);
}

} // namespace kv::pages

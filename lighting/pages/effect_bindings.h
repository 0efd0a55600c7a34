#pragma once
// What the lighting page knows of each effect, by effect mode id: one row per
// id holds its restore, its panel, the fields its panel sets with what the
// page shows on them, and its apply (its run, effect_runs.h); its timing is
// the engine's descriptor. Adding an effect to the page is one row here.
#include "lighting/pages/effect_runs.h"
#include "lighting/pages/light_effect_page.h"
#include "lighting/pages/light_effect_settings.h"
#include "lighting/pages/page_steps.h"

#include "core/light_record.h"
#include "lighting/effects/framework/effect_descriptor.h"
#include "lighting/pages/effect_view/effect_modes.h"
#include "lighting/pages/panels/panel_value.h"

#include <array>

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

// What the page shows when a panel's value changes an effect's setting:
// page steps (page_steps.h), run on the value's type and its page, in order.
// A sub-mode and its steps.
struct ModeSteps {
    int mode;  // -1: no row
    PageSteps steps;
};

// The fields of a panel's values as bits.
namespace field_bits {
constexpr unsigned bit(EffectField f) { return 1u << unsigned(f); }
enum : unsigned {
    kNoTrigger = 0,
    kMode = bit(EffectField::Mode),
    kMode2 = bit(EffectField::Mode2),
    kSpeed = bit(EffectField::Speed),
    kBir = bit(EffectField::Brightness),
    kSync = bit(EffectField::Sync),
    kSlot = bit(EffectField::ColourSlot),
};
static_assert(kEffectFieldCount <= 32, "the fields fit a row's bits");
} // namespace field_bits

// One effect's panel values: the fields it takes (as bits), the fields
// whose value runs the steps, the steps by the setting's sub-mode (the first
// row whose mode matches, else `other`), and the steps of a mode2 value.
struct FlagRow {
    unsigned accepted;
    unsigned triggers;
    ModeSteps cases[3];
    PageSteps other;
    PageSteps mode2;
};

struct EffectBinding {
    int modeId;
    kv::effects::EffectZone zone;
    FillRow fill;       // restore (not restored: nothing)
    PanelColumn panel{};  // the panel the page shows for it (`.shows`)
    FlagRow flags{};    // the panel's values (none accepted: no row)
    EffectRun run{};    // the apply, where `applied`
    bool applied = false;

    constexpr EffectBinding shows(const PanelColumn &p) const
    {
        EffectBinding b = *this;
        b.panel = p;
        return b;
    }
    constexpr EffectBinding panelFlags(const FlagRow &f) const
    {
        EffectBinding b = *this;
        b.flags = f;
        return b;
    }
    constexpr EffectBinding applies(const EffectRun &r) const
    {
        EffectBinding b = *this;
        b.run = r;
        b.applied = true;
        return b;
    }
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

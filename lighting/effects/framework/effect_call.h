// The typed effect channel: one call per (effect, zone, verb) from the
// lighting page to a device's command object, carrying the settings as a
// typed value of that effect. Calls are values: colours and colour stops are
// copies, so nothing the page owns is referenced afterwards.
//
// The effect of a call is the settings' type (`Settings::kKind`) for sets and
// colours, and named for starts, stops, key presses and music steps. A command object applies one
// checked rule to every call: the effect must be one its device has and one
// it has built; anything else is refused and logged.
#pragma once

#include "lighting/effects/framework/effect_table.h"

#include <QString>
#include <QVector>

#include <variant>

namespace kv::effects {

// Press: a key went down (the key-driven effects); Step: one relayed music
// step of a sync master.
enum class EffectVerb : int { Set, Colours, Start, Stop, Press, Step };

struct EffectCall {
    EffectKind kind = EffectKind::Static;
    EffectZone zone = EffectZone::Main;
    EffectVerb verb = EffectVerb::Set;
    EffectSettings settings;

    // The entry point's name ("mode_wave_set"), "?" for a call that has none.
    const char *name() const;
    // "name(a,b,c)" with "colours[n]", "stops" or "music" for the value
    // arguments, as the entry point takes them.
    QString text() const;
    // The start's period (-1 when it gives none).
    int periodMs() const
    {
        const Period *p = std::get_if<Period>(&settings);
        return p ? p->ms : -1;
    }
};

// A set (per-LED colours: a colours call) of the settings' effect.
template <class S>
EffectCall effect_set(EffectZone zone, S settings)
{
    return EffectCall{S::kKind, zone, EffectVerb::Set, EffectSettings(std::move(settings))};
}
template <class S>
EffectCall effect_colours(EffectZone zone, S settings)
{
    return EffectCall{S::kKind, zone, EffectVerb::Colours, EffectSettings(std::move(settings))};
}
inline EffectCall effect_start(EffectKind kind, EffectZone zone, int periodMs = -1)
{
    return EffectCall{kind, zone, EffectVerb::Start, Period{periodMs}};
}
inline EffectCall effect_stop(EffectKind kind, EffectZone zone)
{
    return EffectCall{kind, zone, EffectVerb::Stop, Period{}};
}
inline EffectCall effect_press(EffectKind kind, EffectZone zone, KeyPosition key)
{
    return EffectCall{kind, zone, EffectVerb::Press, key};
}
inline EffectCall effect_press(EffectKind kind, FirmwareKey key)
{
    return EffectCall{kind, EffectZone::Main, EffectVerb::Press, key};
}
inline EffectCall music_step(QVector<int> levels)
{
    return EffectCall{EffectKind::Music, EffectZone::Main, EffectVerb::Step, MusicLevels{std::move(levels)}};
}

// The call is one of the channel's entries (a named call with its settings).
bool has_entry(const EffectCall &call);

const char *effect_kind_name(EffectKind kind);

} // namespace kv::effects

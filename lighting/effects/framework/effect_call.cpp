/*
 * Finds the entry point that an effect call stands for and writes the call as text, a name with
 * its arguments in brackets. The lookup compares effect, zone, verb and the type of settings held.
 * Its table joins the special entries listed here with the sets, starts and stops taken from the
 * effect rows, and is built once on first use. A check at compile time keeps the listed entries in
 * line with the settings they name.
 */
#include "lighting/effects/framework/effect_call.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QStringList>

#include <type_traits>
#include <vector>

namespace kv::effects {

namespace {

using K = EffectKind;
using Z = EffectZone;
using V = EffectVerb;
namespace a = shape_args;

// One entry point of the channel: the call it is and its int arguments by
// field name (the value argument follows from the settings).
struct EntryRow {
    // Effect, zone, verb and settings form the lookup key. It must be unique, because row_of
    // returns the first match and a second row with the same key would never be found.
    EffectKind kind;
    EffectZone zone;
    EffectVerb verb;
    // Compared with the variant's index(). It tells apart entries alike in effect, zone and verb,
    // such as set_ripple and set_ripple_color.
    std::size_t settings;  // alternative of EffectSettings
    const char *name;
    // Only the integers listed here are printed; colours, stops and levels are added by
    // value_argument.
    EntryArgs args;
};

// The entries that are not a row's set, its start or its stop: the
// per-region and per-LED forms, the calls after a set, the key presses and
// the music steps.
// clang-format off
constexpr EntryRow kOtherEntries[] = {
    {K::Pulse, Z::Main, V::Set, settings_of<PulseRegionSettings>, "apply_mouse_plus_function", a::kRegionMode},
    {K::Pulse, Z::Main, V::Colours, settings_of<PulseColours>, "set_plus_customized_color", a::kCustomised},
    {K::Pulse, Z::Main, V::Colours, settings_of<PulseRegionColours>, "set_mouse_plus_customized_color", a::kRegionColours},
    {K::Pulse, Z::Edge, V::Colours, settings_of<PulseColours>, "set_plus_outside_customized_color", a::kCustomised},

    {K::Flash, Z::Main, V::Set, settings_of<FlashRegionSettings>, "apply_mouse_flash_function", a::kRegionMode},
    {K::Flash, Z::Main, V::Colours, settings_of<FlashColours>, "set_flash_customized_color", a::kCustomised},
    {K::Flash, Z::Main, V::Colours, settings_of<FlashRegionColours>, "set_mouse_flash_customized_color", a::kRegionColours},
    {K::Flash, Z::Edge, V::Colours, settings_of<FlashColours>, "set_flash_outside_customized_color", a::kCustomised},

    {K::Static, Z::Main, V::Colours, settings_of<StaticRegionColours>, "set_mouse_customized_color", a::kRegionColours},
    {K::Static, Z::Main, V::Set, settings_of<StaticFanColour>, "set_static_fan_color", a::kColour},

    {K::Spectrum, Z::Main, V::Set, settings_of<SpectrumRegion>, "mode_mouse_spectrum_set", a::kSpectrumRegion},

    {K::Reactive, Z::Main, V::Colours, settings_of<ReactiveColours>, "set_reactive_customized_color", a::kCustomised},
    {K::Reactive, Z::Edge, V::Colours, settings_of<ReactiveColours>, "set_reactive_outside_customized_color", a::kCustomised},

    {K::Ripple, Z::Main, V::Set, settings_of<RippleColour>, "set_ripple", a::kColour},
    {K::Ripple, Z::Main, V::Set, settings_of<RippleStops>, "set_ripple_color", kNoArgs},

    {K::Arrow, Z::Main, V::Set, settings_of<ArrowColour>, "set_arrow_color", a::kColour},
    {K::Arrow, Z::Main, V::Set, settings_of<ArrowStops>, "set_arrow_color_array", kNoArgs},
    {K::Arrow, Z::Edge, V::Set, settings_of<ArrowColour>, "set_arrow_outside_color", a::kColour},
    {K::Arrow, Z::Edge, V::Set, settings_of<ArrowStops>, "set_arrow_outside_color_array", kNoArgs},

    {K::Music, Z::Main, V::Colours, settings_of<MusicColours>, "set_music_color", a::kMode},

    {K::Reactive, Z::Main, V::Press, settings_of<KeyPosition>, "mode_reactive", a::kKey},
    {K::Reactive, Z::Edge, V::Press, settings_of<KeyPosition>, "mode_reactive_outside", kNoArgs},
    {K::Reactive, Z::Main, V::Press, settings_of<FirmwareKey>, "mode_socket_reactive", a::kFirmwareKey},
    {K::Ripple, Z::Main, V::Press, settings_of<KeyPosition>, "mode_ripple", a::kKey},
    {K::Arrow, Z::Main, V::Press, settings_of<KeyPosition>, "mode_arrow", a::kKey},
    {K::Arrow, Z::Edge, V::Press, settings_of<KeyPosition>, "mode_arrow_outside", a::kKey},

    {K::Music, Z::Main, V::Set, settings_of<MusicMode>, "setMusicMode", a::kMode},
    {K::Music, Z::Main, V::Step, settings_of<MusicLevels>, "runMusicMode", kNoArgs},
};
// clang-format on

constexpr bool other_entries_read_their_settings()
{
    for (const EntryRow &e : kOtherEntries) {
        // A negative kind marks settings that belong to no single effect, such as KeyPosition,
        // which reactive, ripple and arrow entries share.
        if (settings_kind(e.settings) >= 0 && settings_kind(e.settings) != static_cast<int>(e.kind))
            return false;
        // Each argument must be a field that the settings type has, or text() would have no value
        // to print for it.
        if (!args_read(e.args, settings_fields(e.settings)))
            return false;
    }
    return true;
}
// A mismatched new entry stops the build instead of giving wrong text at run time.
static_assert(other_entries_read_their_settings(), "an entry's settings are of its effect and its arguments their fields");

// Every entry point: the rows' sets, starts and stops, and the others.
std::vector<EntryRow> entry_rows()
{
    // The special entries come first, so they would win over an effect row with the same key.
    std::vector<EntryRow> r(std::begin(kOtherEntries), std::end(kOtherEntries));
    for (const EffectRow &e : kEffectRows) {
        // A row without a set name adds no set entry. Rows set through colours get the Colours
        // verb, so a call must use that verb to be found.
        if (e.set.name)
            r.push_back({e.kind, e.zone, sets_by_colours(e.settings) ? V::Colours : V::Set, e.settings, e.set.name,
                         e.set.args});
        if (e.startEntry)
            r.push_back({e.kind, e.zone, V::Start, settings_of<Period>, e.startEntry, shape_args::kPeriod});
        // A stop call must hold a Period to match, although the period is not printed.
        if (e.stopEntry)
            r.push_back({e.kind, e.zone, V::Stop, settings_of<Period>, e.stopEntry, kNoArgs});
    }
    return r;
}

const std::vector<EntryRow> &rows()
{
    // Built by the first caller; C++ makes this initialisation safe between threads. The vector
    // does not change afterwards, so pointers from row_of stay valid.
    static const std::vector<EntryRow> r = entry_rows();
    return r;
}

// Returns null when no entry fits; name() and text() each have a fallback for that.
const EntryRow *row_of(const EffectCall &c)
{
    for (const EntryRow &r : rows()) {
        if (r.kind == c.kind && r.zone == c.zone && r.verb == c.verb && r.settings == c.settings.index())
            return &r;
    }
    return nullptr;
}

// The value argument a settings value carries: its colours, stops, the
// sound-control colours or a music step's levels.
QString value_argument(const EffectSettings &s)
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            constexpr unsigned fields = field_mask<T>();
            // The first field that matches wins, so settings with both stops and colours would
            // print only the stops.
            if constexpr (has_field(fields, Field::Stops))
                return QStringLiteral("stops");
            else if constexpr (has_field(fields, Field::Levels))
                return QStringLiteral("[%1]").arg(v.levels.size());
            else if constexpr (has_field(fields, Field::Colours)) {
                // A ColourSet prints as a fixed word. The branch not taken is discarded at compile
                // time, so ColourSet needs no size().
                if constexpr (std::is_same_v<decltype(v.colours), ColourSet>)
                    return QStringLiteral("music");
                else
                    return QStringLiteral("colours[%1]").arg(v.colours.size());
            } else
                return QString();
        },
        s);
}

} // namespace

const char *EffectCall::name() const
{
    const EntryRow *r = row_of(*this);
    return r ? r->name : "?";
}

QString EffectCall::text() const
{
    const EntryRow *r = row_of(*this);
    // Without an entry the effect's name still shows which effect the call was for.
    if (!r)
        return QStringLiteral("%1(?)").arg(QLatin1String(effect_kind_name(kind)));
    QStringList parts;
    // Integers come first, in the order of the entry's argument list, then the value argument.
    // Setting the sound colours with mode 2 gives set_music_color(2,music); a music step with 16
    // levels gives runMusicMode([16]).
    const QVector<int> ints = std::visit([r](const auto &v) { return arg_values(v, r->args); }, settings);
    for (int a : ints)
        parts << QString::number(a);
    const QString value = value_argument(settings);
    // Calls such as key presses carry no value argument, and skipping the empty string avoids a
    // trailing comma.
    if (!value.isEmpty())
        parts << value;
    return QStringLiteral("%1(%2)").arg(QLatin1String(r->name), parts.join(QLatin1Char(',')));
}

bool has_entry(const EffectCall &call) { return row_of(call) != nullptr; }

const char *effect_kind_name(EffectKind kind)
{
    const int i = static_cast<int>(kind);
    // The range is checked before the lookup, so a number cast to an unknown kind gives "?"
    // without reaching first_row.
    const EffectRow *row = i >= 0 && i < kEffectKindCount ? first_row(kind) : nullptr;
    return row ? row->name : "?";
}

} // namespace kv::effects

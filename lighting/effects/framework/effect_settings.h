// The shapes of the effects' settings, each a struct of named fields, and the
// one vocabulary of those names. The effects' own settings are these shapes
// (or structs of these names) by effect, listed with the effects in
// effect_table.h; everything that reads a settings value by field (an entry
// point's arguments, the page's fill from a stored record) goes by the names
// here, and a field of another name fails the build (`names_every_field`).
#pragma once

#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <QVector>

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace kv::effects {

// The effects (effect_table.h); the shapes take theirs as a parameter.
enum class EffectKind : int;

// Six sound-control or temperature colours.
struct ColourSet {
    std::array<int, 6> r{};
    std::array<int, 6> g{};
    std::array<int, 6> b{};
    bool operator==(const ColourSet &o) const { return r == o.r && g == o.g && b == o.b; }
};

// ---- the shared shapes; fields in the order of the effects' entry points

// Colour effects with a mode (pulse, flash): device type, mode, colour, fan link.
template <EffectKind K>
struct ColourMode {
    static constexpr EffectKind kKind = K;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    bool sync = false;
};
// The same on one mouse region (4: all).
template <EffectKind K>
struct RegionMode {
    static constexpr EffectKind kKind = K;
    int region = 0;
    int mode = 0;
    int speed = 0;
    int r = 0, g = 0, b = 0;
};
// Per-LED colours (customised colours), with the brightness where the effect
// takes it (-1: not given).
template <EffectKind K>
struct Customised {
    static constexpr EffectKind kKind = K;
    LedColours colours;
    int bir = -1;
};
// The same on one mouse region.
template <EffectKind K>
struct RegionColours {
    static constexpr EffectKind kKind = K;
    int region = 0;
    LedColours colours;
    int bir = -1;
};
// Colour-stop effects (wave, spiral rainbow).
template <EffectKind K>
struct StopsMode {
    static constexpr EffectKind kKind = K;
    int device = 0;
    ColourStops stops;
    int mode = 0;
    bool sync = false;
    int speed = 0;
    int bir = 0;
};
// Mode, speed and brightness (ripple, arrow).
template <EffectKind K>
struct Levels {
    static constexpr EffectKind kKind = K;
    int mode = 0;
    int speed = 0;
    int bir = 0;
};
// One colour (ripple, arrow, the static fan colour).
template <EffectKind K>
struct Colour {
    static constexpr EffectKind kKind = K;
    int r = 0, g = 0, b = 0;
};
// The colour bar (ripple, arrow, greeting).
template <EffectKind K>
struct Stops {
    static constexpr EffectKind kKind = K;
    ColourStops stops;
};
// One switch (temperature fan link, music sync).
template <EffectKind K>
struct Flag {
    static constexpr EffectKind kKind = K;
    bool on = false;
};

// ---- the settings of no one effect

// A start's frame period (-1: the effect's own).
struct Period {
    int ms = -1;
};
// A pressed key at its key-matrix row and column (an edge press of the
// reactive effect names no key).
struct KeyPosition {
    int row = 0;
    int column = 0;
};
// A pressed key by its firmware code (the phone app's keys).
struct FirmwareKey {
    int code = 0;
};
// A sync master's music step: its levels.
struct MusicLevels {
    QVector<int> levels;
};

// ---- the names of the fields

// Every field name a settings value may have. The last two are argument
// forms only: the brightness or period where given (not negative).
enum class Field : unsigned char {
    Device, Region, Mode, Mode2, Speed, Bir, Sync, On, R, G, B, Stops, Colours, Levels, Row, Column, Code, Ms,
    BirIfGiven, MsIfGiven,
};
inline constexpr int kNamedFieldCount = int(Field::Ms) + 1;

namespace fields_detail {
#define KV_SETTINGS_FIELD(Name, member)                                                                              \
    template <class T, class = void>                                                                                 \
    struct has_##member : std::false_type {                                                                          \
    };                                                                                                               \
    template <class T>                                                                                               \
    struct has_##member<T, std::void_t<decltype(&T::member)>> : std::true_type {                                     \
    };
KV_SETTINGS_FIELD(Device, device)
KV_SETTINGS_FIELD(Region, region)
KV_SETTINGS_FIELD(Mode, mode)
KV_SETTINGS_FIELD(Mode2, mode2)
KV_SETTINGS_FIELD(Speed, speed)
KV_SETTINGS_FIELD(Bir, bir)
KV_SETTINGS_FIELD(Sync, sync)
KV_SETTINGS_FIELD(On, on)
KV_SETTINGS_FIELD(R, r)
KV_SETTINGS_FIELD(G, g)
KV_SETTINGS_FIELD(B, b)
KV_SETTINGS_FIELD(Stops, stops)
KV_SETTINGS_FIELD(Colours, colours)
KV_SETTINGS_FIELD(Levels, levels)
KV_SETTINGS_FIELD(Row, row)
KV_SETTINGS_FIELD(Column, column)
KV_SETTINGS_FIELD(Code, code)
KV_SETTINGS_FIELD(Ms, ms)
#undef KV_SETTINGS_FIELD

// Stands for any field in a brace initialiser (never evaluated).
struct AnyField {
    template <class U>
    operator U() const;
};
template <class T, class Seq, class = void>
struct InitialisedBy : std::false_type {};
template <class T, std::size_t... I>
struct InitialisedBy<T, std::index_sequence<I...>, std::void_t<decltype(T{(void(I), AnyField{})...})>>
    : std::true_type {};
} // namespace fields_detail

// The number of data members of a settings struct.
template <class T, std::size_t N = 0>
constexpr std::size_t member_count()
{
    if constexpr (fields_detail::InitialisedBy<T, std::make_index_sequence<N + 1>>::value)
        return member_count<T, N + 1>();
    else
        return N;
}

// The named fields a settings struct has, one bit per Field.
template <class T>
constexpr unsigned field_mask()
{
    using namespace fields_detail;
    constexpr bool has[] = {has_device<T>::value, has_region<T>::value, has_mode<T>::value,  has_mode2<T>::value,
                            has_speed<T>::value,  has_bir<T>::value,    has_sync<T>::value,  has_on<T>::value,
                            has_r<T>::value,      has_g<T>::value,      has_b<T>::value,     has_stops<T>::value,
                            has_colours<T>::value, has_levels<T>::value, has_row<T>::value,  has_column<T>::value,
                            has_code<T>::value,   has_ms<T>::value};
    static_assert(sizeof(has) / sizeof(has[0]) == std::size_t(kNamedFieldCount), "one test per field name");
    unsigned mask = 0;
    for (int i = 0; i < kNamedFieldCount; ++i)
        mask |= has[i] ? 1u << unsigned(i) : 0u;
    return mask;
}
constexpr unsigned field_bit(Field f) { return 1u << unsigned(f); }
constexpr bool has_field(unsigned mask, Field f) { return (mask & field_bit(f)) != 0; }

// Every data member of T has a name of the vocabulary: a member of another
// name would be read by nothing.
template <class T>
constexpr bool names_every_field()
{
    unsigned mask = field_mask<T>();
    std::size_t named = 0;
    for (; mask; mask &= mask - 1)
        ++named;
    return named == member_count<T>();
}

// The value of an int or flag field of v (0 where v has none).
template <class T>
int field_value(const T &v, Field f)
{
    using namespace fields_detail;
    switch (f) {
#define KV_FIELD_VALUE(Name, member)                                                                                 \
    case Field::Name:                                                                                                \
        if constexpr (has_##member<T>::value)                                                                        \
            return int(v.member);                                                                                    \
        break;
        KV_FIELD_VALUE(Device, device)
        KV_FIELD_VALUE(Region, region)
        KV_FIELD_VALUE(Mode, mode)
        KV_FIELD_VALUE(Mode2, mode2)
        KV_FIELD_VALUE(Speed, speed)
        KV_FIELD_VALUE(Bir, bir)
        KV_FIELD_VALUE(Sync, sync)
        KV_FIELD_VALUE(On, on)
        KV_FIELD_VALUE(R, r)
        KV_FIELD_VALUE(G, g)
        KV_FIELD_VALUE(B, b)
        KV_FIELD_VALUE(Row, row)
        KV_FIELD_VALUE(Column, column)
        KV_FIELD_VALUE(Code, code)
        KV_FIELD_VALUE(Ms, ms)
#undef KV_FIELD_VALUE
    case Field::BirIfGiven:
        return field_value(v, Field::Bir);
    case Field::MsIfGiven:
        return field_value(v, Field::Ms);
    default:
        break;
    }
    return 0;
}

// The int arguments of an entry point, by field name in order.
struct EntryArgs {
    std::array<Field, 10> fields{};
    int count = 0;
};
template <std::size_t N>
constexpr EntryArgs entry_args(const Field (&fields)[N])
{
    static_assert(N <= 10, "an entry takes at most ten int arguments");
    EntryArgs a;
    for (std::size_t i = 0; i < N; ++i)
        a.fields[i] = fields[i];
    a.count = int(N);
    return a;
}
inline constexpr EntryArgs kNoArgs{};

// The argument lists of the shared shapes' entry points.
namespace shape_args {
using F = Field;
inline constexpr EntryArgs kColourMode = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Sync});
inline constexpr EntryArgs kRegionMode = entry_args({F::Region, F::Mode, F::Speed, F::R, F::G, F::B});
inline constexpr EntryArgs kCustomised = entry_args({F::BirIfGiven});
inline constexpr EntryArgs kRegionColours = entry_args({F::Region, F::BirIfGiven});
inline constexpr EntryArgs kStopsMode = entry_args({F::Device, F::Mode, F::Sync, F::Speed, F::Bir});
inline constexpr EntryArgs kLevels = entry_args({F::Mode, F::Speed, F::Bir});
inline constexpr EntryArgs kColour = entry_args({F::R, F::G, F::B});
inline constexpr EntryArgs kFlag = entry_args({F::On});
inline constexpr EntryArgs kMode = entry_args({F::Mode});
inline constexpr EntryArgs kPeriod = entry_args({F::MsIfGiven});
inline constexpr EntryArgs kKey = entry_args({F::Row, F::Column});
inline constexpr EntryArgs kFirmwareKey = entry_args({F::Code});
} // namespace shape_args

// The fields an argument list reads are fields of the mask.
constexpr bool args_read(const EntryArgs &a, unsigned mask)
{
    for (int i = 0; i < a.count; ++i) {
        Field f = a.fields[std::size_t(i)];
        if (f == Field::BirIfGiven)
            f = Field::Bir;
        else if (f == Field::MsIfGiven)
            f = Field::Ms;
        if (!has_field(mask, f))
            return false;
    }
    return true;
}

// The ints of an entry's arguments.
template <class T>
QVector<int> arg_values(const T &v, const EntryArgs &a)
{
    QVector<int> out;
    for (int i = 0; i < a.count; ++i) {
        const Field f = a.fields[std::size_t(i)];
        const int value = field_value(v, f);
        if ((f == Field::BirIfGiven || f == Field::MsIfGiven) && value < 0)
            continue;
        out << value;
    }
    return out;
}

} // namespace kv::effects

#pragma once
// The key map of one keyboard picture in one layout, as constexpr data: the
// widgets the builder creates (in creation order), the hit ranges the hit test
// looks up, the captions that follow the interface language, the key groups a
// band reports together and the number ranges the colour walks and the band
// test visit. Coordinates are those of the key map: the picture's own minus the
// keyboard origin (144, 0).
//
// Pure data and lookups, no Qt: the picture widget, the art generator and the
// invariant tests all read the same tables.
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv::pictures {

inline constexpr int kNoKey = 300;
inline constexpr std::uint8_t kNoCode = 255;

// A read-only view of a constexpr array.
template <class T>
struct Slice {
    const T *items = nullptr;
    int count = 0;
    constexpr Slice() = default;
    template <std::size_t N>
    constexpr Slice(const T (&array)[N]) : items(array), count(int(N))
    {
    }
    template <std::size_t N>
    constexpr Slice(const std::array<T, N> &array) : items(array.data()), count(int(N))
    {
    }
    constexpr const T *begin() const { return items; }
    constexpr const T *end() const { return items + count; }
    constexpr const T &operator[](int i) const { return items[i]; }
};

struct Rect {
    std::int16_t x, y, w, h;
};

// Closed ranges: x0 <= x <= x1 and y0 <= y <= y1.
struct HitRange {
    std::int16_t x0, x1, y0, y1;
    constexpr bool contains(int x, int y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
    constexpr bool overlaps(const HitRange &o) const
    {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

// One key, LED or lit zone of the picture.
struct KeyWidget {
    std::int16_t number;
    Rect rect;       // widget geometry
    std::int16_t drawW, drawH;  // painted from the widget's top-left corner
};

enum class HitKind : std::uint8_t {
    Key,     // assignable: its caption, code and number
    NoCode,  // a key without a code: "NULL", 255, its own number
    Zone,    // an LED zone: "NULL", 255, no number; its numbers are reported
};

// What lies under one hit range.
struct KeyHit {
    HitRange range;
    HitKind kind;
    std::int16_t number;  // stored for a key (for a zone: kNoKey)
    std::uint8_t code;    // stored for a key (for a zone and a key without code: kNoCode)
    const char *caption;  // UTF-8; null when the interface language decides
    std::array<std::int16_t, 3> reports;  // reported in this order; -1 ends the list
};

// Captions of one key for the interface languages 3..6.
struct LanguageCaption {
    std::int16_t number;
    std::array<const char *, 4> byLanguage;
};

// When a band catches any member, the whole group is reported in `reports` order.
struct KeyGroup {
    std::array<std::int16_t, 5> members;  // -1 ends the list
    std::array<std::int16_t, 5> reports;  // -1 ends the list
};

struct NumberRange {
    std::int16_t first, last;
};

struct KeyMap {
    // The picture label's object name; for a language-dependent name, the names
    // for the interface languages 3..6 (`label` is then the fallback).
    const char *label;
    std::array<const char *, 4> labelByLanguage;
    std::int16_t labelHeight;
    // Created in this order, part after part; the label comes after them all.
    std::array<Slice<KeyWidget>, 4> widgets;
    std::array<Slice<KeyHit>, 4> hits;
    Slice<LanguageCaption> languageCaptions;
    Slice<KeyGroup> groups;
    Slice<NumberRange> mainKeys;   // walked by change_all_color
    Slice<NumberRange> bandKeys;   // tested on release, in this order
    NumberRange edge;              // walked by change_outside_color; {0, -1}: none
};

// Index into LanguageCaption::byLanguage and KeyMap::labelByLanguage for an
// interface language. Languages without a keyboard of their own (English, the
// two Chinese scripts, Japanese, Korean) take the British entry.
constexpr int language_column(int uiLanguage)
{
    return uiLanguage >= 3 && uiLanguage <= 6 ? uiLanguage - 3 : 1;
}

// Calls f(item) for every item of the parts, in order; stops when f returns true
// and returns that item, else null.
template <class T, std::size_t N, class F>
constexpr const T *find_in(const std::array<Slice<T>, N> &parts, F f)
{
    for (const Slice<T> &part : parts) {
        for (const T &item : part) {
            if (f(item))
                return &item;
        }
    }
    return nullptr;
}

// The hit under (x, y) in key-map coordinates, or null.
constexpr const KeyHit *find_hit(const KeyMap &map, int x, int y)
{
    return find_in(map.hits, [x, y](const KeyHit &hit) { return hit.range.contains(x, y); });
}

constexpr const KeyWidget *find_widget(const KeyMap &map, int number)
{
    return find_in(map.widgets, [number](const KeyWidget &w) { return w.number == number; });
}

// Whether the widget under a number is a key (with or without a code), not an LED zone.
constexpr bool is_key(const KeyMap &map, int number)
{
    return find_in(map.hits, [number](const KeyHit &h) { return h.kind != HitKind::Zone && h.number == number; });
}

constexpr const KeyGroup *find_group(const KeyMap &map, int number)
{
    for (const KeyGroup &g : map.groups) {
        for (std::int16_t m : g.members) {
            if (m == number)
                return &g;
        }
    }
    return nullptr;
}

// The caption a hit shows for an interface language ("NULL" where none).
constexpr const char *caption_of(const KeyMap &map, const KeyHit &hit, int uiLanguage)
{
    if (hit.kind != HitKind::Key)
        return "NULL";
    if (hit.caption)
        return hit.caption;
    for (const LanguageCaption &c : map.languageCaptions) {
        if (c.number == hit.number)
            return c.byLanguage[std::size_t(language_column(uiLanguage))];
    }
    return "NULL";
}

constexpr const char *label_of(const KeyMap &map, int uiLanguage)
{
    const char *byLanguage = map.labelByLanguage[std::size_t(language_column(uiLanguage))];
    return byLanguage ? byLanguage : map.label;
}

} // namespace kv::pictures

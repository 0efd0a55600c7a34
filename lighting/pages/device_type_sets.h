#pragma once
// Which device types each lighting operation serves, as data. A set is a bit
// mask over device types 0..21; anything outside that range (99 during a page
// swap, negative values) is in no set.
#include <cstdint>
#include <initializer_list>

namespace kv::pages {

constexpr int kSettingTypes = 22;  // per-type tables hold types 0..21

class TypeSet {
public:
    constexpr TypeSet() = default;
    constexpr TypeSet(std::initializer_list<int> types)
    {
        for (int t : types)
            m_bits |= (1u << t);
    }
    static constexpr TypeSet range(int first, int last)
    {
        TypeSet s;
        for (int t = first; t <= last; ++t)
            s.m_bits |= (1u << t);
        return s;
    }
    constexpr TypeSet operator|(TypeSet o) const
    {
        TypeSet s;
        s.m_bits = m_bits | o.m_bits;
        return s;
    }
    constexpr bool has(int type) const { return type >= 0 && type < kSettingTypes && ((m_bits >> type) & 1u); }
    constexpr uint32_t bits() const { return m_bits; }

private:
    uint32_t m_bits = 0;
};

namespace types {
// Every device type with a command object.
inline constexpr TypeSet kLit = TypeSet::range(0, 9) | TypeSet::range(12, 14) | TypeSet::range(16, 20);
inline constexpr TypeSet kLitButZ7 = TypeSet::range(1, 9) | TypeSet::range(12, 14) | TypeSet::range(16, 20);
inline constexpr TypeSet kMice{6, 13, 14};
inline constexpr TypeSet kEdge{1, 12};
inline constexpr TypeSet kKeyboards{0, 1, 5, 12};
inline constexpr TypeSet kSyncMasters{1, 5, 12};
inline constexpr TypeSet kInsideStop{0, 1, 2, 5, 12};
inline constexpr TypeSet kLedFullOwn{0, 6, 13, 14};  // set_led_full; the rest paint with set_full_static_color
inline constexpr TypeSet kFlash = TypeSet{1} | TypeSet::range(5, 9) | TypeSet::range(12, 14) | TypeSet::range(16, 20);
inline constexpr TypeSet kWave{0, 1, 5, 6, 12, 13, 14};
inline constexpr TypeSet kGyrate = TypeSet::range(0, 5) | TypeSet{7, 9, 12} | TypeSet::range(16, 20);
inline constexpr TypeSet kRainMarquee = TypeSet::range(0, 7) | TypeSet{9, 12, 13} | TypeSet::range(16, 20);
inline constexpr TypeSet kReactive{0, 1, 5, 12, 14};
inline constexpr TypeSet kMusic = TypeSet::range(0, 9) | TypeSet{12, 13} | TypeSet::range(16, 18);
inline constexpr TypeSet kCpu = TypeSet::range(0, 9) | TypeSet{12, 13} | TypeSet::range(16, 20);
inline constexpr TypeSet kSyncClear{1, 12};
inline constexpr TypeSet kLedFlush{0, 1, 5, 14};
// Types with an effect page (10, 11 and 15 never reach the lighting page).
inline constexpr TypeSet kPaged = kLit;
// Types whose old page is deleted when another is selected (type 0's page stays).
inline constexpr TypeSet kDeletedOnSwap = kLitButZ7;
// Types whose restored effect choice is put back on a re-created page.
inline constexpr TypeSet kRestoreChoice = TypeSet{1, 2, 3, 4} | TypeSet::range(7, 9) | TypeSet::range(12, 14) |
                                          TypeSet::range(16, 20);
} // namespace types

} // namespace kv::pages

/*
 * Holds a set of enumerators in one 32-bit word: the constructor ORs their bits together, and the
 * operators build a new set through fromBits, leaving their operands as they were.
 */
#pragma once
// A constexpr set of the values 0..Count-1 of an enumeration, one bit each.
#include <cstdint>

namespace kv {

template <class E, int Count>
class FlagSet
{
    static_assert(Count > 0 && Count <= 32, "one bit per value in 32 bits");

public:
    constexpr FlagSet() = default;
    // Explicit, so a lone enumerator never turns into a set silently; the E overloads below take
    // one directly.
    template <class... V>
    constexpr explicit FlagSet(V... values) : m_bits((bit(values) | ... | 0u))
    {
    }
    // Shifting a 32-bit 1 by 32 is undefined, hence the separate full-width case; Count 3 gives 8
    // - 1 = 7.
    static constexpr FlagSet all() { return fromBits(Count == 32 ? ~0u : (1u << Count) - 1u); }
    // Bits are stored unmasked: any at or above Count would still count in empty() and ==.
    static constexpr FlagSet fromBits(uint32_t bits)
    {
        FlagSet s;
        s.m_bits = bits;
        return s;
    }
    constexpr bool has(E v) const { return (m_bits & bit(v)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr FlagSet without(E v) const { return fromBits(m_bits & ~bit(v)); }
    constexpr FlagSet without(FlagSet o) const { return fromBits(m_bits & ~o.m_bits); }
    constexpr FlagSet operator|(FlagSet o) const { return fromBits(m_bits | o.m_bits); }
    constexpr FlagSet operator|(E v) const { return fromBits(m_bits | bit(v)); }
    constexpr bool operator==(FlagSet o) const { return m_bits == o.m_bits; }
    constexpr bool operator!=(FlagSet o) const { return m_bits != o.m_bits; }
    constexpr uint32_t bits() const { return m_bits; }

private:
    // Value 3 gives 8; a value must lie in 0..31 for the shift to be defined.
    static constexpr uint32_t bit(E v) { return 1u << static_cast<int>(v); }
    uint32_t m_bits = 0;
};

} // namespace kv

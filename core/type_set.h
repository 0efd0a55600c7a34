#pragma once
// A set of device types 0..20, made from the rows that hold the types' facts:
// `TypeSet::where` over the traits rows (core/device_traits.h) or the model
// rows (core/device_models.h). Anything outside 0..20 (99 during a page swap,
// negative values) is in no set.
#include "core/device_models.h"
#include "core/device_traits.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace kv_catalogue {

static_assert(kTypeCount <= 32, "a type set holds the device types in 32 bits");

class TypeSet {
public:
    constexpr TypeSet() = default;
    constexpr TypeSet(std::initializer_list<int> types)
    {
        for (int t : types) {
            if (is_device_type(t))
                m_bits |= (1u << t);
        }
    }
    // The types whose traits row, or whose model row, satisfies `pred`.
    template <class Pred>
    static constexpr TypeSet where(Pred pred)
    {
        TypeSet s;
        if constexpr (std::is_invocable_r_v<bool, Pred, const ModelRow &>) {
            for (const ModelRow &row : kModelRows) {
                if (pred(row))
                    s.m_bits |= (1u << row.type);
            }
        } else {
            for (const DeviceTraits &row : kDeviceTraits) {
                if (pred(row))
                    s.m_bits |= (1u << row.type);
            }
        }
        return s;
    }
    constexpr TypeSet operator|(TypeSet o) const
    {
        TypeSet s;
        s.m_bits = m_bits | o.m_bits;
        return s;
    }
    constexpr bool has(int type) const { return is_device_type(type) && ((m_bits >> type) & 1u); }
    constexpr uint32_t bits() const { return m_bits; }

    // The types of the set in type order, for a range-for.
    class const_iterator {
    public:
        constexpr const_iterator(uint32_t bits, int type) : m_bits(bits), m_type(type) { skip(); }
        constexpr int operator*() const { return m_type; }
        constexpr const_iterator &operator++()
        {
            ++m_type;
            skip();
            return *this;
        }
        constexpr bool operator!=(const const_iterator &o) const { return m_type != o.m_type; }

    private:
        constexpr void skip()
        {
            while (m_type < kTypeCount && !((m_bits >> m_type) & 1u))
                ++m_type;
        }
        uint32_t m_bits;
        int m_type;
    };
    constexpr const_iterator begin() const { return {m_bits, 0}; }
    constexpr const_iterator end() const { return {m_bits, kTypeCount}; }

private:
    uint32_t m_bits = 0;
};

} // namespace kv_catalogue

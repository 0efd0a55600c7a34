#pragma once
// The row of a device type in a table of rows that each name their type.
#include <cstddef>

namespace kv::pages {

template <class Row, std::size_t N>
const Row *row_of_type(const Row (&rows)[N], int type)
{
    for (const Row &row : rows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace kv::pages

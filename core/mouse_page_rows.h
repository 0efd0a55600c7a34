#pragma once
// Tables of the mouse pages, keyed by the key-assignment page that serves a
// mouse: a model row names that page (the key page a device choice shows), so
// a model sharing a mouse's pages shares that mouse's rows.
#include "core/device_models.h"

#include <cstddef>
#include <iterator>

namespace kv_catalogue {

constexpr bool is_mouse_page(KeyPage page)
{
    return page != KeyPage::None && !is_keyboard_page(page);
}

// The row of a mouse key page in `rows` (each with a `page`); null for none.
template <class Rows>
constexpr auto row_of_mouse_page(const Rows &rows, KeyPage page) -> decltype(&*std::begin(rows))
{
    for (const auto &row : rows)
        if (is_mouse_page(page) && row.page == page)
            return &row;
    return nullptr;
}

// The row of the mouse key page that serves a device type; null for a type
// no mouse page serves (outside 0..20 too).
template <class Rows>
constexpr auto row_of_mouse_type(const Rows &rows, int type) -> decltype(&*std::begin(rows))
{
    if (!is_device_type(type))
        return nullptr;
    return row_of_mouse_page(rows, kModelRows[std::size_t(type)].chosenKeyPage);
}

// Each row is a mouse key page's, and each mouse key page has one row.
template <class Rows>
constexpr bool one_row_per_mouse_page(const Rows &rows)
{
    for (const auto &row : rows)
        if (!is_mouse_page(row.page))
            return false;
    for (int p = 0; p < kKeyPageCount; ++p) {
        const auto page = static_cast<KeyPage>(p);
        int n = 0;
        for (const auto &row : rows)
            n += row.page == page;
        if (n != (is_mouse_page(page) ? 1 : 0))
            return false;
    }
    return true;
}

} // namespace kv_catalogue

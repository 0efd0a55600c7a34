#pragma once
// The base of the builders that write a page's rows by name: each setter of a
// builder returns a copy of it with one field of its row set, and the builder
// converts to the row it wrote.
namespace kv::pages {

template <class Row>
class NamedRow {
public:
    constexpr operator Row() const { return m_row; }

protected:
    constexpr explicit NamedRow(const Row &row) : m_row(row) {}
    template <class Builder, class Field, class Value>
    static constexpr Builder with(Builder builder, Field Row::*field, Value value)
    {
        builder.m_row.*field = value;
        return builder;
    }

    Row m_row;
};

} // namespace kv::pages

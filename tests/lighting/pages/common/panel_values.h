#pragma once
// The typed values a panel or a page reported, read off a QSignalSpy, and
// short makers of the expected ones.
#include "lighting/pages/panels/panel_value.h"

#include <QList>
#include <QSignalSpy>

#include <ostream>

namespace kv::pages {

inline void PrintTo(const FieldValue &v, std::ostream *os) { *os << field_name(v.field) << ' ' << v.value; }
inline void PrintTo(const PanelValue &v, std::ostream *os)
{
    *os << "mode id " << v.modeId << ' ' << field_name(v.field) << ' ' << v.value;
}

} // namespace kv::pages

namespace kv_test {

using kv::pages::EffectField;
using kv::pages::FieldValue;
using kv::pages::PanelValue;

constexpr FieldValue mode(int v) { return {EffectField::Mode, v}; }
constexpr FieldValue mode2(int v) { return {EffectField::Mode2, v}; }
constexpr FieldValue speed(int v) { return {EffectField::Speed, v}; }
constexpr FieldValue brightness(int v) { return {EffectField::Brightness, v}; }
constexpr FieldValue slot(int v) { return {EffectField::ColourSlot, v}; }
constexpr PanelValue on(int modeId, FieldValue v) { return {modeId, v.field, v.value}; }

// Every value a panel's own signal carried, in order.
inline QList<FieldValue> field_values(const QSignalSpy &spy)
{
    QList<FieldValue> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).value<FieldValue>();
    return out;
}

// Every value a page's effect_mode_set carried, in order.
inline QList<PanelValue> panel_values(const QSignalSpy &spy)
{
    QList<PanelValue> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).value<PanelValue>();
    return out;
}

} // namespace kv_test

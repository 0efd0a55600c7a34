#pragma once
// The typed values a panel or a page reported, read off a QSignalSpy, and
// short makers of the expected ones; the texts a panel shows.
#include "lighting/pages/panels/panel_value.h"

#include <QLabel>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <ostream>

namespace kv::pages {

inline void PrintTo(const FieldValue &v, std::ostream *os) { *os << field_name(v.field) << ' ' << v.value; }
inline void PrintTo(const PanelValue &v, std::ostream *os)
{
    *os << "type " << v.type << " mode id " << v.modeId << ' ' << field_name(v.field) << ' ' << v.value;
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
// A value of a mode id's panel, for device type `type` (a page's reports are
// compared without it: see panel_values).
constexpr PanelValue on(int type, int modeId, FieldValue v) { return {type, modeId, v.field, v.value}; }
constexpr PanelValue on(int modeId, FieldValue v) { return on(-1, modeId, v); }

// The texts of every label of a panel, in the order of its children.
inline QStringList labelTexts(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// Every value a panel's own signal carried, in order.
inline QList<FieldValue> field_values(const QSignalSpy &spy)
{
    QList<FieldValue> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).value<FieldValue>();
    return out;
}

// Every value a page's effect_mode_set carried, in order, by mode id, field
// and value (the page's own type, which each carries, is left out: the
// page tests hold it apart).
inline QList<PanelValue> panel_values(const QSignalSpy &spy)
{
    QList<PanelValue> out;
    for (const QList<QVariant> &args : spy) {
        PanelValue v = args.at(0).value<PanelValue>();
        v.type = -1;
        out << v;
    }
    return out;
}

} // namespace kv_test

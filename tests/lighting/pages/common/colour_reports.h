#pragma once
// The colours a page reported with effect_color_code, as (type, r, g, b).
#include <QList>
#include <QSignalSpy>

#include <array>

namespace kv_test {

using Colour = std::array<int, 4>; // type, r, g, b

inline QList<Colour> reports(const QSignalSpy &spy)
{
    QList<Colour> out;
    for (const QList<QVariant> &args : spy)
        out << Colour{args.at(0).toInt(), args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt()};
    return out;
}

} // namespace kv_test

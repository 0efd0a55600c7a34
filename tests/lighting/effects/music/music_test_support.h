// Shared by the music drawing suites: colour slots whose red tells the slot,
// level sets and LED runs.
#pragma once

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/music/computer_volume.h"

#include <QVector>

namespace kv::effects::test {

// Slot k is (10 k + 10, 100, 2).
inline ColourSet slotColours()
{
    ColourSet s;
    for (int k = 0; k < 6; ++k) {
        s.r[k] = 10 * k + 10;
        s.g[k] = 100;
        s.b[k] = 2;
    }
    return s;
}

inline kv::VolumeLevels all(int v)
{
    kv::VolumeLevels l{};
    l.fill(v);
    return l;
}

inline QVector<int> span(int from, int to)
{
    QVector<int> v;
    for (int i = from; i <= to; ++i)
        v.append(i);
    return v;
}

} // namespace kv::effects::test

// Which LEDs an effect lights one by one from per-LED colours, by device type
// (filed under the type its model row names for its LED maps) and keyboard
// layout: lists of inclusive spans, in ascending order.
#pragma once

#include <QVector>

namespace kv::effects {

struct LedSpan {
    int first;
    int last; // inclusive
};

// LEDs of the pulse's per-LED modes.
QVector<LedSpan> pulseCustomLeds(int deviceType, int layout);
// LEDs of the static effect's customised apply (mice excluded: regions).
QVector<LedSpan> staticCustomLeds(int deviceType, int layout);

} // namespace kv::effects

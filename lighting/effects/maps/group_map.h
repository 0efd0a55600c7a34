// The LED groups of an effect that paints groups (the wave, the spiral
// rainbow), chosen by a map id: a lookup gives the groups an id defines,
// which replace those slots and leave the others; an id without groups
// changes nothing. A fresh map has its count of empty groups.
#pragma once

#include "lighting/effects/gradient/colour_gradient.h"

#include <QVector>

#include <optional>

namespace kv::effects {

// Groups as a value: each group lists frame slots in table order.
using LedGroups = QVector<QVector<int>>;
using GroupLookup = std::optional<LedGroups> (*)(int mapId);

class GroupMap {
public:
    GroupMap(int groupCount, GroupLookup lookup) : groups_(groupCount), lookup_(lookup) {}

    // Takes the groups of the id; false (nothing changed) for an id without any.
    bool select(int mapId);
    // Group i (empty outside the groups).
    QVector<int> group(int i) const { return i >= 0 && i < groups_.size() ? groups_.at(i) : QVector<int>{}; }
    const LedGroups &groups() const { return groups_; }

private:
    LedGroups groups_;
    GroupLookup lookup_;
};

// What the edge zone of such an effect keeps.
template <int GroupCount>
struct GroupEdgeSettings {
    int brightness = 2;
    int direction = 0;
    GradientTable gradient;
    LedGroups groups = LedGroups(GroupCount);
};

} // namespace kv::effects

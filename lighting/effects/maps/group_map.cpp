/*
 * Overwrites groups slot by slot from a lookup, bounded by the shorter list, so the group count
 * never changes.
 */
#include "lighting/effects/maps/group_map.h"

namespace kv::effects {

bool GroupMap::select(int mapId)
{
    const std::optional<LedGroups> found = lookup_ ? lookup_(mapId) : std::nullopt;
    if (!found)
        return false;
    for (int i = 0; i < found->size() && i < groups_.size(); ++i)
        groups_[i] = found->at(i);
    return true;
}

} // namespace kv::effects

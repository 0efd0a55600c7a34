#include "lighting/effects/maps/light_effect_mouse_region.h"

#include <array>

namespace {

constexpr int kKeep = -1;

struct RegionRange {
    int start;
    int end;
};

struct MouseRegions {
    int deviceType;
    std::array<RegionRange, 5> regions; // 0..3, then 4 = all
};

constexpr MouseRegions kMouseRegions[] = {
    {6, {{{17, 18}, {16, 17}, {0, 8}, {8, 16}, {0, 18}}}},
    {13, {{{26, 27}, {25, 26}, {0, 25}, {kKeep, kKeep}, {0, 27}}}},
    {14, {{{0, 1}, {1, 2}, {0, 0}, {0, 0}, {0, 2}}}},
};

const RegionRange *find(int deviceType, int region)
{
    if (region < 0 || region > 4)
        return nullptr;
    for (const MouseRegions &m : kMouseRegions) {
        if (m.deviceType == deviceType)
            return m.regions[region].start == kKeep ? nullptr : &m.regions[region];
    }
    return nullptr;
}

} // namespace

int light_effect_mouse_region::mouse_device_region_startkey(int deviceType, int region)
{
    if (const RegionRange *r = find(deviceType, region))
        start = r->start;
    return start;
}

int light_effect_mouse_region::mouse_device_region_endkey(int deviceType, int region)
{
    if (const RegionRange *r = find(deviceType, region))
        end = r->end;
    return end;
}

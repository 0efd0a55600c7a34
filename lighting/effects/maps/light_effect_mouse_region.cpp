/*
 * Turns a mouse type and a region number into the first and last LED of a range. find() picks the
 * table entry, and each lookup updates only its own end of the range, so both must be called to
 * move to another region.
 */
#include "lighting/effects/maps/light_effect_mouse_region.h"

#include "core/device_models.h"
#include "lighting/effects/framework/effect_log.h"

#include <array>

namespace {

// find() tests only the start for this mark and then returns null. A {0, 0} range is an ordinary
// result that overwrites the stored value.
constexpr int kKeep = -1;

struct RegionRange {
    int start;
    int end;
};

struct MouseRegions {
    int deviceType;
    std::array<RegionRange, 5> regions; // 0..3, then 4 = all
    RegionRange otherRegions;           // any number outside 0..4
};

constexpr MouseRegions kMouseRegions[] = {
    {6, {{{17, 18}, {16, 17}, {0, 8}, {8, 16}, {0, 18}}}, {kKeep, kKeep}},
    {13, {{{26, 27}, {25, 26}, {0, 25}, {kKeep, kKeep}, {0, 27}}}, {kKeep, kKeep}},
    // The wireless mouse lights nothing for a region it lacks.
    {14, {{{0, 1}, {1, 2}, {0, 0}, {0, 0}, {0, 2}}}, {0, 0}},
};

const RegionRange *find(int deviceType, int region)
{
    const int mapsType = kv_catalogue::led_maps_of(deviceType);
    for (const MouseRegions &m : kMouseRegions) {
        if (m.deviceType != mapsType)
            continue;
        // The number is checked before it indexes the array: region 5 uses otherRegions, which
        // keeps the stored value on type 6 but gives 0 on type 14.
        const RegionRange &r = region >= 0 && region <= 4 ? m.regions[region] : m.otherRegions;
        return r.start == kKeep ? nullptr : &r;
    }
    return nullptr;
}

} // namespace

int light_effect_mouse_region::mouse_device_region_startkey(int deviceType, int region)
{
    qCDebug(lcEffectFrames) << "mouse_device_region_startkey" << deviceType << region;
    if (const RegionRange *r = find(deviceType, region))
        start = r->start;
    return start;
}

int light_effect_mouse_region::mouse_device_region_endkey(int deviceType, int region)
{
    qCDebug(lcEffectFrames) << "mouse_device_region_endkey" << deviceType << region;
    if (const RegionRange *r = find(deviceType, region))
        end = r->end;
    return end;
}

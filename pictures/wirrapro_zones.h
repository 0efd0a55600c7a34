#pragma once
// The WirraPro headset picture's two LED zones, one on each ear cup, as
// constexpr data: the picture widget and the art generator read the same table.
#include "pictures/key_map.h"

namespace kv::pictures {

struct WirraZone {
    const char *name;
    int code;
    int number;
    Rect widget;
    HitRange hit;  // bounds included
};

inline constexpr WirraZone kWirraZones[] = {
    {"led0", 0, 0, {217, 170, 47, 24}, {218, 263, 171, 193}},
    {"led1", 8, 1, {441, 170, 47, 24}, {442, 484, 171, 193}},
};

inline constexpr const char *kWirraLabel = "DeviceImg_WirraPro";
inline constexpr int kWirraLabelW = 659;
inline constexpr int kWirraLabelH = 292;

} // namespace kv::pictures

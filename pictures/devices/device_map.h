#pragma once
// The descriptor of one device picture, as constexpr data: its zones in
// creation order (rectangles, polygons or the bungee's LEDs), the label, the
// hit test and its rows, the zone ranges the colour walk and the band visit,
// the start colour and the log texts. Coordinates are the picture's own.
//
// Pure data, no Qt: the picture base, the art generator and the invariant
// tests read the same tables.
#include <array>
#include <cstdint>

#include "pictures/key_map.h"

namespace kv::pictures {

struct Corner {
    std::int16_t x, y;
};

enum class ZoneKind : std::uint8_t {
    Rect,     // keyboard_key_view with its drawn size
    Polygon,  // a polygon zone: path from the widget's origin through the corners
    Bungee,   // a ring segment (LEDs 0-9) or the logo rectangle (10-12)
};

struct DeviceZone {
    Rect rect;
    std::int16_t drawW, drawH;
    Slice<Corner> corners;  // Polygon only
};

enum class HitTest : std::uint8_t {
    ZoneRects,  // the widget rectangles of `hitZones`; the highest containing zone wins
    Table,      // `hitRows` in order; the first containing row wins
    Own,        // the picture class tests by itself
};

struct HitRow {
    std::int16_t zone;
    HitRange range;
};

struct Rgb {
    std::uint8_t r, g, b;
};

struct DevicePictureMap {
    int deviceType;
    ZoneKind kind;
    Slice<DeviceZone> zones;
    const char *label;
    std::int16_t labelW, labelH;
    bool restyleLabel;        // re-apply the style after naming the label
    HitTest hitTest;
    NumberRange hitZones;     // the zones a click can pick; ZoneRects tests them in order
    Slice<HitRow> hitRows;    // Table: the rows
    NumberRange bandZones;    // tested on release, in increasing order
    NumberRange allColour;    // walked by change_all_color
    Rgb start;
    // Log texts: change_all_color's prefix; change_signle_color's (null: none);
    // the move and release handlers'; whether init_view logs.
    const char *allLog;
    const char *singleLog;
    const char *moveLog;
    const char *releaseLog;
    bool initLog;
    // The outline drawn for the label, below the program's folder.
    const char *art;
};

} // namespace kv::pictures

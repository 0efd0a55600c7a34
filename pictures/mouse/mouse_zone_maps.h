#pragma once
// The zone tables of the two clickable mouse pictures, as constexpr data: one
// zone widget per LED in LED order, and the hit ranges the hit test looks up
// (first match wins). Coordinates are those of the zone table: the picture's
// own minus the model's origin, which leaves the drawing room round the zones.
#include <array>
#include <cstdint>

#include "core/device_models.h"
#include "pictures/key_map.h"

namespace kv::pictures {

struct ZoneHit {
    HitRange range;
    std::int16_t zone;
};

struct MousePictureModel {
    int deviceType;
    Slice<Rect> zones;
    Slice<ZoneHit> hits;
    const char *label;       // the picture label's object name
    const char *skinLabel;   // ... while the character-edition mouse skin is on; null: none
    std::int16_t originY;    // the zone table's row 0 in the picture
    std::int16_t labelH;     // the drawing's height (its width is 659)
};

namespace mouse_maps {

// The series mouse: left side 0..7, right side 8..15, scroll wheel 16, logo 17.
inline constexpr Rect kSeriesZones[] = {
    {234, 41, 62, 22}, {234, 64, 62, 32}, {234, 97, 62, 16}, {234, 114, 62, 18}, {273, 133, 23, 22},
    {296, 125, 22, 21}, {278, 156, 17, 22}, {281, 179, 15, 26}, {373, 179, 15, 26}, {373, 156, 17, 22},
    {350, 125, 22, 21}, {372, 133, 23, 22}, {373, 114, 62, 18}, {373, 97, 62, 16}, {373, 64, 62, 32},
    {373, 41, 62, 22}, {326, 65, 17, 44}, {313, 236, 42, 25},
};
inline constexpr ZoneHit kSeriesHits[] = {
    {{235, 297, 42, 62}, 0},   {{235, 297, 64, 94}, 1},   {{235, 297, 96, 110}, 2},  {{235, 297, 112, 128}, 3},
    {{274, 297, 130, 153}, 4}, {{279, 297, 155, 176}, 6}, {{282, 297, 178, 203}, 7},
    {{374, 436, 42, 62}, 15},  {{374, 436, 64, 94}, 14},  {{374, 436, 96, 110}, 13}, {{374, 436, 112, 128}, 12},
    {{374, 394, 130, 153}, 11}, {{374, 394, 155, 176}, 9}, {{374, 387, 178, 203}, 8},
    {{314, 354, 237, 251}, 17}, {{328, 343, 66, 98}, 16},  {{299, 319, 126, 145}, 5}, {{352, 372, 126, 145}, 10},
};

// The co-branded wired mouse: bottom side 0..24, scroll wheel 25, logo 26.
// Zones 2, 6, 17 and 21 have no hit range: the lighting page paints them with
// zones 3, 7, 18 and 22.
inline constexpr Rect kMoravelZones[] = {
    {399, 0, 22, 50},   {373, 3, 24, 50},   {370, 53, 50, 10},  {370, 63, 50, 11},  {360, 75, 50, 25},
    {360, 102, 50, 25}, {360, 128, 50, 11}, {360, 139, 50, 12}, {360, 152, 50, 25}, {360, 178, 50, 25},
    {360, 204, 50, 29}, {360, 234, 45, 57}, {406, 234, 32, 57}, {438, 234, 34, 57}, {438, 202, 50, 29},
    {438, 179, 50, 25}, {438, 153, 50, 25}, {438, 139, 50, 12}, {438, 127, 50, 12}, {438, 102, 50, 25},
    {438, 77, 50, 25},  {438, 65, 50, 10},  {438, 55, 50, 10},  {445, 3, 25, 50},   {420, 0, 25, 50},
    {220, 45, 30, 50},  {210, 210, 50, 40},
};
inline constexpr ZoneHit kMoravelHits[] = {
    {{400, 422, 1, 49}, 0},    {{423, 444, 1, 49}, 24},   {{374, 396, 1, 49}, 1},    {{446, 469, 1, 49}, 23},
    {{361, 409, 54, 73}, 3},   {{361, 409, 76, 99}, 4},   {{361, 409, 103, 126}, 5}, {{361, 409, 129, 150}, 7},
    {{361, 409, 153, 176}, 8}, {{361, 409, 179, 202}, 9}, {{361, 409, 205, 232}, 10}, {{361, 409, 235, 290}, 11},
    {{410, 437, 235, 290}, 12},
    {{439, 487, 203, 230}, 14}, {{439, 487, 235, 263}, 13}, {{439, 487, 180, 202}, 15}, {{439, 487, 154, 177}, 16},
    {{439, 487, 128, 150}, 18}, {{439, 487, 103, 126}, 19}, {{439, 487, 78, 101}, 20}, {{439, 487, 56, 74}, 22},
    {{221, 249, 50, 94}, 25},  {{211, 259, 201, 239}, 26},
};

} // namespace mouse_maps

inline constexpr MousePictureModel kSeriesMousePicture{6, mouse_maps::kSeriesZones, mouse_maps::kSeriesHits,
                                                       "DeviceImg_TrsMouse", "DeviceImg_TrsMouse_Sorra", 0, 292};
// Its bottom-side LEDs run from the table's first row to its last: the
// drawing is 8 rows taller and the table starts 5 rows down.
inline constexpr MousePictureModel kMoravelMousePicture{13, mouse_maps::kMoravelZones, mouse_maps::kMoravelHits,
                                                        "DeviceImg_MoravelMouse", nullptr, 5, 300};
static_assert(kv_catalogue::model_row(kSeriesMousePicture.deviceType)->picture ==
                      kv_catalogue::PictureModel::SeriesMouse &&
                  kv_catalogue::model_row(kMoravelMousePicture.deviceType)->picture ==
                      kv_catalogue::PictureModel::MoravelMouse,
              "the mouse pictures are their model rows' pictures");

// The zone under (x, y) of the zone table, or kNoKey.
constexpr int find_zone(const MousePictureModel &model, int x, int y)
{
    for (const ZoneHit &hit : model.hits) {
        if (hit.range.contains(x, y))
            return hit.zone;
    }
    return kNoKey;
}

// Zone names: one letter per zone from "A"; past "Z" the zone's number.
inline const char *const kZoneNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                         "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
// Zone key codes in zone order; every further zone has kNoCode.
inline constexpr std::uint8_t kZoneCodes[] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22};

} // namespace kv::pictures

#pragma once
// Picture names of the device tiles, by device type. The picture file is
// app_dir + "Image/base/General/device/" + name + ".png".
#include <QString>
#include <array>

namespace kv_tiles {

struct DevicePicture {
    int type;
    const char *name;
};

// Types without a row (10, 11, 15 and every non-type) keep a tile's picture.
inline constexpr std::array<DevicePicture, 18> kDevicePictures{{
    {0, ""},
    {1, "KVR_trs_keyboard"},
    {2, "KVR_trs_desk"},
    {3, "KVR_trs_headset"},
    {4, "KVR_trs_mousepad"},
    {5, "KVR_trs_GT"},
    {6, "KVR_trs_mouse"},
    {7, "KVR_trs_zazivevure"},
    {8, "KVR_trs_zazivevure"},
    {9, "R540_XXL_mousePad"},
    {12, "CalderKB"},
    {13, "CalderMouse"},
    {14, "CalderMouseW"},
    {16, "CalderHeadsetStand"},
    {17, "CalderBungee"},
    {18, "CalderMousePad"},
    {19, "CalderDesk"},
    {20, "CalderV8"},
}};

// Types that get a tile in the pop-up device list, in tile order.
inline constexpr std::array<int, 17> kTileOrder{{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 17, 18, 19, 20}};

inline constexpr const char *kDevicePictureFolder = "Image/base/General/device/";

// The picture name of a type; false when the type has no row.
inline bool picture_name_for(int type, QString *name)
{
    for (const DevicePicture &row : kDevicePictures) {
        if (row.type == type) {
            *name = QString::fromLatin1(row.name);
            return true;
        }
    }
    return false;
}

} // namespace kv_tiles

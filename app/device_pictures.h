#pragma once
// Picture names of the device tiles, by device type, from the model rows
// (core/device_models.h). The picture file is
// app_dir + "Image/base/General/device/" + name + ".png".
#include "core/device_models.h"

#include <QString>
#include <array>
#include <cstddef>

namespace kv_tiles {

struct DevicePicture {
    int type;
    const char *name;
};

namespace detail {
using kv_catalogue::ModelRow;

constexpr bool has_picture(const ModelRow &row) { return row.tile != nullptr; }
// Type 0's row names an empty picture: it has no tile of its own.
constexpr bool has_tile(const ModelRow &row) { return has_picture(row) && row.tile[0] != '\0'; }
constexpr std::size_t kPictureCount = kv_catalogue::count_models(has_picture);
constexpr std::size_t kTileCount = kv_catalogue::count_models(has_tile);
constexpr DevicePicture picture_of(const ModelRow &row) { return {row.type, row.tile}; }
constexpr int type_of(const ModelRow &row) { return row.type; }
} // namespace detail

// Types without a row (those handed over as another, and every non-type) keep
// a tile's picture.
inline constexpr std::array<DevicePicture, detail::kPictureCount> kDevicePictures =
    kv_catalogue::collect_models<DevicePicture, detail::kPictureCount>(detail::has_picture, detail::picture_of);

// Types that get a tile in the pop-up device list, in tile order.
inline constexpr std::array<int, detail::kTileCount> kTileOrder =
    kv_catalogue::collect_models<int, detail::kTileCount>(detail::has_tile, detail::type_of);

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

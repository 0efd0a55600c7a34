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
using kv_catalogue::kModelRows;
using kv_catalogue::ModelRow;

constexpr bool has_picture(const ModelRow &row) { return row.tile != nullptr; }
// Type 0's row names an empty picture: it has no tile of its own.
constexpr bool has_tile(const ModelRow &row) { return has_picture(row) && row.tile[0] != '\0'; }
template <class Pred>
constexpr std::size_t count_rows(Pred pred)
{
    std::size_t n = 0;
    for (const ModelRow &row : kModelRows)
        n += pred(row);
    return n;
}
constexpr std::size_t kPictureCount = count_rows(has_picture);
constexpr std::size_t kTileCount = count_rows(has_tile);
constexpr std::array<DevicePicture, kPictureCount> pictures()
{
    std::array<DevicePicture, kPictureCount> rows{};
    std::size_t n = 0;
    for (const ModelRow &row : kModelRows)
        if (has_picture(row))
            rows[n++] = {row.type, row.tile};
    return rows;
}
constexpr std::array<int, kTileCount> tile_order()
{
    std::array<int, kTileCount> types{};
    std::size_t n = 0;
    for (const ModelRow &row : kModelRows)
        if (has_tile(row))
            types[n++] = row.type;
    return types;
}
} // namespace detail

// Types without a row (those handed over as another, and every non-type) keep
// a tile's picture.
inline constexpr std::array<DevicePicture, detail::kPictureCount> kDevicePictures = detail::pictures();

// Types that get a tile in the pop-up device list, in tile order.
inline constexpr std::array<int, detail::kTileCount> kTileOrder = detail::tile_order();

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

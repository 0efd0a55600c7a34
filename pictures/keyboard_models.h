#pragma once
// The keyboard pictures and their key maps, one row per model.
#include <array>

#include "core/device_models.h"
#include "pictures/key_map.h"
#include "pictures/maps/calder_key_maps.h"
#include "pictures/maps/tarsis_key_maps.h"
#include "pictures/maps/tarsisgt_key_maps.h"

namespace kv::pictures {

struct KeyboardModel {
    int deviceType;
    int slotCount;   // key-widget slots 0..slotCount-1
    int textCount;   // assignment texts
    std::array<const KeyMap *, 4> layouts;  // US, UK, JP, KR
    // JP label name while the character-edition skin (skin flag 1) is on; null: no skin.
    const char *skinLabel;
};

inline constexpr KeyboardModel kCalderKeyboard{12, 195, 180, {&kCalderUs, &kCalderUk, &kCalderJp, &kCalderKr}, nullptr};
inline constexpr KeyboardModel kTarsisKeyboard{1, 184, 180, {&kTarsisUs, &kTarsisUk, &kTarsisJp, &kTarsisKr},
                                               "DeviceImg_Trs_JP_Sorra"};
inline constexpr KeyboardModel kTarsisGtKeyboard{5, 124, 112, {&kTarsisGtUs, &kTarsisGtUk, &kTarsisGtJp, &kTarsisGtKr},
                                                 nullptr};

inline constexpr std::array<const KeyboardModel *, 3> kKeyboardModels{
    {&kTarsisKeyboard, &kTarsisGtKeyboard, &kCalderKeyboard}};

// Each keyboard picture is the one its model row names.
static_assert(kv_catalogue::model_row(kTarsisKeyboard.deviceType)->picture ==
                      kv_catalogue::PictureModel::TarsisKeyboard &&
                  kv_catalogue::model_row(kTarsisGtKeyboard.deviceType)->picture ==
                      kv_catalogue::PictureModel::TarsisGtKeyboard &&
                  kv_catalogue::model_row(kCalderKeyboard.deviceType)->picture ==
                      kv_catalogue::PictureModel::CalderKeyboard,
              "the keyboard pictures are their model rows' pictures");

// The key map of a layout (0 US, 1 UK, 2 JP, 3 KR); null for any other value.
constexpr const KeyMap *layout_map(const KeyboardModel &model, int layout)
{
    return layout >= 0 && layout < 4 ? model.layouts[std::size_t(layout)] : nullptr;
}

} // namespace kv::pictures

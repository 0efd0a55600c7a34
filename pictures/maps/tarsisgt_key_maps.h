#pragma once
// The four key maps of the Tarsis GT keyboard picture. It has no edge strip.
#include "pictures/key_map.h"
#include "pictures/maps/tarsisgt_jp.h"
#include "pictures/maps/tarsisgt_kr.h"
#include "pictures/maps/tarsisgt_uk.h"
#include "pictures/maps/tarsisgt_us.h"

namespace kv::pictures {

// A band that catches Esc or a part above it reports the whole zone above Esc.
inline constexpr KeyGroup kTarsisGtUsGroups[] = {
    {{0, 104, 105, 106, 107}, {0, 104, 105, 106, 107}},
    {{111, 112, -1, -1, -1}, {111, 112, -1, -1, -1}},
};
inline constexpr KeyGroup kTarsisGtUkGroups[] = {
    {{0, 106, 107, 108, 109}, {0, 106, 107, 108, 109}},
    {{40, 54, -1, -1, -1}, {40, 54, -1, -1, -1}},
    {{113, 114, -1, -1, -1}, {114, 113, -1, -1, -1}},
};
inline constexpr KeyGroup kTarsisGtJpGroups[] = {
    {{0, 109, 110, 111, 112}, {0, 109, 110, 111, 112}},
    {{41, 55, -1, -1, -1}, {41, 55, -1, -1, -1}},
    {{116, 117, -1, -1, -1}, {116, 117, -1, -1, -1}},
};
inline constexpr KeyGroup kTarsisGtKrGroups[] = {
    {{0, 106, 107, 108, 109}, {0, 106, 107, 108, 109}},
    {{40, 53, -1, -1, -1}, {40, 53, -1, -1, -1}},
    {{113, 114, -1, -1, -1}, {113, 114, -1, -1, -1}},
};

inline constexpr NumberRange kTarsisGtUsMain[] = {{0, 112}};
inline constexpr NumberRange kTarsisGtUkMain[] = {{0, 114}};
inline constexpr NumberRange kTarsisGtJpMain[] = {{0, 117}};
inline constexpr NumberRange kTarsisGtKrMain[] = {{0, 114}};
inline constexpr NumberRange kTarsisGtUsBand[] = {{0, 112}};
inline constexpr NumberRange kTarsisGtUkBand[] = {{0, 114}};
// 117 and 114 are caught only as members of their groups.
inline constexpr NumberRange kTarsisGtJpBand[] = {{0, 116}};
inline constexpr NumberRange kTarsisGtKrBand[] = {{0, 113}};

inline constexpr NumberRange kTarsisGtNoEdge{0, -1};
// UK picture names for the interface languages 3..6; the others take the British one.
inline constexpr std::array<const char *, 4> kTarsisGtUkLabels{
    {"DeviceImg_TrsGT_GR", "DeviceImg_TrsGT_UK", "DeviceImg_TrsGT_FR", "DeviceImg_TrsGT_UK"}};
inline constexpr std::array<const char *, 4> kTarsisGtNoLanguageLabels{};

inline constexpr KeyMap kTarsisGtUs{
    "DeviceImg_TrsGT", kTarsisGtNoLanguageLabels, 292,
    {kTarsisGtUsKeys, {}, {}, {}},
    {kTarsisGtUsHits, {}, {}, {}},
    {}, kTarsisGtUsGroups, kTarsisGtUsMain, kTarsisGtUsBand, kTarsisGtNoEdge};

inline constexpr KeyMap kTarsisGtUk{
    "DeviceImg_TrsGT_UK", kTarsisGtUkLabels, 281,
    {kTarsisGtUkKeys, {}, {}, {}},
    {kTarsisGtUkHits, {}, {}, {}},
    kTarsisGtUkCaptions, kTarsisGtUkGroups, kTarsisGtUkMain, kTarsisGtUkBand, kTarsisGtNoEdge};

inline constexpr KeyMap kTarsisGtJp{
    "DeviceImg_TrsGT_JP", kTarsisGtNoLanguageLabels, 281,
    {kTarsisGtJpKeys, {}, {}, {}},
    {kTarsisGtJpHits, {}, {}, {}},
    {}, kTarsisGtJpGroups, kTarsisGtJpMain, kTarsisGtJpBand, kTarsisGtNoEdge};

inline constexpr KeyMap kTarsisGtKr{
    "DeviceImg_TrsGT_KR", kTarsisGtNoLanguageLabels, 281,
    {kTarsisGtKrKeys, {}, {}, {}},
    {kTarsisGtKrHits, {}, {}, {}},
    {}, kTarsisGtKrGroups, kTarsisGtKrMain, kTarsisGtKrBand, kTarsisGtNoEdge};

} // namespace kv::pictures

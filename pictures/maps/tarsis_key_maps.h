#pragma once
// The four key maps of the Tarsis keyboard picture.
#include "pictures/key_map.h"
#include "pictures/maps/tarsis_jp.h"
#include "pictures/maps/tarsis_kr.h"
#include "pictures/maps/tarsis_shared.h"
#include "pictures/maps/tarsis_uk.h"
#include "pictures/maps/tarsis_us.h"

namespace kv::pictures {

// US: the zone above Esc, the extra-key pairs and two edge pairs go together.
inline constexpr KeyGroup kTarsisUsGroups[] = {
    {{104, 105, -1, -1, -1}, {104, 105, -1, -1, -1}}, {{125, 126, -1, -1, -1}, {126, 125, -1, -1, -1}},
    {{127, 128, -1, -1, -1}, {128, 127, -1, -1, -1}}, {{129, 130, -1, -1, -1}, {130, 129, -1, -1, -1}},
    {{131, 132, -1, -1, -1}, {132, 131, -1, -1, -1}}, {{133, 134, -1, -1, -1}, {134, 133, -1, -1, -1}},
    {{167, 168, -1, -1, -1}, {167, 168, -1, -1, -1}}, {{170, 171, -1, -1, -1}, {170, 171, -1, -1, -1}},
};

inline constexpr NumberRange kTarsisUsMain[] = {{0, 110}, {125, 135}};
inline constexpr NumberRange kTarsisUkMain[] = {{0, 112}, {125, 135}};
inline constexpr NumberRange kTarsisJpMain[] = {{0, 115}, {125, 135}};
inline constexpr NumberRange kTarsisKrMain[] = {{0, 112}, {125, 135}};
inline constexpr NumberRange kTarsisUsBand[] = {{0, 110}, {125, 135}, {141, 174}};
inline constexpr NumberRange kTarsisUkBand[] = {{0, 112}};
// The JP band also tests the LED zone 115 at the top right, which a click reports.
inline constexpr NumberRange kTarsisJpBand[] = {{0, 115}};
inline constexpr NumberRange kTarsisKrBand[] = {{0, 112}};

inline constexpr NumberRange kTarsisEdge{141, 174};
// UK picture names for the interface languages 3..6; the others take the British one.
inline constexpr std::array<const char *, 4> kTarsisUkLabels{
    {"DeviceImg_Trs_GR", "DeviceImg_Trs_UK", "DeviceImg_Trs_FR", "DeviceImg_Trs_UK"}};
inline constexpr std::array<const char *, 4> kTarsisNoLanguageLabels{};

inline constexpr KeyMap kTarsisUs{
    "DeviceImg_Trs", kTarsisNoLanguageLabels, 292,
    {kTarsisUsKeys, kTarsisUsLeds, {}, {}},
    {kTarsisUsHits, kTarsisLedHits, {}, {}},
    {}, kTarsisUsGroups, kTarsisUsMain, kTarsisUsBand, kTarsisEdge};

inline constexpr KeyMap kTarsisUk{
    "DeviceImg_Trs_UK", kTarsisUkLabels, 281,
    {kTarsisUkKeys, kTarsisUkLeds, {}, {}},
    {kTarsisUkHits, kTarsisLedHits, {}, {}},
    kTarsisUkCaptions, {}, kTarsisUkMain, kTarsisUkBand, kTarsisEdge};

inline constexpr KeyMap kTarsisJp{
    "DeviceImg_Trs_JP", kTarsisNoLanguageLabels, 281,
    {kTarsisJpKeys, kTarsisJpLeds, {}, {}},
    {kTarsisJpHits, kTarsisLedHits, {}, {}},
    {}, {}, kTarsisJpMain, kTarsisJpBand, kTarsisEdge};

inline constexpr KeyMap kTarsisKr{
    "DeviceImg_Trs_KR", kTarsisNoLanguageLabels, 281,
    {kTarsisKrKeys, kTarsisKrLeds, {}, {}},
    {kTarsisKrHits, kTarsisLedHits, {}, {}},
    {}, {}, kTarsisKrMain, kTarsisKrBand, kTarsisEdge};

} // namespace kv::pictures

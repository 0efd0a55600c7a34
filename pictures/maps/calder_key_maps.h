/*
 * Assembles one constexpr KeyMap per keyboard layout from the tables of the included headers and
 * the captions, groups and number ranges defined here. The four maps share the edge-strip LEDs and
 * their hit ranges; the right edge has one hit table for US and UK and another for JP and KR.
 */
#pragma once
// The four key maps of the Calder keyboard picture.
#include "pictures/key_map.h"
#include "pictures/maps/calder_edge.h"
#include "pictures/maps/calder_jp.h"
#include "pictures/maps/calder_kr.h"
#include "pictures/maps/calder_uk.h"
#include "pictures/maps/calder_us.h"

namespace kv::pictures {

// UK keys whose legends follow the interface language: German, British,
// French, Italian.
inline constexpr LanguageCaption kCalderUkCaptions[] = {
    {13, {"\u1D0F", "\u00AC", "\u00B2", "|"}},
    {52, {"\u00C4", "@", "%", "\u3002"}},
    {53, {",", "~", "\u00B5", "\u00A7"}},
    {56, {",", "~", "\u00B5", "\u00A7"}},
};

// Both lists of a group hold the same numbers, padded with -1. UK and JP reverse the order in the
// second list, so 40, 54 becomes 54, 40.
inline constexpr KeyGroup kCalderUsGroups[] = {{{104, 105, -1, -1, -1}, {104, 105, -1, -1, -1}}};
inline constexpr KeyGroup kCalderUkGroups[] = {{{40, 54, -1, -1, -1}, {54, 40, -1, -1, -1}}};
inline constexpr KeyGroup kCalderJpGroups[] = {{{41, 55, -1, -1, -1}, {55, 41, -1, -1, -1}}};

inline constexpr NumberRange kCalderUsMain[] = {{0, 109}};
inline constexpr NumberRange kCalderUkMain[] = {{0, 113}};
inline constexpr NumberRange kCalderJpMain[] = {{0, 114}};
inline constexpr NumberRange kCalderKrMain[] = {{0, 111}};
// Both ends of a range count: the US band takes 0..109 and 141..190 and skips 110..140. The second
// range repeats kCalderEdge, so change them together.
inline constexpr NumberRange kCalderUsBand[] = {{0, 109}, {141, 190}};
inline constexpr NumberRange kCalderUkBand[] = {{0, 113}, {141, 190}};
inline constexpr NumberRange kCalderJpBand[] = {{0, 114}, {141, 190}};
inline constexpr NumberRange kCalderKrBand[] = {{0, 111}, {141, 190}};

inline constexpr NumberRange kCalderEdge{141, 190};
// Value-initialised, so all four pointers are null.
inline constexpr std::array<const char *, 4> kNoLanguageLabels{};

inline constexpr KeyMap kCalderUs{
    "DeviceImg_CalderKB", kNoLanguageLabels, 292,
    {kCalderUsKeys, kCalderEdgeLeds, {}, {}},
    {kCalderUsHits, kCalderEdgeHits, kCalderRightEdgeHitsUsUk, {}},
    {}, kCalderUsGroups, kCalderUsMain, kCalderUsBand, kCalderEdge};

inline constexpr KeyMap kCalderUk{
    "DeviceImg_CalderKB_UK", kNoLanguageLabels, 292,
    {kCalderUkKeys, kCalderEdgeLeds, {}, {}},
    {kCalderUkHits, kCalderEdgeHits, kCalderRightEdgeHitsUsUk, {}},
    kCalderUkCaptions, kCalderUkGroups, kCalderUkMain, kCalderUkBand, kCalderEdge};

inline constexpr KeyMap kCalderJp{
    "DeviceImg_CalderKB_JP", kNoLanguageLabels, 292,
    {kCalderJpKeys, kCalderEdgeLeds, {}, {}},
    {kCalderJpHits, kCalderEdgeHits, kCalderRightEdgeHitsJpKr, {}},
    {}, kCalderJpGroups, kCalderJpMain, kCalderJpBand, kCalderEdge};

// The two empty slots are the language captions and the key groups, which this layout does
// without.
inline constexpr KeyMap kCalderKr{
    "DeviceImg_CalderKB_KR", kNoLanguageLabels, 292,
    {kCalderKrKeys, kCalderEdgeLeds, {}, {}},
    {kCalderKrHits, kCalderEdgeHits, kCalderRightEdgeHitsJpKr, {}},
    {}, {}, kCalderKrMain, kCalderKrBand, kCalderEdge};

} // namespace kv::pictures

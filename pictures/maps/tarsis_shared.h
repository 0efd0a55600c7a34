#pragma once
// What the four Tarsis key maps share: the hit ranges of the extra keys and
// edge-strip LEDs and the UK language legends. The plate above PrtSc-Pause
// holds no LED and is drawn as part of the case.
#include "pictures/key_map.h"

namespace kv::pictures {

// Hit ranges of the extra keys and edge-strip LEDs, the same in every layout;
// some cover two widgets and report both.
inline constexpr KeyHit kTarsisLedHits[] = {
    {{4, 32, 265, 291}, HitKind::Zone, kNoKey, kNoCode, "NULL", {141, -1, -1}},
    {{4, 14, 224, 261}, HitKind::Zone, kNoKey, kNoCode, "NULL", {142, -1, -1}},
    {{4, 14, 184, 221}, HitKind::Zone, kNoKey, kNoCode, "NULL", {143, -1, -1}},
    {{4, 14, 143, 180}, HitKind::Zone, kNoKey, kNoCode, "NULL", {144, -1, -1}},
    {{4, 14, 103, 139}, HitKind::Zone, kNoKey, kNoCode, "NULL", {145, -1, -1}},
    {{4, 14, 62, 100}, HitKind::Zone, kNoKey, kNoCode, "NULL", {146, -1, -1}},
    {{4, 32, 31, 58}, HitKind::Zone, kNoKey, kNoCode, "NULL", {147, -1, -1}},
    {{36, 65, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {148, -1, -1}},
    {{69, 98, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {149, -1, -1}},
    {{102, 132, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {150, -1, -1}},
    {{135, 164, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {151, -1, -1}},
    {{167, 197, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {152, -1, -1}},
    {{200, 230, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {153, -1, -1}},
    {{233, 263, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {154, -1, -1}},
    {{266, 296, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {155, -1, -1}},
    {{299, 329, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {156, -1, -1}},
    {{332, 362, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {157, -1, -1}},
    {{365, 395, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {158, -1, -1}},
    {{398, 428, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {159, -1, -1}},
    {{431, 461, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {160, -1, -1}},
    {{464, 494, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {161, -1, -1}},
    {{497, 527, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {162, -1, -1}},
    {{530, 560, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {163, -1, -1}},
    {{563, 592, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {164, -1, -1}},
    {{596, 625, 32, 41}, HitKind::Zone, kNoKey, kNoCode, "NULL", {165, -1, -1}},
    {{629, 657, 31, 58}, HitKind::Zone, kNoKey, kNoCode, "NULL", {166, -1, -1}},
    {{646, 657, 62, 99}, HitKind::Zone, kNoKey, kNoCode, "NULL", {167, 168, -1}},
    {{646, 657, 104, 140}, HitKind::Zone, kNoKey, kNoCode, "NULL", {169, -1, -1}},
    {{646, 657, 145, 181}, HitKind::Zone, kNoKey, kNoCode, "NULL", {170, 171, -1}},
    {{646, 657, 186, 222}, HitKind::Zone, kNoKey, kNoCode, "NULL", {172, -1, -1}},
    {{646, 657, 226, 261}, HitKind::Zone, kNoKey, kNoCode, "NULL", {173, -1, -1}},
    {{627, 657, 265, 291}, HitKind::Zone, kNoKey, kNoCode, "NULL", {174, -1, -1}},
    {{418, 435, 55, 85}, HitKind::Zone, kNoKey, kNoCode, "NULL", {135, -1, -1}},
    {{418, 435, 88, 115}, HitKind::Zone, kNoKey, kNoCode, "NULL", {134, 133, -1}},
    {{418, 435, 118, 146}, HitKind::Zone, kNoKey, kNoCode, "NULL", {132, 131, -1}},
    {{418, 435, 149, 176}, HitKind::Zone, kNoKey, kNoCode, "NULL", {130, 129, -1}},
    {{418, 435, 180, 207}, HitKind::Zone, kNoKey, kNoCode, "NULL", {128, 127, -1}},
    {{418, 435, 228, 254}, HitKind::Zone, kNoKey, kNoCode, "NULL", {126, 125, -1}},
};
// UK keys whose legends follow the interface language: German, British,
// French, Italian.
inline constexpr LanguageCaption kTarsisUkCaptions[] = {
    {0, {"Esc", "Esc", "Echap", "Esc"}},
    {13, {"ᴏ", "¬", "²", "|"}},
    {24, {"-", "-", "°", "?"}},
    {25, {"=", "=", "+", "^"}},
    {28, {"Q", "Q", "A", "Q"}},
    {29, {"W", "W", "Z", "W"}},
    {33, {"Z", "Y", "Y", "Y"}},
    {38, {"Ü", "{", "¨", "é"}},
    {39, {"~", "}", "£", "*"}},
    {42, {"A", "A", "Q", "A"}},
    {51, {"Ö", ":", "M", "ç"}},
    {52, {"Ä", "@", "%", "。"}},
    {53, {",", "~", "µ", "§"}},
    {56, {"<", "|", ">", ">"}},
    {57, {"Y", "Z", "W", "Z"}},
    {63, {"M", "M", "?", "M"}},
    {64, {";", "<", ".", ";"}},
    {65, {":", ">", "/", ":"}},
    {66, {"-", "?", "§", "-"}},
    {68, {"Strg", "Ctrl", "Ctrl", "Ctrl"}},
    {75, {"Strg", "Ctrl", "Ctrl", "Ctrl"}},
    {76, {"Druck", "PrtSc", "Imprécr", "Stamp"}},
    {77, {"Rollen", "Scroll", "Arrét", "Bloc"}},
    {79, {"Einfg", "Insert", "Insert", "Ins"}},
    {80, {"Pos1", "Home", "↖", "Lnizio"}},
    {81, {"Bild↑", "PgUp", "PgUp", "PgUp"}},
    {82, {"Entf", "Del", "Suppr", "Canc"}},
    {83, {"Ende", "End", "Fin", "Fine"}},
    {84, {"Bild↓", "PgDown", "PgDown", "PgDown"}},
    {89, {"Num", "Num", "Verr", "Bloc"}},
};

} // namespace kv::pictures

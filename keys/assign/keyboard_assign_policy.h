#pragma once
// What differs between the KEY ASSIGNMENT pages of the three keyboards: one
// row per keyboard, keyed by its device type. Everything else of the pages is
// shared.
#include <array>

class QWidget;
class keyboard_picture;

namespace kv {
class Session;
}

namespace kv_assign {

struct KeyboardAssignPolicy {
    int deviceType;
    // Builds the keyboard's picture for the layout read at start-up.
    keyboard_picture *(*makePicture)(const kv::Session &session, QWidget *parent);
    // The current device types for which the slot array is asked for.
    std::array<int, 2> asksSlotsWhenCurrent;
    // Marks and hover texts reach the picture only while the own type is current.
    bool paintsOnlyWhenCurrent;
    // Keys a mark may reach per layout US, UK, JP, KR (0: not checked).
    std::array<int, 4> layoutKeys;
    // The two halves of a split Enter per layout, painted together (-1: none).
    std::array<std::array<int, 2>, 4> splitEnter;
    // Picture zones that are no keys, whitened at start: two per layout
    // (-1: none), then whiteFrom..whiteTo on every layout (empty if from > to).
    std::array<std::array<int, 2>, 4> whiteZones;
    int whiteFrom;
    int whiteTo;
    // KEY RESET clears keys 0..resetKeys-1.
    int resetKeys;
    // A text macro is bound with the chosen repeat option (else Once).
    bool textMacroRepeats;
    bool hasLanguage;
    bool hasSkin;
    bool hasResetAll;
};

keyboard_picture *make_tarsis_picture(const kv::Session &session, QWidget *parent);
keyboard_picture *make_tarsisgt_picture(const kv::Session &session, QWidget *parent);
keyboard_picture *make_calder_picture(const kv::Session &session, QWidget *parent);

inline constexpr std::array<int, 2> kNoPair{-1, -1};

inline constexpr KeyboardAssignPolicy kTarsisAssign{
    1, &make_tarsis_picture, {1, 0}, true, {0, 0, 0, 0}, {kNoPair, kNoPair, kNoPair, kNoPair},
    {{{104, 105}, {106, 107}, {109, 110}, {106, 107}}}, 125, 135, 104, false, true, true, true};

inline constexpr KeyboardAssignPolicy kTarsisGtAssign{
    5, &make_tarsisgt_picture, {5, 5}, false, {0, 0, 0, 0}, {kNoPair, kNoPair, kNoPair, kNoPair},
    {kNoPair, kNoPair, kNoPair, kNoPair}, 1, 0, 104, false, true, false, false};

inline constexpr KeyboardAssignPolicy kCalderAssign{
    12, &make_calder_picture, {12, 12}, true, {110, 114, 115, 112}, {{kNoPair, {40, 54}, {41, 55}, kNoPair}},
    {kNoPair, kNoPair, kNoPair, kNoPair}, 1, 0, 118, true, false, false, false};

} // namespace kv_assign

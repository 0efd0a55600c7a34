/*
 * Holds the constant tables that device_picture turns into widgets, hit tests and colour walks.
 * Each picture has a zone array, some have a hit table, and a DevicePictureMap ties these to a
 * label, ranges and log texts. A zone's index is its number everywhere: in hit rows, in ranges, in
 * signals and in the creation order of the widgets. Inserting or reordering zones therefore means
 * renumbering the rows and ranges that go with them. The tables are in the picture's own
 * coordinates.
 */
#pragma once
// The eleven device pictures' descriptors: zone tables, labels, hit tables.
#include "pictures/devices/device_map.h"

namespace kv::pictures {

namespace zones {

// For a zone drawn at the size of its widget. The casts are needed because brace initialisation
// refuses to narrow an int parameter to int16_t.
constexpr DeviceZone R(int x, int y, int w, int h)
{
    return {{std::int16_t(x), std::int16_t(y), std::int16_t(w), std::int16_t(h)}, std::int16_t(w), std::int16_t(h), {}};
}
// For a zone whose drawn size differs from its widget's, as where the drawing is a pixel narrower
// or, on the edge strip, much larger than the widget.
constexpr DeviceZone R(int x, int y, int w, int h, int drawW, int drawH)
{
    return {{std::int16_t(x), std::int16_t(y), std::int16_t(w), std::int16_t(h)}, std::int16_t(drawW),
            std::int16_t(drawH), {}};
}
// The arguments are left, right, top, bottom, unlike R, which takes a corner and a size. The
// widget R(310, 154, 39, 23) thus goes with H(0, 311, 348, 155, 176): its last column is 310 + 39
// - 1 = 348 and its last row 154 + 23 - 1 = 176.
constexpr HitRow H(int zone, int x0, int x1, int y0, int y1)
{
    return {std::int16_t(zone), {std::int16_t(x0), std::int16_t(x1), std::int16_t(y0), std::int16_t(y1)}};
}

// ---------------------------------------------------------------- headset stand (16)
inline constexpr DeviceZone kCalderStand[] = {
    R(286, 16, 19, 31), R(279, 48, 16, 31, 15, 31), R(273, 79, 16, 30, 15, 30), R(266, 110, 15, 29),
    R(262, 139, 13, 25), R(259, 164, 12, 24), R(256, 189, 12, 22), R(254, 212, 13, 38),
    R(309, 212, 16, 34), R(242, 251, 84, 33), R(326, 251, 84, 33), R(325, 212, 16, 33),
    R(382, 212, 12, 38), R(382, 189, 12, 22), R(379, 164, 12, 24), R(375, 139, 13, 25),
    R(369, 110, 15, 29), R(362, 79, 15, 30), R(355, 48, 15, 31), R(344, 16, 19, 31),
};

// ---------------------------------------------------------------- headset (20)
inline constexpr DeviceZone kCalderHeadset[] = {
    R(310, 154, 39, 23), R(300, 79, 29, 15), R(271, 85, 30, 33), R(267, 118, 15, 31),
    R(266, 147, 14, 33), R(268, 179, 13, 30), R(269, 209, 32, 39), R(300, 231, 30, 22),
    R(330, 235, 28, 18), R(358, 208, 28, 36), R(376, 178, 15, 31), R(379, 148, 11, 32),
    R(375, 117, 14, 32), R(357, 84, 29, 36), R(328, 74, 31, 24), R(328, 74, 31, 24),
};
// Zone 15 has the same rectangle as zone 14 and no row of its own, so a click there picks 14.
inline constexpr HitRow kCalderHeadsetHits[] = {
    H(0, 311, 348, 155, 176), H(1, 301, 328, 80, 93),   H(2, 272, 300, 86, 117),  H(3, 268, 281, 119, 148),
    H(4, 267, 279, 148, 179), H(5, 269, 280, 180, 208), H(6, 270, 300, 210, 247), H(7, 301, 329, 232, 252),
    H(8, 331, 357, 236, 252), H(9, 359, 385, 209, 243), H(10, 377, 390, 179, 208), H(11, 380, 389, 149, 179),
    H(12, 376, 388, 118, 148), H(13, 358, 385, 85, 119), H(14, 329, 358, 75, 97),
};

// ---------------------------------------------------------------- premium headset stand (3)
inline constexpr DeviceZone kTrsStand[] = {
    R(320, 12, 34, 15, 34, 14), R(288, 12, 31, 15), R(254, 12, 32, 15, 33, 15), R(217, 10, 35, 24),
    R(218, 35, 21, 31), R(222, 69, 23, 36), R(227, 107, 21, 32), R(230, 142, 24, 34),
    R(235, 178, 22, 33), R(239, 213, 31, 33), R(255, 247, 31, 34), R(288, 266, 31, 19),
    R(321, 269, 33, 16), R(310, 209, 57, 30, 57, 60), R(355, 268, 32, 17, 35, 17), R(388, 247, 30, 34),
    R(409, 213, 27, 32), R(423, 178, 18, 33), R(426, 142, 17, 34), R(430, 107, 18, 33),
    R(434, 69, 17, 36), R(440, 36, 17, 31), R(422, 12, 34, 22), R(388, 12, 33, 15),
    R(356, 12, 31, 14),
};
// Rows carry their zone number, so they need not follow zone order, and here order matters: (260,
// 20) lies in the rows of zones 2 and 3, and zone 2 wins because it comes first. Many rows are
// wider than their widget, such as zone 21's, which begins at 389 while the widget begins at 440,
// so a click beside the narrow strip still picks it.
inline constexpr HitRow kTrsStandHits[] = {
    H(0, 321, 353, 13, 26),   H(1, 289, 318, 13, 26),   H(2, 256, 286, 13, 26),   H(24, 357, 386, 13, 26),
    H(23, 389, 420, 13, 26),  H(22, 423, 455, 13, 26),  H(21, 389, 456, 37, 66),  H(20, 389, 456, 70, 104),
    H(19, 389, 456, 108, 139), H(18, 389, 456, 143, 175), H(17, 389, 456, 179, 210), H(16, 389, 456, 214, 244),
    H(13, 311, 366, 201, 238), H(3, 218, 269, 11, 33),   H(4, 218, 269, 36, 65),   H(5, 218, 269, 70, 104),
    H(6, 218, 269, 108, 138), H(7, 218, 269, 143, 175), H(8, 218, 269, 179, 210), H(9, 218, 269, 214, 245),
    H(11, 289, 318, 247, 284), H(10, 256, 285, 247, 284), H(14, 356, 386, 247, 284), H(12, 322, 353, 247, 284),
    H(15, 389, 417, 247, 284),
};

// ---------------------------------------------------------------- desk (19) and co-branded pad (18)
#define KV_EDGE_RING                                                                                          \
    R(272, 12, 52, 10), R(217, 12, 52, 10), R(162, 12, 54, 10), R(143, 8, 17, 66), R(143, 74, 12, 60),        \
        R(143, 134, 11, 61), R(143, 196, 11, 60), R(143, 257, 60, 16), R(204, 262, 60, 11),                   \
        R(265, 262, 60, 11), R(326, 262, 60, 11), R(387, 262, 60, 11), R(447, 258, 60, 14),                   \
        R(497, 196, 9, 59), R(497, 135, 9, 59), R(497, 74, 9, 59), R(490, 12, 16, 60), R(435, 11, 54, 12),    \
        R(381, 11, 54, 12), R(327, 11, 54, 12)
// Twenty zones running counterclockwise from the middle of the top edge: left along the top, down
// the left side, right along the bottom, up the right side and back along the top. The list is a
// macro because the next table starts with the same zones and an array cannot be spliced into
// another's initialiser.
inline constexpr DeviceZone kEdgeRing[] = {KV_EDGE_RING};
// Zones 20-29 lie on zone 19's place, above it.
inline constexpr DeviceZone kCalderDesk[] = {
    KV_EDGE_RING,        R(327, 11, 54, 12), R(327, 11, 54, 12), R(327, 11, 54, 12), R(327, 11, 54, 12),
    R(327, 11, 54, 12), R(327, 11, 54, 12), R(327, 11, 54, 12), R(327, 11, 54, 12), R(327, 11, 54, 12),
    R(327, 11, 54, 12),
};
#undef KV_EDGE_RING

// ---------------------------------------------------------------- wireless mouse (14)
inline constexpr DeviceZone kWirelessMouse[] = {R(314, 42, 30, 50), R(304, 222, 50, 40)};
// Two separate rectangles, each row starting one pixel inside its widget: 314 + 1 = 315 and 42 + 1
// = 43 for zone 0.
inline constexpr HitRow kWirelessMouseHits[] = {H(0, 315, 343, 43, 91), H(1, 305, 353, 223, 261)};

// ---------------------------------------------------------------- three-zone pads (7, 9)
inline constexpr Corner kZaZ0[] = {{0, 58}, {596, 58}, {596, 262}, {626, 262}, {626, 0}};
// A small rectangle needs fewer corners than its neighbours; the repeated origin brings the list
// to five without changing the shape. make_zone picks the widget class by this count.
inline constexpr Corner kZaZ1[] = {{0, 16}, {26, 16}, {26, 0}, {0, 0}, {0, 0}};
// An L: from the origin down the left side, along the bottom and back up inside, leaving a strip
// 26 wide and one 217 - 190 = 27 high.
inline constexpr Corner kZaZ2[] = {{0, 217}, {624, 217}, {624, 190}, {26, 190}, {26, 0}};
// The widgets' rectangles overlap widely, since each L needs the box around it: zone 0's box
// covers most of the pad. That is why this picture uses a hit table and not ZoneRects.
inline constexpr DeviceZone kZaZivevUre[] = {
    {{18, 3, 624, 264}, 624, 264, kZaZ0},
    {{19, 59, 27, 16}, 27, 16, kZaZ1},
    {{19, 75, 623, 217}, 623, 217, kZaZ2},
};
// A row is one rectangle, so each L takes two. A click at (630, 200) misses the first row, fits
// the second and picks zone 0; one in the middle, at (300, 150), fits none and picks nothing.
inline constexpr HitRow kZaZivevUreHits[] = {
    H(0, 21, 619, 4, 54),  H(0, 621, 647, 4, 264), H(1, 21, 43, 56, 81),
    H(2, 21, 43, 83, 289), H(2, 45, 647, 266, 289),
};
// The right half, a bracket open to the left. Its corners count from the widget's origin at (320,
// 3), so the inner edge at 253 stands at x = 573 in the picture.
inline constexpr Corner kR540_0[] = {{0, 58}, {253, 58}, {253, 204}, {0, 204}, {0, 290}, {340, 290}, {340, 0}};
// Padded with the origin to seven entries. With any other count make_zone would build the smaller
// pad's widget class for this zone.
inline constexpr Corner kR540_1[] = {{0, 16}, {26, 16}, {26, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
// The left half, a bracket open to the right; its lower arm reaches 320 and its upper arm 300,
// which leaves room for zone 1 at the top.
inline constexpr Corner kR540_2[] = {{0, 290}, {320, 290}, {320, 204}, {58, 204}, {58, 58}, {300, 58}, {300, 0}};
// Zone 1 is created after zone 0 and so lies above it where they overlap, while zone 2 lies above
// both. Changing the order changes which widget is on top.
inline constexpr DeviceZone kR540[] = {
    {{320, 3, 331, 290}, 331, 290, kR540_0},
    {{315, 3, 27, 16}, 27, 16, kR540_1},
    {{18, 3, 624, 290}, 624, 290, kR540_2},
};
// Each bracket takes three rows: top arm, side and bottom arm. The rows of one bracket overlap at
// its corners, which does no harm because they name the same zone. A click at (620, 150) reaches
// the second row and picks zone 0.
inline constexpr HitRow kR540Hits[] = {
    H(0, 343, 654, 4, 54), H(0, 601, 649, 4, 289), H(0, 341, 654, 236, 289), H(1, 321, 341, 4, 19),
    H(2, 21, 314, 4, 54),  H(2, 21, 54, 4, 264),   H(2, 21, 339, 236, 289),
};

// ---------------------------------------------------------------- premium pad (4)
inline constexpr DeviceZone kTrsPad[] = {
    R(144, 104, 16, 86), R(144, 189, 16, 66), R(144, 257, 61, 31), R(208, 279, 82, 11),
    R(291, 279, 94, 11), R(386, 279, 77, 11), R(461, 246, 61, 43), R(514, 189, 8, 55),
    R(514, 104, 9, 83), R(514, 39, 9, 63), R(463, 6, 60, 34, 58, 32), R(386, 6, 77, 10),
    R(291, 6, 93, 10, 91, 10), R(208, 6, 82, 10), R(146, 6, 61, 36, 63, 36),
};
// One row for each zone, in zone order. The widgets of zones 0 and 1 share the line y = 189; the
// rows part there, one ending at 189 and the next starting at 190.
inline constexpr HitRow kTrsPadHits[] = {
    H(0, 145, 159, 105, 189), H(1, 145, 159, 190, 254), H(2, 145, 207, 258, 287), H(3, 209, 289, 280, 289),
    H(4, 292, 384, 280, 289), H(5, 387, 462, 280, 289), H(6, 462, 521, 247, 288), H(7, 515, 522, 190, 243),
    H(8, 515, 522, 105, 186), H(9, 515, 522, 40, 101),  H(10, 464, 522, 7, 39),   H(11, 387, 462, 7, 15),
    H(12, 292, 383, 7, 15),   H(13, 209, 289, 7, 15),   H(14, 147, 206, 7, 41),
};

// ---------------------------------------------------------------- bungee (17)
// LEDs 0-9: ten ring segments on the same square; 10-12: the logo rectangle.
inline constexpr DeviceZone kBungee[] = {
    R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275),
    R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275), R(191, 6, 275, 275),
    R(300, 221, 62, 28), R(300, 221, 62, 28), R(300, 221, 62, 28),
};

// ---------------------------------------------------------------- premium desk (2)
inline constexpr int kDeskLeds = 278;
// The strip around the desk's edge: right edge bottom to top, top edge right to
// left in pairs, left edge top to bottom in pairs, the bottom edge's right and
// left parts right to left. The key view's drawn size (24 x 22) fills each widget.
constexpr std::array<DeviceZone, kDeskLeds> desk_zones()
{
    // The five loops fill 40 + 98 + 42 + 38 + 60 = 278 entries, each written once. A change to one
    // loop's count must be made up in the others' offsets, or entries stay zero or are
    // overwritten.
    std::array<DeviceZone, kDeskLeds> z{};
    // LEDs 0 to 39 climb in steps of 7, from y = 281 to 281 - 273 = 8.
    for (int k = 0; k < 40; ++k)
        z[std::size_t(k)] = R(644, 281 - 7 * k, 5, 7, 24, 22);
    // LEDs 40 to 137. A pair takes 13 pixels, 7 + 6, and the pairs run leftwards, yet within a
    // pair the lower number is on the left: LED 40 is at 631 and LED 41 at 638.
    for (int j = 0; j < 49; ++j) {
        z[std::size_t(40 + 2 * j)] = R(631 - 13 * j, 5, 7, 7, 24, 22);
        z[std::size_t(41 + 2 * j)] = R(638 - 13 * j, 5, 6, 7, 24, 22);
    }
    // LEDs 138 to 179, again 13 pixels a pair, the last one starting at 6 + 13 * 20 = 266.
    for (int m = 0; m < 21; ++m) {
        z[std::size_t(138 + 2 * m)] = R(6, 6 + 13 * m, 5, 7, 24, 22);
        z[std::size_t(139 + 2 * m)] = R(6, 13 + 13 * m, 5, 6, 24, 22);
    }
    // Filled from left to right with falling numbers: LED 217 is at 426 and LED 180 at 648.
    for (int n = 0; n < 38; ++n)
        z[std::size_t(217 - n)] = R(426 + 6 * n, 280, 6, 9, 24, 22);
    // LEDs 277 down to 218. The sixty steps of 7 end at 6 + 420 = 426, exactly where the loop
    // above begins.
    for (int n = 0; n < 60; ++n)
        z[std::size_t(277 - n)] = R(6 + 7 * n, 280, 7, 9, 24, 22);
    return z;
}
inline constexpr std::array<DeviceZone, kDeskLeds> kTrsDesk = desk_zones();

} // namespace zones

// Log prefixes of change_all_color.
inline constexpr const char *kPlainAllLog = "change_signle_color() ";
// Used as a singleLog, which is followed directly by the zone number in a stream without spacing,
// so the trailing space matters.
inline constexpr const char *kCountLog = "change_signle_color() count ";

//                                  type kind  zones  label  w  h  restyle  hit test  hit zones  rows  band  all  start
inline constexpr DevicePictureMap kCalderStandPicture{
    16, ZoneKind::Rect, zones::kCalderStand, "DeviceImg_CalderHeadSetStand", 659, 292, false,
    HitTest::ZoneRects, {0, 19}, {}, {0, 19}, {0, 19}, {0, 0, 0},
    "calder_headset_stand_view_change_signle_color() ", nullptr, "keyboard_mouseMoveEvent_headsetstand",
    "mouseReleaseEvent()", false, "Image/base/Device/calder_headset_stand.png"};

// The click range stops at 14, as zone 15 has no hit row, but the band and the colour walk go to
// 15 and so reach both zones of the shared place.
inline constexpr DevicePictureMap kCalderHeadsetPicture{
    20, ZoneKind::Rect, zones::kCalderHeadset, "DeviceImg_CalderHeadset", 658, 292, false,
    HitTest::Table, {0, 14}, zones::kCalderHeadsetHits, {0, 15}, {0, 15}, {0, 0, 0},
    kPlainAllLog, nullptr, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/calder_headset.png"};

inline constexpr DevicePictureMap kTrsStandPicture{
    3, ZoneKind::Rect, zones::kTrsStand, "DeviceImg_TrsHeadSetStand", 659, 292, false,
    HitTest::Table, {0, 24}, zones::kTrsStandHits, {0, 24}, {0, 24}, {0, 0, 0},
    "headsetstand_view_change_signle_color() ", nullptr, "keyboard_mouseMoveEvent_headsetstand",
    "mouseReleaseEvent()", false, "Image/base/Device/trs_headset_stand.png"};

// The ranges end at 19 although the table has 30 zones. Zones 20 to 29 therefore cannot be clicked
// or banded, and change_all_color passes them by; only change_signle_color reaches them after the
// start colour.
inline constexpr DevicePictureMap kCalderDeskPicture{
    19, ZoneKind::Rect, zones::kCalderDesk, "DeviceImg_CalderDesk", 659, 292, false,
    HitTest::ZoneRects, {0, 19}, {}, {0, 19}, {0, 19}, {0, 0, 0},
    kPlainAllLog, kCountLog, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/calder_desk.png"};

// The null moveLog makes mouseMoveEvent log nothing. Only moveLog and singleLog are tested for
// null, so a new map should give allLog and releaseLog a text.
inline constexpr DevicePictureMap kWirelessMousePicture{
    14, ZoneKind::Rect, zones::kWirelessMouse, "DeviceImg_CalderMouseWireless", 659, 292, true,
    HitTest::Table, {0, 1}, zones::kWirelessMouseHits, {0, 1}, {0, 1}, {255, 0, 0},
    "Keyboard_CalderMouseWireless_view_change_signle_color() ", "mouse_view_change_signle_color()", nullptr,
    "Moravelmouse_view_mouseReleaseEvent()", false, "Image/base/Device/calder_mouse_wireless.png"};

inline constexpr DevicePictureMap kZaZivevUrePicture{
    7, ZoneKind::Polygon, zones::kZaZivevUre, "DeviceImg_ZAZivevUre", 659, 292, false,
    HitTest::Table, {0, 2}, zones::kZaZivevUreHits, {0, 2}, {0, 2}, {0, 0, 0},
    kPlainAllLog, kCountLog, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/zazivevure_pad.png"};

// The label is 290 high here, where the other pictures have 292.
inline constexpr DevicePictureMap kR540Picture{
    9, ZoneKind::Polygon, zones::kR540, "DeviceImg_R540", 659, 290, false,
    HitTest::Table, {0, 2}, zones::kR540Hits, {0, 2}, {0, 2}, {0, 0, 0},
    kPlainAllLog, kCountLog, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/r540_pad.png"};

inline constexpr DevicePictureMap kTrsPadPicture{
    4, ZoneKind::Rect, zones::kTrsPad, "DeviceImg_TrsMousePad", 659, 292, false,
    HitTest::Table, {0, 14}, zones::kTrsPadHits, {0, 14}, {0, 14}, {0, 0, 0},
    kPlainAllLog, nullptr, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/trs_mousepad.png"};

// The ring is the one the 30-zone desk begins with, so an edit to the shared list moves both
// pictures.
inline constexpr DevicePictureMap kMoravelPadPicture{
    18, ZoneKind::Rect, zones::kEdgeRing, "DeviceImg_CalderMousePad", 659, 292, false,
    HitTest::ZoneRects, {0, 19}, {}, {0, 19}, {0, 19}, {0, 0, 0},
    kPlainAllLog, kCountLog, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", true,
    "Image/base/Device/moravel_mousepad.png"};

// The bungee and the premium desk test hits and handle the pointer themselves.
inline constexpr DevicePictureMap kBungeePicture{
    17, ZoneKind::Bungee, zones::kBungee, "DeviceImg_CalderBungee", 658, 292, false,
    HitTest::Own, {0, -1}, {}, {0, -1}, {0, 12}, {255, 0, 0},
    kPlainAllLog, nullptr, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", false,
    "Image/base/Device/Bungee_659_292.png"};

// Clicks are tested by the picture class, but the band is the base's and therefore needs the full
// range. The bungee's bandZones, {0, -1}, is an empty range instead: its last lies below its
// first, so a loop over it does not run.
inline constexpr DevicePictureMap kTrsDeskPicture{
    2, ZoneKind::Rect, zones::kTrsDesk, "DeviceImg_TrsDesk", 659, 292, false,
    HitTest::Own, {0, -1}, {}, {0, zones::kDeskLeds - 1}, {0, zones::kDeskLeds - 1}, {0, 0, 0},
    kPlainAllLog, nullptr, "keyboard_mouseMoveEvent", "mouseReleaseEvent()", false,
    "Image/base/Device/386_142_disk.png"};

// Listed in the order of the definitions above, not by device type, so an index here is not a type
// number.
inline constexpr const DevicePictureMap *kDevicePictureMaps[] = {
    &kCalderStandPicture, &kCalderHeadsetPicture, &kTrsStandPicture, &kCalderDeskPicture,
    &kWirelessMousePicture, &kZaZivevUrePicture, &kR540Picture, &kTrsPadPicture,
    &kMoravelPadPicture, &kBungeePicture, &kTrsDeskPicture,
};

} // namespace kv::pictures

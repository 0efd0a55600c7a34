#pragma once
// The steps the lighting page runs on the current type's effect page and its
// device picture: what an effect choice, a panel's value and a picked colour
// show. One language for all three; the page relay (page_relay.h) runs them
// in order up to the first End.
#include <array>

namespace kv::pages {

enum class PageStep {
    End,
    PaintOn,         // frames paint the picture again
    PaintOff,        // frames leave the picture as the page shows it
    DeskOn,          // the desk page's first picture
    DeskOff,
    TouchOn,         // the picture takes clicks (customised colours)
    TouchOff,
    Custom,          // the picture shows the customised colours
    WindowOn,        // the colour window
    WindowOff,
    PatternOn,       // the pattern group
    PatternOff,
    Picture,         // the key area's picture in the step's colour
    PictureBlack,
    EdgePicture,     // the edge's picture in the step's colour
    EdgePictureBlack,
    KeysBlack,       // the key area's LEDs black on the picture, while frames paint it
    EdgeBlack,       // the edge's LEDs black on the picture, while frames paint it
    KeysBlackNow,    // the key area's LEDs black on the picture, painting or not
    EdgeBlackNow,    // the edge's LEDs black on the picture, painting or not
    Show,            // the colour panel shows the setting's colour
    // Steps the caller runs itself (the relay hands them back):
    EdgeLedsBlack,   // the device's edge LEDs go black
    LedsBlack,       // the device's LEDs go black
    Flag,            // the chosen effect's panel and flag steps
};
using PageSteps = std::array<PageStep, 8>;

} // namespace kv::pages

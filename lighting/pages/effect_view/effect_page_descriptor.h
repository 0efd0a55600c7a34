#pragma once
// What tells one device's effect page from another: its device type, its
// translation context (the page's class name), its picture, which numbers
// take custom colours and what LED RESET covers.
#include "lighting/pages/effect_view/effect_page_picture.h"

namespace kv::pages {

struct EffectPageDescriptor {
    int type;
    const char *context;
    PictureMaker picture;     // null: no picture yet
    int keysBelow;            // under 0, 1, 2, 6: numbers below this take custom colours
    int edgeAbove;            // under 13, 14, 15, 19: numbers above this
    bool resetCoversEdge;     // LED RESET also resets the edge and Scan panels and selects Static
};

} // namespace kv::pages

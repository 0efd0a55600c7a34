#pragma once
// What tells one device's effect page from another: its device type, its
// translation context (the page's class name), its picture, which numbers
// take custom colours, what LED RESET covers, and how the effect is chosen:
// through the effect popup (no list rows) or an effect list of its own rows.
#include "lighting/pages/effect_view/effect_page_picture.h"

namespace kv::pages {

// A row of a page's effect list: its text (translated in the page's context)
// and the effect mode id it stands for.
struct EffectListRow {
    const char *text;
    int modeId;
};

struct EffectPageDescriptor {
    int type;
    const char *context;
    PictureMaker picture;     // null: no picture yet
    int keysBelow;            // under 0, 1, 2, 6: numbers below this take custom colours
    int edgeAbove;            // under 13, 14, 15, 19: numbers above this
    bool resetCoversEdge;     // LED RESET also resets the edge and Scan panels and selects Static
    // The effect list ("BaseCombox"); null: the selector button and the effect popup.
    const EffectListRow *listRows = nullptr;
    int listRowCount = 0;
    // The mode ids whose panels the page hosts; null: all of them.
    const int *hostedPanels = nullptr;
    int hostedCount = 0;
    // A restored id without a row selects the row of that number (else row 0).
    bool unknownIdSelectsItself = true;
};

} // namespace kv::pages
